#pragma once
// Vector building blocks of the AVX2 encoder kernels: byte-class tests over
// 32 lanes, masks between lanes and bits, the Shift_JIS -> JIS arithmetic
// lane by lane, and the kana widening tables as byte shuffles. Included only
// by encode_avx2.cpp, on x86-64.

#include <immintrin.h>

#include <cstdint>

// Functions using AVX2 carry the target themselves; the build stays at the
// baseline instruction set.
#define NOMIKA_AVX2 __attribute__((target("avx2,bmi,bmi2")))
// For the small helpers, which must melt into the kernels.
#define NOMIKA_AVX2_INLINE NOMIKA_AVX2 __attribute__((always_inline)) inline

namespace encode_avx2 {
using V = __m256i;

constexpr uint8_t kVoicedMark = 0xDE, kSemiVoicedMark = 0xDF;
constexpr uint8_t kKanaU = 0xB3;  // ｳ, which with a voiced mark becomes ヴ

// Trail bytes among 64 bytes that start at a character boundary, from the
// lead-class bytes: in each run of them, every second byte from the first is a
// lead, and the byte after a lead is its trail. Carrying through the run with
// an addition finds the parity of every run at once.
NOMIKA_AVX2_INLINE uint64_t TrailBytes(uint64_t leadClass) {
  constexpr uint64_t kEvenBits = 0x5555555555555555;
  const uint64_t followsLead = leadClass << 1;
  const uint64_t oddStarts = leadClass & ~kEvenBits & ~followsLead;
  const uint64_t evenRuns = oddStarts + leadClass;
  return (kEvenBits ^ evenRuns << 1) & followsLead;
}

NOMIKA_AVX2_INLINE V Set(uint8_t b) { return _mm256_set1_epi8(static_cast<char>(b)); }
NOMIKA_AVX2_INLINE V Load(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
}
NOMIKA_AVX2_INLINE void Store(uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
NOMIKA_AVX2_INLINE V Or(V a, V b) { return _mm256_or_si256(a, b); }
NOMIKA_AVX2_INLINE V And(V a, V b) { return _mm256_and_si256(a, b); }
NOMIKA_AVX2_INLINE V Blend(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }
NOMIKA_AVX2_INLINE V Equal(V x, uint8_t b) { return _mm256_cmpeq_epi8(x, Set(b)); }
NOMIKA_AVX2_INLINE V AtLeast(V x, uint8_t b) {
  return _mm256_cmpeq_epi8(_mm256_max_epu8(x, Set(b)), x);
}
NOMIKA_AVX2_INLINE V AtMost(V x, uint8_t b) {
  return _mm256_cmpeq_epi8(_mm256_min_epu8(x, Set(b)), x);
}
NOMIKA_AVX2_INLINE V InRange(V x, uint8_t lo, uint8_t hi) {
  return AtMost(_mm256_sub_epi8(x, Set(lo)), static_cast<uint8_t>(hi - lo));
}
NOMIKA_AVX2_INLINE uint32_t Bits(V mask) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(mask));
}
// The inverse of Bits: lane i all ones when bit i is set.
NOMIKA_AVX2_INLINE V BytesOf(uint32_t bits) {
  const V spread =
      _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)),
                          _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                           2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
  const V bit = _mm256_set1_epi64x(static_cast<int64_t>(0x8040201008040201));
  return _mm256_cmpeq_epi8(And(spread, bit), bit);
}

NOMIKA_AVX2_INLINE V LeadClass(V x) { return Or(InRange(x, 0x81, 0x9F), InRange(x, 0xE0, 0xFC)); }
NOMIKA_AVX2_INLINE V TrailClass(V x) { return Or(InRange(x, 0x40, 0x7E), InRange(x, 0x80, 0xFC)); }

// First JIS byte of the pair x, next: 2h + 0x21, one more for a trail of 0x9F up.
NOMIKA_AVX2_INLINE V JisFirst(V x, V next) {
  const V twice = _mm256_add_epi8(x, x);
  const V base = Or(Set(0x1F), And(AtLeast(x, 0xA0), Set(0x80)));
  return _mm256_sub_epi8(_mm256_add_epi8(twice, base), AtLeast(next, 0x9F));
}
// Second JIS byte of a pair from its trail byte.
NOMIKA_AVX2_INLINE V JisSecond(V x) {
  const V high = _mm256_cmpgt_epi8(_mm256_setzero_si256(), x);
  const V v = _mm256_add_epi8(_mm256_sub_epi8(x, Set(0x1F)), high);
  return _mm256_sub_epi8(v, And(AtLeast(x, 0x9F), Set(0x5E)));
}

// How much the low byte of a widened kana grows by merging the sound mark
// after it (0 when it does not merge).
template <bool kShiftJisCodes>
NOMIKA_AVX2_INLINE V MergeStep(V x, V next) {
  const V voicedNext = Equal(next, kVoicedMark);
  const V semiRow = InRange(x, 0xCA, 0xCE);
  const V voiced = And(voicedNext, Or(InRange(x, 0xB6, 0xC4), semiRow));
  const V semiVoiced = And(Equal(next, kSemiVoicedMark), semiRow);
  const V vu = And(voicedNext, Equal(x, kKanaU));
  constexpr uint8_t kVuStep = kShiftJisCodes ? 0x8394 - 0x8345 : 0x2574 - 0x2526;  // ウ -> ヴ
  return Or(Or(And(voiced, Set(1)), And(semiVoiced, Set(2))), And(vu, Set(kVuStep)));
}

NOMIKA_AVX2_INLINE V KanaRow(const uint8_t* table, int row) {
  return _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(table + 16 * row)));
}
// table[x - 0xA0] for kana bytes x: bit 5 of x picks rows A, B or C, D, bit 4
// the row within the pair.
NOMIKA_AVX2_INLINE V LookupKana(V x, const uint8_t* table) {
  const V column = And(x, Set(0x0F));
  const V bit4 = _mm256_slli_epi16(x, 3), bit5 = _mm256_slli_epi16(x, 2);
  const V ab = Blend(bit4, _mm256_shuffle_epi8(KanaRow(table, 1), column),
                     _mm256_shuffle_epi8(KanaRow(table, 0), column));
  const V cd = Blend(bit4, _mm256_shuffle_epi8(KanaRow(table, 3), column),
                     _mm256_shuffle_epi8(KanaRow(table, 2), column));
  return Blend(bit5, ab, cd);
}

// Lane i of the two halves' `v` moved to lane i + 1 (lane 0 of the first half
// gets zero).
NOMIKA_AVX2_INLINE V ShiftUpOne(V v, V below) {
  return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(below, v, 0x21), 15);
}
}  // namespace encode_avx2
