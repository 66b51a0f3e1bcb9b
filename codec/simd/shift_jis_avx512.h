#pragma once
// The Shift_JIS block decoder of shift_jis_blocks.h for AVX-512: the same
// masks and the same output, but bytes are replaced under a mask and the
// kept bytes closed up in one compress, written with a masked store that
// touches exactly the output bytes.

#include <cassert>

#include "codec/simd/block_avx512.h"
#include "codec/sjis_bytes.h"

namespace {
NOMIKA_SIMD_TARGET inline void DecodeShiftJisBlocksAvx512(DecodeState& s) {
  constexpr uint8_t kLf = 0x0A, kCr = 0x0D, kSpace = 0x20;
  assert(!s.keepCrLf);
  BlockCursor c(s);
  while (c.BlockLeft()) {
    const uint8_t* const in = c.in;
    const __m512i raw = Avx512::Load(in);
    const uint8_t next = in[kBlockBytes];
    const uint64_t high = Avx512::HighMask(raw), cr = Avx512::EqMask(raw, kCr),
                   lf = Avx512::EqMask(raw, kLf);
    if ((high | cr | lf) == 0) {  // ASCII and control bytes only: copied
      if (c.out != in) Avx512::Store(c.out, raw);
      c.out += kBlockBytes;
      c.in += kBlockBytes;
      continue;
    }
    const uint64_t leads = Avx512::RangeMask(raw, 0x81, 0x9F) | Avx512::RangeMask(raw, 0xE0, 0xFC);
    const uint64_t trails = Avx512::RangeMask(raw, 0x40, 0xFC) & ~Avx512::EqMask(raw, 0x7F);
    const uint64_t kana = Avx512::RangeMask(raw, 0xA1, 0xDF);

    const uint64_t starts = PairStarts(leads);
    const uint64_t pairs = starts & NextBits(trails, IsTrailByte(next));
    const uint64_t lonelyLeads = starts & ~pairs;
    c.kanaCount += CountBits(kana & ~(pairs << 1));
    const uint64_t crLf = cr & NextBits(lf, next == kLf);
    CountLineEnds(c, cr, lf, crLf);

    const __m512i out = Avx512::SetWhere(Avx512::SetWhere(raw, cr, kLf), lonelyLeads, kSpace);
    c.out += Avx512::StoreKept(c.out, out, ~crLf);
    // The last character may end in the byte after the block. Half the
    // blocks end so, at random: the byte is written either way (output that
    // follows covers it, and in place it lands on a byte already read or on
    // `next` itself) and only the step depends on it.
    const auto across = static_cast<uint32_t>((pairs | crLf) >> (kBlockBytes - 1));
    *c.out = (crLf & kTopBit) ? kLf : next;
    c.out += across;
    c.in += kBlockBytes + across;
  }
  c.StoreTo(s);
  assert(s.OutputWithinInput());
}
}  // namespace
