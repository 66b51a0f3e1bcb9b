#pragma once
// The Shift_JIS block decoder of shift_jis_blocks.h for AVX-512: the same
// masks and the same output, but bytes are replaced under a mask and the
// kept bytes closed up in one compress, written with a masked store that
// touches exactly the output bytes.

#include <cassert>

#include "codec/simd/block_avx512.h"
#include "codec/simd/shift_jis_blocks.h"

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
    const ShiftJisBlockMasks m = ClassifyShiftJisBlock(c, Block<Avx512>{{raw}}, cr, lf, next);
    const __m512i out = Avx512::SetWhere(Avx512::SetWhere(raw, cr, kLf), m.lonelyLeads, kSpace);
    c.out += Avx512::StoreKept(c.out, out, ~m.crLf);
    StepPastShiftJisBlock(c, m, next);
  }
  c.StoreTo(s);
  assert(s.OutputWithinInput());
}
}  // namespace
