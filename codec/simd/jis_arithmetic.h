#pragma once
// JIS X 0208 to Shift_JIS on whole vectors, byte by byte: the first byte of
// a pair depends on itself only, the second on itself and the parity of the
// byte before it. Same arithmetic as JisToShiftJis.

#include "codec/simd/block.h"

namespace {
// j: bytes 0x21-0x7E (others give garbage).
template <class S>
NOMIKA_SIMD_TARGET inline typename S::V ShiftJisFirstBytes(typename S::V j) {
  constexpr uint8_t kFirstJis = 0x21, kFirstLead = 0x81, kSecondLeadRange = 0x40;
  constexpr uint8_t kLastJisOfFirstRange = 0x5E;  // j1 above it gives a lead from 0xE0 on
  const typename S::V lead =
      S::Add(S::HalveBytes(S::Sub(j, S::Splat(kFirstJis))), S::Splat(kFirstLead));
  return S::Add(lead,
                S::And(S::GtSigned(j, S::Splat(kLastJisOfFirstRange)), S::Splat(kSecondLeadRange)));
}

// j: bytes 0x21-0x7E; previous: the bytes before them (their parity counts).
template <class S>
NOMIKA_SIMD_TARGET inline typename S::V ShiftJisSecondBytes(typename S::V j,
                                                            typename S::V previous) {
  constexpr uint8_t kOddLow = 0x1F, kEven = 0x7E, kOddSplit = 0x5F;
  const typename S::V one = S::Splat(1);
  const typename S::V odd = S::Eq(S::And(previous, one), one);
  // 0x1F up to 0x5F, 0x20 above: subtracting the all-ones compare adds one.
  const typename S::V oddAdd = S::Sub(S::Splat(kOddLow), S::GtSigned(j, S::Splat(kOddSplit)));
  return S::Add(j, S::Select(odd, oddAdd, S::Splat(kEven)));
}

// Puts the Shift_JIS pair for every pair whose first byte has its bit in
// `firsts` (bytes already reduced to 0x21-0x7E in `jis`) into `out`.
template <class S>
NOMIKA_SIMD_TARGET inline void ConvertJisPairs(const Block<S>& jis, uint64_t firsts,
                                               Block<S>& out) {
  typename S::V previousFirsts = S::Zero(), previousJis = S::Zero();
  for (int k = 0; k < Block<S>::kLanes; ++k) {
    const typename S::V f = ExpandLane<S>(firsts, k);
    const typename S::V seconds = S::ShiftInPrevious(f, previousFirsts);
    const typename S::V before = S::ShiftInPrevious(jis.lane[k], previousJis);
    out.lane[k] =
        S::Select(f, ShiftJisFirstBytes<S>(jis.lane[k]),
                  S::Select(seconds, ShiftJisSecondBytes<S>(jis.lane[k], before), out.lane[k]));
    previousFirsts = f;
    previousJis = jis.lane[k];
  }
}
}  // namespace
