#pragma once
// The AVX2 backend of the block kernels: 32-byte vectors, two per block.
// Included only by kernels_avx2.cpp, after it defines NOMIKA_SIMD_TARGET as
// the AVX2 function target attribute.

#include <immintrin.h>

#include <array>
#include <cstdint>

namespace {
// For each set of dropped bytes of an 8-byte group, the shuffle that moves
// the kept ones to the front.
constexpr std::array<uint64_t, 256> MakeCompactShuffles() {
  std::array<uint64_t, 256> shuffles{};
  for (unsigned dropped = 0; dropped < 256; ++dropped) {
    uint64_t shuffle = 0;
    int at = 0;
    for (unsigned byte = 0; byte < 8; ++byte) {
      if (dropped >> byte & 1) continue;
      shuffle |= uint64_t{byte} << at;
      at += 8;
    }
    shuffles[dropped] = shuffle;
  }
  return shuffles;
}
constexpr std::array<uint64_t, 256> kCompactShuffles = MakeCompactShuffles();

struct Avx2 {
  using V = __m256i;
  static constexpr int kBytes = 32;

  NOMIKA_SIMD_TARGET static V Load(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  NOMIKA_SIMD_TARGET static void Store(uint8_t* p, V v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  }
  NOMIKA_SIMD_TARGET static V Splat(uint8_t b) { return _mm256_set1_epi8(static_cast<char>(b)); }
  NOMIKA_SIMD_TARGET static V Zero() { return _mm256_setzero_si256(); }
  NOMIKA_SIMD_TARGET static V Eq(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  NOMIKA_SIMD_TARGET static V GtSigned(V a, V b) { return _mm256_cmpgt_epi8(a, b); }
  NOMIKA_SIMD_TARGET static V And(V a, V b) { return _mm256_and_si256(a, b); }
  NOMIKA_SIMD_TARGET static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  NOMIKA_SIMD_TARGET static V Add(V a, V b) { return _mm256_add_epi8(a, b); }
  NOMIKA_SIMD_TARGET static V Sub(V a, V b) { return _mm256_sub_epi8(a, b); }
  // lo <= x <= hi as unsigned bytes.
  NOMIKA_SIMD_TARGET static V InRange(V x, uint8_t lo, uint8_t hi) {
    const V t = _mm256_sub_epi8(x, Splat(lo));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(t, Splat(static_cast<uint8_t>(hi - lo))), t);
  }
  NOMIKA_SIMD_TARGET static uint32_t MoveMask(V v) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(v));
  }
  // mask ? a : b, byte by byte (mask bytes are 0x00 or 0xFF).
  NOMIKA_SIMD_TARGET static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
  // Each byte shifted right by one bit.
  NOMIKA_SIMD_TARGET static V HalveBytes(V v) {
    return _mm256_and_si256(_mm256_srli_epi16(v, 1), Splat(0x7F));
  }
  // Byte i of the result is byte i - 1 of cur; byte 0 is the last of prev.
  NOMIKA_SIMD_TARGET static V ShiftInPrevious(V cur, V prev) {
    return _mm256_alignr_epi8(cur, _mm256_permute2x128_si256(prev, cur, 0x21), 15);
  }
  // Byte i is 0xFF where bit i of `bits` is set.
  NOMIKA_SIMD_TARGET static V Expand(uint32_t bits) {
    const V spread =
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)),
                            _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                             2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    const V bit = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2,
                                   4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
  }
  // The bytes of `group` whose bit in `dropped` is clear, moved to the front.
  NOMIKA_SIMD_TARGET static uint64_t CompactGroup(uint64_t group, unsigned dropped) {
    const __m128i shuffle = _mm_cvtsi64_si128(static_cast<long long>(kCompactShuffles[dropped]));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(
        _mm_shuffle_epi8(_mm_cvtsi64_si128(static_cast<long long>(group)), shuffle)));
  }
};
}  // namespace
