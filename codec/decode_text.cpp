#include "codec/decode_text.h"

#include <cstring>

#include "codec/codec_with_kernels.h"
#include "codec/decode_euc_jp.h"
#include "codec/decode_jis.h"
#include "codec/decode_shift_jis.h"
#include "codec/simd/block_kernels.h"

namespace {
constexpr uint8_t kNul = 0x00, kLf = 0x0A, kCrByte = 0x0D, kSpace = 0x20;
}  // namespace

uint32_t DecodeTextWithKernels(const BlockKernels* kernels, int kind, bool keepCrLf, uint8_t* dest,
                               const uint8_t* source, uint32_t length, int16_t* lineEndKindOut,
                               uint32_t* kanaCountOut) {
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

uint32_t DecodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source, uint32_t length,
                    int16_t* lineEndKindOut, uint32_t* kanaCountOut) {
  return DecodeTextWithKernels(ActiveBlockKernels(), kind, keepCrLf, dest, source, length,
                               lineEndKindOut, kanaCountOut);
}

void TerminateAsString(uint8_t* buffer, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    if (buffer[i] == kNul) buffer[i] = kSpace;
  }
  buffer[length] = kNul;
}

bool ExpandLineEndsToCrLf(uint8_t* text, uint32_t capacity) {
  uint32_t length = static_cast<uint32_t>(std::strlen(reinterpret_cast<char*>(text)));
  bool fits = true;
  for (uint32_t i = 0; i < length; ++i) {
    if (text[i] == kCrByte) {
      if (i + 1 < length && text[i + 1] == kLf) {
        ++i;
        continue;
      }
      text[i] = kLf;
    } else if (text[i] != kLf) {
      continue;
    }
    // A lone LF at i: insert a CR before it.
    if (length + 1 < capacity) {
      std::memmove(text + i + 1, text + i, length - i + 1);
      ++length;
    } else {
      fits = false;
      if (i + 1 >= length) {
        // The LF itself is the character that falls off the end.
        text[i] = kCrByte;
        continue;
      }
      std::memmove(text + i + 1, text + i, length - i - 1);
    }
    text[i] = kCrByte;
    ++i;
  }
  return fits;
}
