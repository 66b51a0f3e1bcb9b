#pragma once
// The first step every byte-at-a-time decoder offers each byte to: line ends,
// NUL and the other control bytes, the same in every encoding.

#include "codec/decode_state.h"

namespace decode_bytes {
inline constexpr uint8_t kLf = 0x0A, kCr = 0x0D, kEsc = 0x1B, kSpace = 0x20, kDel = 0x7F;
inline constexpr uint8_t kSingleShift2 = 0x8E;
}  // namespace decode_bytes

inline void PutByte(DecodeState& s, uint8_t b) { *s.out++ = b; }

inline void PutLineEnd(DecodeState& s) {
  if (s.keepCrLf) PutByte(s, decode_bytes::kCr);
  PutByte(s, decode_bytes::kLf);
}

// Consumes the byte at s.in (and the LF of a CR LF) when it is a line end or
// a control byte and returns true; returns false for anything else. ESC is
// taken as data unless the decoder gives it a meaning (JIS).
inline bool TakeSharedStep(DecodeState& s, bool escIsData) {
  using namespace decode_bytes;
  const uint8_t b = *s.in;
  if (b >= kSpace && b != kDel) return false;
  if (b == kCr) {
    if (s.in + 1 < s.end && s.in[1] == kLf) {
      ++s.lineEnds.crLfCount;
      s.in += 2;
    } else {
      ++s.lineEnds.crCount;
      ++s.in;
    }
    PutLineEnd(s);
    return true;
  }
  if (b == kLf) {
    ++s.lineEnds.lfCount;
    ++s.in;
    PutLineEnd(s);
    return true;
  }
  if (b == kEsc && !escIsData) return false;
  PutByte(s, b);  // NUL, ESC, TAB and the other controls
  ++s.in;
  return true;
}
