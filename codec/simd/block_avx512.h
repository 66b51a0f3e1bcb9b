#pragma once
// The block's class masks for the AVX-512 backend: a compare gives the mask
// itself, with no vector to turn into bits. Included by kernels_avx512.cpp
// after vector_avx512.h and before the kernels that use the masks.

#include "codec/simd/block.h"
#include "codec/simd/vector_avx512.h"

namespace {
static_assert(Block<Avx512>::kLanes == 1);

template <>
NOMIKA_SIMD_TARGET inline uint64_t MaskEq(const Block<Avx512>& b, uint8_t c) {
  return Avx512::EqMask(b.lane[0], c);
}

template <>
NOMIKA_SIMD_TARGET inline uint64_t MaskRange(const Block<Avx512>& b, uint8_t lo, uint8_t hi) {
  return Avx512::RangeMask(b.lane[0], lo, hi);
}

template <>
NOMIKA_SIMD_TARGET inline uint64_t MaskHigh(const Block<Avx512>& b) {
  return Avx512::HighMask(b.lane[0]);
}
}  // namespace
