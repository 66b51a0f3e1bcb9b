#pragma once
// The AVX-512 backend of the block kernels: one 64-byte vector per block,
// compares straight into 64-bit masks. Included only by kernels_avx512.cpp,
// after it defines NOMIKA_SIMD_TARGET with the AVX-512 target attributes.

#include <immintrin.h>

#include <cstdint>

namespace {
struct Avx512 {
  using V = __m512i;
  static constexpr int kBytes = 64;

  NOMIKA_SIMD_TARGET static V Load(const uint8_t* p) { return _mm512_loadu_si512(p); }
  NOMIKA_SIMD_TARGET static void Store(uint8_t* p, V v) { _mm512_storeu_si512(p, v); }
  NOMIKA_SIMD_TARGET static V Splat(uint8_t b) { return _mm512_set1_epi8(static_cast<char>(b)); }
  NOMIKA_SIMD_TARGET static uint64_t EqMask(V v, uint8_t b) {
    return _mm512_cmpeq_epi8_mask(v, Splat(b));
  }
  // lo <= x <= hi as unsigned bytes.
  NOMIKA_SIMD_TARGET static uint64_t RangeMask(V v, uint8_t lo, uint8_t hi) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, Splat(lo)),
                                  Splat(static_cast<uint8_t>(hi - lo)));
  }
  NOMIKA_SIMD_TARGET static uint64_t HighMask(V v) { return _mm512_movepi8_mask(v); }
  // The bytes whose bit in `mask` is set become `b`.
  NOMIKA_SIMD_TARGET static V SetWhere(V v, uint64_t mask, uint8_t b) {
    return _mm512_mask_mov_epi8(v, mask, Splat(b));
  }
  // Writes the bytes whose bit in `keep` is set, closed up, and no others;
  // answers how many.
  NOMIKA_SIMD_TARGET static int StoreKept(uint8_t* p, V v, uint64_t keep) {
    const int n = __builtin_popcountll(keep);
    _mm512_mask_storeu_epi8(p, _bzhi_u64(~uint64_t{0}, unsigned(n)),
                            _mm512_maskz_compress_epi8(keep, v));
    return n;
  }
};
}  // namespace
