#include "codec/encode_utf8_spans.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

// Functions using AVX2 carry the target themselves; the build stays at the
// baseline instruction set.
#define NOMIKA_SPAN_TARGET __attribute__((target("avx2,bmi,bmi2")))
#include "codec/utf8_span_kernel.h"

namespace {
// Bytes of x in [lo, hi], by one signed compare after shifting lo to -128.
NOMIKA_SPAN_TARGET inline __m256i InRange(__m256i x, int lo, int hi) {
  const __m256i shifted = _mm256_add_epi8(x, _mm256_set1_epi8(char(0x80 - lo)));
  return _mm256_cmpgt_epi8(_mm256_set1_epi8(char(-128 + hi - lo + 1)), shifted);
}

NOMIKA_SPAN_TARGET inline uint64_t Bits(__m256i v, int half) {
  return uint64_t(uint32_t(_mm256_movemask_epi8(v))) << (32 * half);
}

struct Avx2 {
  NOMIKA_SPAN_TARGET static SpanBytes Classify(const uint8_t* p, uint8_t stop, bool kana,
                                               SpanKeys& keys) {
    SpanBytes m;
    for (int half = 0; half < 2; ++half) {
      const auto* at = reinterpret_cast<const __m256i*>(p + 32 * half);
      const __m256i v = _mm256_loadu_si256(at);
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * half + 1));
      // Leads 0x81-0x9F, 0xE0-0xFC are one range once bit 5 is flipped.
      const __m256i lead = InRange(_mm256_xor_si256(v, _mm256_set1_epi8(0x20)), 0xA1, 0xDC);
      const __m256i trail = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8(0x7F)),
                                                InRange(next, 0x40, 0xFC));
      const __m256i pair = _mm256_and_si256(lead, trail);
      const __m256i other = _mm256_or_si256(v, _mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(stop))));
      m.pairLeads |= Bits(pair, half);
      m.plain |= ~Bits(other, half) & (uint64_t{0xFFFFFFFF} << (32 * half));
      if (kana) m.kana |= Bits(InRange(v, 0xA1, 0xDF), half);
      // The unpacks interleave within each 128-bit lane: bytes 0-7 and 16-23
      // in the first, 8-15 and 24-31 in the second.
      const __m256i trails = _mm256_and_si256(next, pair);
      const __m256i low = _mm256_unpacklo_epi8(v, trails), high = _mm256_unpackhi_epi8(v, trails);
      auto* out = reinterpret_cast<__m256i*>(keys.at + 32 * half);
      _mm256_store_si256(out, _mm256_permute2x128_si256(low, high, 0x20));
      _mm256_store_si256(out + 1, _mm256_permute2x128_si256(low, high, 0x31));
    }
    return m;
  }
};
}  // namespace

bool HaveAvx2Utf8Spans() {
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                           __builtin_cpu_supports("bmi2");
  return have;
}

NOMIKA_SPAN_TARGET const uint8_t* EncodeUtf8SpansAvx2(const uint32_t* chars, uint8_t stop,
                                                      bool widenKana, const uint8_t* p,
                                                      const uint8_t* end, uint8_t*& o,
                                                      const uint8_t* limit) {
  return EncodeSpans<Avx2>(chars, stop, widenKana, p, end, o, limit);
}

#else  // no AVX2 on this platform

bool HaveAvx2Utf8Spans() { return false; }

const uint8_t* EncodeUtf8SpansAvx2(const uint32_t*, uint8_t, bool, const uint8_t* p, const uint8_t*,
                                   uint8_t*&, const uint8_t*) {
  return p;
}

#endif
