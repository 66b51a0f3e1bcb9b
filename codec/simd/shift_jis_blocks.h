#pragma once
// Shift_JIS block decoder. Lead bytes are also trail bytes, so a run of
// lead-class bytes pairs up from its first byte (PairStarts); a lead whose
// next byte is no trail byte becomes a space. CR LF drops the CR, a lone CR
// becomes LF; everything else is copied.

#include <cassert>

#include "codec/simd/block.h"
#include "codec/sjis_bytes.h"

namespace {
// Every step gives at least one byte for each byte it consumes, LF aside.
inline bool IsOrdinaryShiftJisByte(uint8_t b) { return b != 0x0A; }

// What a block that is not plain ASCII holds, its kana and line ends counted.
struct ShiftJisBlockMasks {
  uint64_t pairs;        // first bytes of the pairs
  uint64_t lonelyLeads;  // leads with no trail after them: become spaces
  uint64_t crLf;         // CRs that an LF follows: dropped
};

template <class S>
NOMIKA_SIMD_TARGET inline ShiftJisBlockMasks ClassifyShiftJisBlock(BlockCursor& c,
                                                                   const Block<S>& raw, uint64_t cr,
                                                                   uint64_t lf, uint8_t next) {
  constexpr uint8_t kLf = 0x0A;
  const uint64_t leads = MaskRange(raw, 0x81, 0x9F) | MaskRange(raw, 0xE0, 0xFC);
  const uint64_t trails = MaskRange(raw, 0x40, 0xFC) & ~MaskEq(raw, 0x7F);
  const uint64_t kana = MaskRange(raw, 0xA1, 0xDF);

  const uint64_t starts = PairStarts(leads);
  const uint64_t pairs = starts & NextBits(trails, IsTrailByte(next));
  c.kanaCount += CountBits(kana & ~(pairs << 1));
  const uint64_t crLf = cr & NextBits(lf, next == kLf);
  CountLineEnds(c, cr, lf, crLf);
  return {pairs, starts & ~pairs, crLf};
}

// The last character may end in the byte after the block, as half the blocks
// do at random: the byte is written either way (output that follows covers
// it, and in place it lands on a byte already read or on `next` itself) and
// only the step depends on it.
NOMIKA_SIMD_TARGET inline void StepPastShiftJisBlock(BlockCursor& c, const ShiftJisBlockMasks& m,
                                                     uint8_t next) {
  constexpr uint8_t kLf = 0x0A;
  const auto across = static_cast<uint32_t>((m.pairs | m.crLf) >> (kBlockBytes - 1));
  *c.out = (m.crLf & kTopBit) ? kLf : next;
  c.out += across;
  c.in += kBlockBytes + across;
}

template <class S>
NOMIKA_SIMD_TARGET inline void DecodeShiftJisBlocks(DecodeState& s) {
  constexpr uint8_t kLf = 0x0A, kCr = 0x0D, kSpace = 0x20;
  assert(!s.keepCrLf);
  BlockCursor c(s);
  const uint8_t* const spillEnd = SpillEnd(c.in, c.end, IsOrdinaryShiftJisByte);
  while (c.BlockLeft()) {
    const uint8_t* const in = c.in;
    const Block<S> raw = LoadBlock<S>(in);
    const uint8_t next = in[kBlockBytes];
    const uint64_t high = MaskHigh(raw), cr = MaskEq(raw, kCr), lf = MaskEq(raw, kLf);
    if ((high | cr | lf) == 0) {  // ASCII and control bytes only: copied
      if (c.out != in) StoreBlock(c.out, raw);
      c.out += kBlockBytes;
      c.in += kBlockBytes;
      continue;
    }
    const ShiftJisBlockMasks m = ClassifyShiftJisBlock(c, raw, cr, lf, next);

    Block<S> out = raw;
    if (cr != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Select(S::Eq(raw.lane[k], S::Splat(kCr)), S::Splat(kLf), out.lane[k]);
      }
    }
    if (m.lonelyLeads != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Select(ExpandLane<S>(m.lonelyLeads, k), S::Splat(kSpace), out.lane[k]);
      }
    }
    EmitBlock(c, out, m.crLf, MaySpill(c, spillEnd));
    StepPastShiftJisBlock(c, m, next);
  }
  c.StoreTo(s);
  assert(s.OutputWithinInput());
}
}  // namespace
