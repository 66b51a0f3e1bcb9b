#pragma once
// EUC-JP block decoder. Bytes 0xA1-0xFE and single shift 2 (0x8E) begin a
// pair and 0xA1-0xFE also end one, so their runs pair up from the first byte
// (PairStarts). A pair that fails inside a run (0xA1-0xFE or 0x8E followed
// by 0x8E, 0x8E followed by 0xE0-0xFE) would shift the pairing of the rest
// of the run; such blocks, which well-formed text never has, go to the
// scalar decoder.

#include <cassert>

#include "codec/decode_euc_jp.h"
#include "codec/simd/jis_arithmetic.h"
#include "codec/sjis_bytes.h"

namespace {
// Every step gives at least one byte for each byte it consumes, LF and
// single shift 2 aside.
inline bool IsOrdinaryEucJpByte(uint8_t b) { return b != 0x0A && b != 0x8E; }

template <class S>
NOMIKA_SIMD_TARGET inline void DecodeEucJpBlocks(DecodeState& s) {
  constexpr uint8_t kLf = 0x0A, kCr = 0x0D, kSpace = 0x20, kSingleShift2 = 0x8E;
  constexpr uint8_t kJisBits = 0x7F, kEucLow = 0xA1, kEucHigh = 0xFE;
  assert(!s.keepCrLf);
  BlockCursor c(s);
  const uint8_t* const spillEnd = SpillEnd(c.in, c.end, IsOrdinaryEucJpByte);
  while (c.BlockLeft()) {
    const uint8_t* const in = c.in;
    const Block<S> raw = LoadBlock<S>(in);
    // Read before any output lands on them when decoding in place.
    const uint8_t last = in[kBlockBytes - 1], next = in[kBlockBytes];
    const uint64_t high = MaskHigh(raw), cr = MaskEq(raw, kCr), lf = MaskEq(raw, kLf);
    if ((high | cr | lf) == 0) {  // ASCII and control bytes only: copied
      if (c.out != in) StoreBlock(c.out, raw);
      c.out += kBlockBytes;
      c.in += kBlockBytes;
      continue;
    }
    const uint64_t euc = MaskRange(raw, kEucLow, kEucHigh);
    const uint64_t shift2 = MaskEq(raw, kSingleShift2);
    const uint64_t kana = MaskRange(raw, 0xA1, 0xDF);
    const uint64_t starters = euc | shift2;

    const uint64_t starts = PairStarts(starters);
    const bool nextIsEuc = next >= kEucLow && next <= kEucHigh;
    const uint64_t jisPairs = starts & euc & NextBits(euc, nextIsEuc);
    const uint64_t kanaPairs = starts & shift2 & NextBits(kana, IsHalfwidthKana(next));
    const uint64_t failed = starts & ~(jisPairs | kanaPairs);
    if (failed & (starters >> 1)) {
      c.StoreTo(s);
      DecodeEucJpScalar(s, in + kBlockBytes);
      c = BlockCursor(s);
      continue;
    }
    c.kanaCount += CountBits(kanaPairs);

    const uint64_t crLf = cr & NextBits(lf, next == kLf);
    CountLineEnds(c, cr, lf, crLf);

    // Other lead-class bytes (0x8F included) and failed starts: a space each.
    const uint64_t spaces = failed | (MaskRange(raw, 0x81, 0x9F) & ~shift2);

    Block<S> out = raw;
    if (jisPairs != 0) {
      Block<S> jis;
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        jis.lane[k] = S::And(raw.lane[k], S::Splat(kJisBits));
      }
      ConvertJisPairs(jis, jisPairs, out);
    }
    if (spaces != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Select(ExpandLane<S>(spaces, k), S::Splat(kSpace), out.lane[k]);
      }
    }
    if (cr != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Select(S::Eq(raw.lane[k], S::Splat(kCr)), S::Splat(kLf), out.lane[k]);
      }
    }
    EmitBlock(c, out, kanaPairs | crLf, MaySpill(c, spillEnd));
    c.in += kBlockBytes;
    // The last character may end in the byte after the block.
    if ((jisPairs | kanaPairs | crLf) & kTopBit) {
      uint8_t tail = next;  // the katakana after single shift 2
      if (crLf & kTopBit) {
        tail = kLf;
      } else if (jisPairs & kTopBit) {
        const uint16_t jis = static_cast<uint16_t>((last & kJisBits) << 8 | (next & kJisBits));
        tail = static_cast<uint8_t>(JisToShiftJis(jis));
      }
      *c.out++ = tail;
      ++c.in;
    }
  }
  c.StoreTo(s);
  assert(s.OutputWithinInput());
}
}  // namespace
