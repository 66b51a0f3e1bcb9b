/*
 * Copies Shift_JIS text while checking its pairs, with an optional block kernel running ahead of
 * the scalar loop on the same DecodeState.
 */
#include "codec/decode_shift_jis.h"

#include <cassert>

#include "codec/decode_step.h"
#include "codec/simd/block_kernels.h"
#include "codec/sjis_bytes.h"

void DecodeShiftJisScalar(DecodeState& s, const uint8_t* until) {
  assert(until <= s.end);
  while (s.in < until) {
    if (TakeSharedStep(s, true)) continue;
    const uint8_t b = *s.in++;
    if (IsLeadByte(b)) {
      if (s.in < s.end && IsTrailByte(*s.in)) {
        PutByte(s, b);
        PutByte(s, *s.in++);
      } else {
        // The byte after the lead stays unread and gets its own step, so an LF there still counts.
        PutByte(s, decode_bytes::kSpace);
      }
    } else {
      if (IsHalfwidthKana(b)) ++s.halfwidthKanaCount;
      PutByte(s, b);
    }
  }
}

void DecodeShiftJis(DecodeState& s, const BlockKernels* kernels) {
  if (kernels && !s.keepCrLf) kernels->decodeShiftJis(s);
  assert(s.OutputWithinInput());
  DecodeShiftJisScalar(s, s.end);
}
