#pragma once
// The SSE2 backend of the block kernels: 16-byte vectors, four per block.
// Included only by kernels_sse2.cpp, after it defines NOMIKA_SIMD_TARGET.

#include <emmintrin.h>

#include <cstdint>

namespace {
struct Sse2 {
  using V = __m128i;
  static constexpr int kBytes = 16;

  NOMIKA_SIMD_TARGET static V Load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  NOMIKA_SIMD_TARGET static void Store(uint8_t* p, V v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  NOMIKA_SIMD_TARGET static V Splat(uint8_t b) { return _mm_set1_epi8(static_cast<char>(b)); }
  NOMIKA_SIMD_TARGET static V Zero() { return _mm_setzero_si128(); }
  NOMIKA_SIMD_TARGET static V Eq(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  NOMIKA_SIMD_TARGET static V GtSigned(V a, V b) { return _mm_cmpgt_epi8(a, b); }
  NOMIKA_SIMD_TARGET static V And(V a, V b) { return _mm_and_si128(a, b); }
  NOMIKA_SIMD_TARGET static V Or(V a, V b) { return _mm_or_si128(a, b); }
  NOMIKA_SIMD_TARGET static V Add(V a, V b) { return _mm_add_epi8(a, b); }
  NOMIKA_SIMD_TARGET static V Sub(V a, V b) { return _mm_sub_epi8(a, b); }
  // lo <= x <= hi as unsigned bytes.
  NOMIKA_SIMD_TARGET static V InRange(V x, uint8_t lo, uint8_t hi) {
    const V t = _mm_sub_epi8(x, Splat(lo));
    return _mm_cmpeq_epi8(_mm_min_epu8(t, Splat(static_cast<uint8_t>(hi - lo))), t);
  }
  NOMIKA_SIMD_TARGET static uint32_t MoveMask(V v) {
    return static_cast<uint32_t>(_mm_movemask_epi8(v));
  }
  // mask ? a : b, byte by byte (mask bytes are 0x00 or 0xFF).
  NOMIKA_SIMD_TARGET static V Select(V mask, V a, V b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
  }
  // Each byte shifted right by one bit.
  NOMIKA_SIMD_TARGET static V HalveBytes(V v) {
    return _mm_and_si128(_mm_srli_epi16(v, 1), Splat(0x7F));
  }
  // Byte i of the result is byte i - 1 of cur; byte 0 is the last of prev.
  NOMIKA_SIMD_TARGET static V ShiftInPrevious(V cur, V prev) {
    return _mm_or_si128(_mm_slli_si128(cur, 1), _mm_srli_si128(prev, kBytes - 1));
  }
  // Byte i is 0xFF where bit i of `bits` is set.
  NOMIKA_SIMD_TARGET static V Expand(uint32_t bits) {
    V x = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
    x = _mm_unpacklo_epi8(x, x);   // b0 b0 b1 b1
    x = _mm_unpacklo_epi16(x, x);  // b0 x4, b1 x4
    x = _mm_unpacklo_epi32(x, x);  // b0 x8, b1 x8
    const V bit = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    return _mm_cmpeq_epi8(_mm_and_si128(x, bit), bit);
  }
  // The bytes of `group` whose bit in `dropped` is clear, moved to the front.
  NOMIKA_SIMD_TARGET static uint64_t CompactGroup(uint64_t group, unsigned dropped) {
    constexpr unsigned kGroupMask = 0xFF;
    if (dropped == 0) return group;
    uint64_t packed = 0;
    int at = 0;
    for (unsigned keep = ~dropped & kGroupMask; keep != 0; keep &= keep - 1, at += 8) {
      packed |= (group >> (8 * __builtin_ctz(keep)) & 0xFF) << at;
    }
    return packed;
  }
};
}  // namespace
