/*
 * Picks the decoder for an encoding kind and holds the string helpers used around decoding.
 * DecodeText starts a fresh DecodeState and reports its counters, while DecodeRange continues a
 * state the caller owns. ExpandLineEndsToCrLf and DecodeCrLfStringInPlace work in that order on
 * one buffer: the first makes every line end two bytes, which the second relies on.
 */
#include "codec/decode_text.h"

#include <cassert>
#include <cstring>

#include "codec/codec_with_kernels.h"
#include "codec/decode_euc_jp.h"
#include "codec/decode_jis.h"
#include "codec/decode_shift_jis.h"
#include "codec/decode_unicode.h"
#include "codec/simd/block_kernels.h"

namespace {
constexpr uint8_t kNul = 0x00, kLf = 0x0A, kCrByte = 0x0D, kSpace = 0x20;
}  // namespace

uint32_t DecodeTextWithKernels(const BlockKernels* kernels, int kind, bool keepCrLf, uint8_t* dest,
                               const uint8_t* source, uint32_t length, int16_t* lineEndKindOut,
                               uint32_t* kanaCountOut) {
  // The Unicode decoder builds its own state because it first skips a byte-order mark. The null
  // argument drops its count of replaced characters.
  if (IsUnicodeKind(kind)) {
    return DecodeUnicodeText(kind, keepCrLf, dest, source, length, lineEndKindOut, kanaCountOut,
                             nullptr);
  }
  DecodeState s{keepCrLf, dest, source, source + length};
  switch (kind) {
    case kJis: DecodeJis(s, kernels); break;
    case kEucJp: DecodeEucJp(s, kernels); break;
    default: DecodeShiftJis(s, kernels); break;
  }
  if (lineEndKindOut) *lineEndKindOut = LineEndKindOf(s.lineEnds);
  if (kanaCountOut) *kanaCountOut = s.halfwidthKanaCount;
  return static_cast<uint32_t>(s.out - dest);
}

void DecodeRange(int kind, DecodeState& s) {
  // Output and input may share a buffer only while no line end grows, hence no CR LF here. Results
  // stay in `s`, so its counters add up over successive calls.
  assert(!s.keepCrLf);
  const BlockKernels* kernels = ActiveBlockKernels();
  switch (kind) {
    case kJis: DecodeJis(s, kernels); break;
    case kEucJp: DecodeEucJp(s, kernels); break;
    case kUtf8:
    case kUtf16Le:
    case kUtf16Be: DecodeUnicodeRange(kind, s); break;
    default: DecodeShiftJis(s, kernels); break;
  }
}

uint32_t DecodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source, uint32_t length,
                    int16_t* lineEndKindOut, uint32_t* kanaCountOut) {
  return DecodeTextWithKernels(ActiveBlockKernels(), kind, keepCrLf, dest, source, length,
                               lineEndKindOut, kanaCountOut);
}

void TerminateAsString(uint8_t* buffer, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    if (buffer[i] == kNul) buffer[i] = kSpace;
  }
  // The buffer needs room for length + 1 bytes.
  buffer[length] = kNul;
}

bool ExpandLineEndsToCrLf(uint8_t* text, uint32_t capacity) {
  if (capacity == 0) return false;
  const auto length = static_cast<uint32_t>(std::strlen(reinterpret_cast<char*>(text)));
  const uint32_t limit = capacity - 1;
  // Measured first, then written from the back, so each byte moves once.
  // What does not fit is the expansion's end; `used` bytes of the text give
  // the `size` bytes that fit.
  uint32_t used = 0, size = 0;
  bool fits = true;
  while (used < length) {
    const uint8_t c = text[used];
    const bool lineEnd = c == kCrByte || c == kLf;
    const uint32_t in = c == kCrByte && used + 1 < length && text[used + 1] == kLf ? 2 : 1;
    const uint32_t out = lineEnd ? 2 : 1;
    // With "a", LF, "b" and capacity 3, limit is 2: "a" fits, the LF would need bytes 2 and 3, so
    // the loop stops at used = 1, size = 1. The result is "a" and a lone CR.
    if (size + out > limit) {
      fits = false;
      break;
    }
    used += in;
    size += out;
  }
  // A line end cut in two keeps its CR.
  const bool halfLineEnd = !fits && size < limit;
  // No step gives fewer bytes than it takes, so size is at least used and this overwrites nothing
  // still to be moved.
  if (halfLineEnd) text[size] = kCrByte;
  text[size + (halfLineEnd ? 1 : 0)] = kNul;
  uint32_t w = size, r = used;
  // w never falls below r, so writing backwards cannot reach unread bytes.
  while (r > 0) {
    const uint8_t c = text[r - 1];
    if (c == kLf || c == kCrByte) {
      // A CR before an LF is part of the pair; any other CR stands alone.
      r -= c == kLf && r >= 2 && text[r - 2] == kCrByte ? 2 : 1;
      text[--w] = kLf;
      text[--w] = kCrByte;
    } else {
      text[--w] = c;
      --r;
    }
  }
  return fits;
}

// Decoding in place with CR LF kept works only because each line end already takes two bytes. A
// lone LF would grow and overwrite input not yet read.
uint32_t DecodeCrLfStringInPlace(int kind, uint8_t* text) {
  auto length = static_cast<uint32_t>(std::strlen(reinterpret_cast<char*>(text)));
  if (length > 0 && text[length - 1] == kCrByte) text[--length] = kNul;
  // The terminator is decoded with the text and stays the last byte.
  const uint32_t decoded = DecodeText(kind, true, text, text, length + 1, nullptr, nullptr);
  assert(decoded > 0 && decoded <= length + 1 && text[decoded - 1] == kNul);
  return decoded - 1;
}
