/*
 * Decodes JIS text with a mode kept in DecodeState: an escape sequence changes the mode, and the
 * mode decides how the bytes after it are read. A block kernel may run first; the scalar loop then
 * finishes from the position and mode it left. JisModeAfter finds the mode at a given point
 * without decoding, by searching backwards.
 */
#include "codec/decode_jis.h"

#include <cassert>
#include <cstring>

#include "codec/decode_step.h"
#include "codec/simd/block_kernels.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kHighBit = 0x80;
constexpr long kDesignationBytes = 2;  // after the ESC

bool IsJisByte(uint8_t b) { return b >= 0x21 && b <= 0x7E; }

// The mode an ESC followed by a and c selects; false when no designation.
bool DesignatedMode(uint8_t a, uint8_t c, JisMode& mode) {
  if (a == '(' && (c == 'B' || c == 'J')) {
    mode = JisMode::kAscii;  // JIS X 0201 Roman is taken as ASCII
  } else if (a == '(' && c == 'I') {
    mode = JisMode::kKatakana;
  } else if (a == '$' && (c == '@' || c == 'B')) {
    mode = JisMode::kKanji;
  } else {
    return false;
  }
  return true;
}
}  // namespace

void DecodeJisScalar(DecodeState& s, const uint8_t* until) {
  using decode_bytes::kSpace;
  assert(until <= s.end);
  while (s.in < until) {
    // Line ends and controls are handled alike in every mode and leave jisMode alone, so kanji
    // mode carries over to the next line.
    if (TakeSharedStep(s, false)) continue;
    const uint8_t b = *s.in++;
    if (b == decode_bytes::kEsc) {
      if (s.end - s.in >= kDesignationBytes && DesignatedMode(s.in[0], s.in[1], s.jisMode)) {
        s.in += kDesignationBytes;
      } else {
        // Only the ESC is replaced; the bytes after it are decoded as text in the current mode.
        PutByte(s, kSpace);
      }
      continue;
    }
    switch (s.jisMode) {
      case JisMode::kAscii: PutByte(s, b < kHighBit ? b : kSpace); break;
      case JisMode::kKatakana:
        if (IsHalfwidthKana(b | kHighBit)) {
          // Katakana are stored with the high bit set, so 0x31 becomes 0xB1.
          PutByte(s, b | kHighBit);
          ++s.halfwidthKanaCount;
        } else {
          PutByte(s, kSpace);
        }
        break;
      case JisMode::kKanji:
        if (IsJisByte(b) && s.in < s.end && IsJisByte(*s.in)) {
          const uint16_t sjis = JisToShiftJis(static_cast<uint16_t>(b << 8 | *s.in++));
          PutByte(s, static_cast<uint8_t>(sjis >> 8));
          PutByte(s, static_cast<uint8_t>(sjis));
        } else {
          // The second byte stays unread, so an ESC or line end after a lone first byte keeps its
          // meaning.
          PutByte(s, kSpace);
        }
        break;
    }
  }
}

JisMode JisModeAfter(const uint8_t* begin, const uint8_t* end, JisMode mode) {
  for (const uint8_t* p = end; p > begin;) {
    const void* esc = ::memrchr(begin, decode_bytes::kEsc, size_t(p - begin));
    if (!esc) break;
    p = static_cast<const uint8_t*>(esc);
    JisMode designated;
    // The ESC and both bytes after it must lie before `end`, so at least three bytes are needed.
    // Otherwise the search goes on before this ESC.
    if (end - p > kDesignationBytes && DesignatedMode(p[1], p[2], designated)) return designated;
  }
  return mode;
}

void DecodeJis(DecodeState& s, const BlockKernels* kernels) {
  if (kernels && !s.keepCrLf) kernels->decodeJis(s);
  assert(s.OutputWithinInput());
  DecodeJisScalar(s, s.end);
}
