/*
 * Checks UTF-8 in whole 32-byte blocks and counts the lead bytes. BlockErrors looks up each byte
 * together with the one before it in three nibble tables, then compares the result with the places
 * where longer sequences need a continuation. ScanBlocks gathers the errors in one vector and
 * hands each block on as the next one's predecessor, so a sequence may cross blocks. Bytes after
 * the last whole block are not looked at. On x86-64, HaveAvx2Utf8Scan must be true before a scan
 * is run.
 */
#include "codec/simd/utf8_avx2.h"

#if defined(__x86_64__)

#include <immintrin.h>

#define NOMIKA_SIMD_TARGET __attribute__((target("avx2,popcnt")))

namespace {
// Error bits of a byte pair (previous byte, this byte); a pair is wrong when
// the three look-ups share a bit.
constexpr uint8_t kTooShort = 1 << 0;  // lead followed by ASCII or a lead
constexpr uint8_t kTooLong = 1 << 1;   // ASCII followed by a continuation
constexpr uint8_t kOverlong3 = 1 << 2;
constexpr uint8_t kTooLarge = 1 << 3;
constexpr uint8_t kSurrogate = 1 << 4;
constexpr uint8_t kOverlong2 = 1 << 5;
constexpr uint8_t kTooLarge1000 = 1 << 6;
// Can share bit 6 with kTooLarge1000: both need a second byte 80-8F, and the lead's low nibble is
// 0 here but 5 or more there.
constexpr uint8_t kOverlong4 = 1 << 6;
constexpr uint8_t kTwoConts = 1 << 7;  // continuation after a continuation (unless required)
// These errors do not depend on the first byte's low nibble, so each firstLow entry has them;
// without them the AND would lose the error.
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

NOMIKA_SIMD_TARGET __m256i Table16(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4,
                                   uint8_t a5, uint8_t a6, uint8_t a7, uint8_t a8, uint8_t a9,
                                   uint8_t a10, uint8_t a11, uint8_t a12, uint8_t a13, uint8_t a14,
                                   uint8_t a15) {
  const __m128i t = _mm_setr_epi8(
      static_cast<char>(a0), static_cast<char>(a1), static_cast<char>(a2), static_cast<char>(a3),
      static_cast<char>(a4), static_cast<char>(a5), static_cast<char>(a6), static_cast<char>(a7),
      static_cast<char>(a8), static_cast<char>(a9), static_cast<char>(a10), static_cast<char>(a11),
      static_cast<char>(a12), static_cast<char>(a13), static_cast<char>(a14),
      static_cast<char>(a15));
  // The byte shuffle looks up within each 128-bit half, so both halves need the table.
  return _mm256_broadcastsi128_si256(t);
}

struct Tables {
  __m256i firstHigh, firstLow, secondHigh;
};

// For E0 80 the three entries share just kOverlong3; for E1 80 they share nothing, since
// firstLow[1] lacks that bit.
NOMIKA_SIMD_TARGET Tables MakeTables() {
  constexpr uint8_t kL = kCarry | kTooLarge | kTooLarge1000;
  return {
      Table16(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
              kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
              kTooShort | kOverlong3 | kSurrogate,
              kTooShort | kTooLarge | kTooLarge1000 | kOverlong4),
      Table16(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
              kCarry | kTooLarge, kL, kL, kL, kL, kL, kL, kL, kL, kL | kSurrogate, kL, kL),
      Table16(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
              kTooShort,
              kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
              kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
              kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
              kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort, kTooShort,
              kTooShort, kTooShort),
  };
}

// The bytes of `input` shifted by N, the last N bytes of `previous` coming in.
template <int N>
NOMIKA_SIMD_TARGET __m256i Previous(__m256i input, __m256i previous) {
  // alignr works within 128-bit halves, so the permute first puts the upper half of `previous`
  // before the lower half of `input`.
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - N);
}

NOMIKA_SIMD_TARGET __m256i High4(__m256i v) {
  // The shift is on words; the mask clears the bits that come in from the neighbouring byte.
  return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

NOMIKA_SIMD_TARGET __m256i BlockErrors(const Tables& t, __m256i input, __m256i previous) {
  const __m256i prev1 = Previous<1>(input, previous);
  const __m256i special = _mm256_and_si256(
      _mm256_and_si256(
          _mm256_shuffle_epi8(t.firstHigh, High4(prev1)),
          _mm256_shuffle_epi8(t.firstLow, _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)))),
      _mm256_shuffle_epi8(t.secondHigh, High4(input)));
  // A continuation two or three bytes after a three- or four-byte lead is
  // required; anywhere else kTwoConts already marks it.
  const __m256i third = _mm256_subs_epu8(Previous<2>(input, previous), _mm256_set1_epi8(0x60));
  // Saturation leaves bit 7 set only from F0 up (F0 - 70 = 80), as with E0 above.
  const __m256i fourth = _mm256_subs_epu8(Previous<3>(input, previous), _mm256_set1_epi8(0x70));
  const __m256i required =
      _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  // Bit 7 cancels when a continuation is both required and found, as at the 82 of E3 81 82; either
  // one alone stays as an error.
  return _mm256_xor_si256(required, special);
}

// Bytes between two looks at the errors so far, less one.
constexpr uint32_t kErrorCheckMask = 2047;

NOMIKA_SIMD_TARGET Utf8BlockScan ScanBlocks(const uint8_t* text, uint32_t length) {
  const Tables t = MakeTables();
  const __m256i leadMask = _mm256_set1_epi8(static_cast<char>(0xC0));
  // Zeros act as ASCII before the text, so a continuation in its first byte is an error.
  __m256i previous = _mm256_setzero_si256();
  __m256i errors = _mm256_setzero_si256();
  uint64_t sequences = 0;
  uint32_t i = 0;
  for (; length - i >= kUtf8ScanBlock; i += kUtf8ScanBlock) {
    const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
    errors = _mm256_or_si256(errors, BlockErrors(t, input, previous));
    // Only the count may skip an ASCII block: its first bytes can still cut short a sequence from
    // the block before.
    if (_mm256_movemask_epi8(input) != 0) {
      const __m256i leads = _mm256_cmpeq_epi8(_mm256_and_si256(input, leadMask), leadMask);
      sequences +=
          static_cast<uint64_t>(_mm_popcnt_u32(static_cast<uint32_t>(_mm256_movemask_epi8(leads))));
    }
    previous = input;
    // Text that is not UTF-8 usually shows it early: stop at the first error.
    if ((i & kErrorCheckMask) == 0 && _mm256_testz_si256(errors, errors) == 0) break;
  }
  // Catches errors found since the last look inside the loop.
  const bool ok = _mm256_testz_si256(errors, errors) != 0;
  return {ok, i, ok ? static_cast<uint32_t>(sequences) : 0};
}
}  // namespace

bool HaveAvx2Utf8Scan() {
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return have;
}

Utf8BlockScan ScanUtf8BlocksAvx2(const uint8_t* text, uint32_t length) {
  return ScanBlocks(text, length);
}

#else

bool HaveAvx2Utf8Scan() { return false; }
// Zero bytes checked leaves the whole text to the caller.
Utf8BlockScan ScanUtf8BlocksAvx2(const uint8_t*, uint32_t) { return {true, 0, 0}; }

#endif
