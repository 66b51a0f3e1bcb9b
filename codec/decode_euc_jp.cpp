/*
 * Turns EUC-JP bytes into Shift_JIS by letting a block kernel take what it can and then finishing
 * with the scalar loop, which goes on from the same DecodeState.
 */
#include "codec/decode_euc_jp.h"

#include <cassert>

#include "codec/decode_step.h"
#include "codec/simd/block_kernels.h"
#include "codec/sjis_bytes.h"

namespace {
bool IsEucHigh(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

constexpr uint8_t kJisBits = 0x7F;

// Expects both high bits already cleared: EUC-JP 0xB0 0xA1 arrives here as 0x30 0x21.
void PutJisPair(DecodeState& s, uint8_t j1, uint8_t j2) {
  const uint16_t sjis = JisToShiftJis(static_cast<uint16_t>(j1 << 8 | j2));
  PutByte(s, static_cast<uint8_t>(sjis >> 8));
  PutByte(s, static_cast<uint8_t>(sjis));
}
}  // namespace

void DecodeEucJpScalar(DecodeState& s, const uint8_t* until) {
  using decode_bytes::kSpace;
  assert(until <= s.end);
  while (s.in < until) {
    if (TakeSharedStep(s, true)) continue;
    const uint8_t b = *s.in++;
    if (b == decode_bytes::kSingleShift2) {
      if (s.in < s.end && IsHalfwidthKana(*s.in)) {
        PutByte(s, *s.in++);
        ++s.halfwidthKanaCount;
      } else {
        PutByte(s, kSpace);
      }
    } else if (IsEucHigh(b)) {
      if (s.in < s.end && IsEucHigh(*s.in)) {
        PutJisPair(s, b & kJisBits, *s.in++ & kJisBits);
      } else {
        // Only the first byte is consumed. The next round reads the following byte afresh, so a
        // line end there is still counted.
        PutByte(s, kSpace);
      }
    } else if (IsLeadByte(b)) {
      PutByte(s, kSpace);  // 0x8F (JIS X 0212) and other bytes EUC-JP does not use
    } else {
      PutByte(s, b);
    }
  }
}

void DecodeEucJp(DecodeState& s, const BlockKernels* kernels) {
  if (kernels && !s.keepCrLf) kernels->decodeEucJp(s);
  assert(s.OutputWithinInput());
  DecodeEucJpScalar(s, s.end);
}
