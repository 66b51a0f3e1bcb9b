/*
 * Scans byte ranges for line ends, tabs, Shift_JIS lead bytes and possible search matches, many
 * positions at a time. Each vector loop takes whole blocks while enough bytes remain, turns the
 * comparison into one bit per position and finds the nearest hit by counting zero bits; a narrower
 * scan finishes the remainder. The candidate searches descend from AVX2 to SSE2 to the scalar
 * loop, chosen at run time, and without SSE2 the scalar loops do all the work. Offsets are
 * unsigned, so the loops compare the bounds before subtracting them.
 */
#include "document/byte_scan.h"

#include "codec/sjis_bytes.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {
constexpr uint8_t kTab = 0x09, kLf = 0x0A;

// Two bytes are tested, at q and at q + lastOffset, each against two allowed values; a byte with a
// single allowed form can simply be given twice.
bool IsCandidate(const uint8_t* text, uint32_t q, const CandidateFilter& f) {
  const uint8_t a = text[q], b = text[q + f.lastOffset];
  return (a == f.first[0] || a == f.first[1]) && (b == f.last[0] || b == f.last[1]);
}

uint32_t NextCandidateScalar(const uint8_t* text, uint32_t from, uint32_t end,
                             const CandidateFilter& f) {
  for (uint32_t q = from; q < end; ++q) {
    if (IsCandidate(text, q, f)) return q;
  }
  return kNoCandidate;
}

// q stays one above the position tested, so the loop can reach position 0 without the unsigned
// counter wrapping.
uint32_t PrevCandidateScalar(const uint8_t* text, uint32_t from, uint32_t end,
                             const CandidateFilter& f) {
  for (uint32_t q = end; q > from; --q) {
    if (IsCandidate(text, q - 1, f)) return q - 1;
  }
  return kNoCandidate;
}

#if defined(__SSE2__)
constexpr uint32_t kSse = 16, kAvx = 32;

// Yields 0xFF for each of the 16 positions from q that is a candidate. The second load reaches
// text[q + 15 + lastOffset], so callers keep q + 16 within end, and the last byte read is then the
// one NextCandidate's caller guarantees readable.
__m128i MatchSse(const uint8_t* text, uint32_t q, const CandidateFilter& f) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + q));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + q + f.lastOffset));
  const __m128i firstHit = _mm_or_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(char(f.first[0]))),
                                        _mm_cmpeq_epi8(a, _mm_set1_epi8(char(f.first[1]))));
  const __m128i lastHit = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(char(f.last[0]))),
                                       _mm_cmpeq_epi8(b, _mm_set1_epi8(char(f.last[1]))));
  return _mm_and_si128(firstHit, lastHit);
}

uint32_t NextCandidateSse2(const uint8_t* text, uint32_t from, uint32_t end,
                           const CandidateFilter& f) {
  uint32_t q = from;
  for (; q < end && end - q >= kSse; q += kSse) {
    const unsigned bits = unsigned(_mm_movemask_epi8(MatchSse(text, q, f)));
    // The lowest set bit is the smallest position: with q = 100 and bits 3 and 5 set the result is
    // 103.
    if (bits != 0) return q + unsigned(__builtin_ctz(bits));
  }
  return NextCandidateScalar(text, q, end, f);
}

uint32_t PrevCandidateSse2(const uint8_t* text, uint32_t from, uint32_t end,
                           const CandidateFilter& f) {
  for (; end > from && end - from >= kSse; end -= kSse) {
    const unsigned bits = unsigned(_mm_movemask_epi8(MatchSse(text, end - kSse, f)));
    // The mask fills only the low 16 of 32 bits, so 16 is taken off the leading zeros. With bit 5
    // the highest, 26 - 16 = 10 gives end - 11, which is position 5 of the block starting at end -
    // 16.
    if (bits != 0) return end - 1 - unsigned(__builtin_clz(bits) - (32 - kSse));
  }
  return PrevCandidateScalar(text, from, end, f);
}

// The target attribute allows AVX2 instructions in this function alone, so the rest of the file
// still runs on a processor without them. The functions marked this way may be reached only after
// HasAvx2 says yes.
[[gnu::target("avx2")]] __m256i MatchAvx2(const uint8_t* text, uint32_t q,
                                          const CandidateFilter& f) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + q));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + q + f.lastOffset));
  const __m256i firstHit =
      _mm256_or_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(f.first[0]))),
                      _mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(f.first[1]))));
  const __m256i lastHit = _mm256_or_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8(char(f.last[0]))),
                                          _mm256_cmpeq_epi8(b, _mm256_set1_epi8(char(f.last[1]))));
  return _mm256_and_si256(firstHit, lastHit);
}

// Two vectors per step: a miss costs one branch per 64 positions.
[[gnu::target("avx2")]] uint32_t NextCandidateAvx2(const uint8_t* text, uint32_t from, uint32_t end,
                                                   const CandidateFilter& f) {
  uint32_t q = from;
  for (; q < end && end - q >= 2 * kAvx; q += 2 * kAvx) {
    const __m256i low = MatchAvx2(text, q, f), high = MatchAvx2(text, q + kAvx, f);
    // testz of a value with itself is true only when all its bits are 0, so both halves are
    // dismissed with one test.
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) continue;
    // The second vector covers the higher positions and so takes the upper 32 bits; bit n then
    // stands for q + n.
    const uint64_t bits = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                          uint64_t(uint32_t(_mm256_movemask_epi8(high))) << kAvx;
    return q + unsigned(__builtin_ctzll(bits));
  }
  // At most 63 positions are left: up to three blocks of 16, then up to 15 single bytes.
  return NextCandidateSse2(text, q, end, f);
}

[[gnu::target("avx2")]] uint32_t PrevCandidateAvx2(const uint8_t* text, uint32_t from, uint32_t end,
                                                   const CandidateFilter& f) {
  for (; end > from && end - from >= 2 * kAvx; end -= 2 * kAvx) {
    const __m256i low = MatchAvx2(text, end - 2 * kAvx, f), high = MatchAvx2(text, end - kAvx, f);
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) continue;
    const uint64_t bits = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                          uint64_t(uint32_t(_mm256_movemask_epi8(high))) << kAvx;
    // Bit 63 stands for end - 1, so no correction is needed as in the 16-bit case: with bit 60 the
    // highest, three leading zeros give end - 4.
    return end - 1 - unsigned(__builtin_clzll(bits));
  }
  return PrevCandidateSse2(text, from, end, f);
}

// The processor is asked once; later calls read the stored answer.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif
}  // namespace

// Neither byte can be the second half of a Shift_JIS character, as those start at 0x40, so the
// scan needs no knowledge of character boundaries.
uint32_t FindLfOrTab(const uint8_t* text, uint32_t from, uint32_t end) {
  uint32_t p = from;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8(char(kLf)), tab = _mm_set1_epi8(char(kTab));
  auto hits = [&](uint32_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    return _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, tab));
  };
  // Lines are tens of bytes long: 32 bytes a step halves the loop exits.
  for (; p < end && end - p >= 2 * kSse; p += 2 * kSse) {
    const unsigned bits =
        unsigned(_mm_movemask_epi8(hits(p))) | unsigned(_mm_movemask_epi8(hits(p + kSse))) << kSse;
    // The second vector's hits sit in bits 16 to 31, so a tab 20 bytes past p sets bit 20 and
    // gives p + 20.
    if (bits != 0) return p + unsigned(__builtin_ctz(bits));
  }
  // Fewer than 32 bytes remain, so a single 16-byte step is enough before the byte loop.
  if (p < end && end - p >= kSse) {
    const unsigned bits = unsigned(_mm_movemask_epi8(hits(p)));
    if (bits != 0) return p + unsigned(__builtin_ctz(bits));
    p += kSse;
  }
#endif
  for (; p < end; ++p) {
    if (text[p] == kLf || text[p] == kTab) return p;
  }
  return end;
}

// In Shift_JIS text the parity of this length tells what x is: after an odd run the byte just
// before x is a lead byte and x its second half, after an even run x starts a character, provided
// from is a character start.
uint32_t LeadRunBefore(const uint8_t* text, uint32_t from, uint32_t x) {
  uint32_t i = x;
#if defined(__SSE2__)
  // The 16 bytes before x at once; bytes 0x81-0x9F and 0xE0-0xFC become
  // 0x01-0x1F and 0x60-0x7C as signed values.
  while (i >= kSse && i - from >= kSse) {
    const __m128i v =
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - kSse)),
                      _mm_set1_epi8(char(0x80)));
    // SSE2 compares bytes only as signed values, hence the flipped top bit. ASCII becomes negative
    // and fails both ranges; 0x80 and 0xA0 become 0x00 and 0x20, just outside the first.
    const __m128i low = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_setzero_si128()),
                                      _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
    const __m128i high = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x5F)),
                                       _mm_cmplt_epi8(v, _mm_set1_epi8(0x7D)));
    const unsigned others = ~unsigned(_mm_movemask_epi8(_mm_or_si128(low, high))) & 0xFFFF;
    // The highest bit in others is the non-lead byte nearest to x. If that is bit 12, 19 leading
    // zeros less 16 add the 3 lead bytes above it to the x - i already passed.
    if (others != 0) return x - i + unsigned(__builtin_clz(others)) - (32 - kSse);
    i -= kSse;
  }
#endif
  while (i > from && IsLeadByte(text[i - 1])) --i;
  return x - i;
}

// Every path returns the same position; only the speed differs.
uint32_t NextCandidate(const uint8_t* text, uint32_t from, uint32_t end,
                       const CandidateFilter& filter) {
#if defined(__SSE2__)
  return HasAvx2() ? NextCandidateAvx2(text, from, end, filter)
                   : NextCandidateSse2(text, from, end, filter);
#else
  return NextCandidateScalar(text, from, end, filter);
#endif
}

uint32_t PrevCandidate(const uint8_t* text, uint32_t from, uint32_t end,
                       const CandidateFilter& filter) {
#if defined(__SSE2__)
  return HasAvx2() ? PrevCandidateAvx2(text, from, end, filter)
                   : PrevCandidateSse2(text, from, end, filter);
#else
  return PrevCandidateScalar(text, from, end, filter);
#endif
}
