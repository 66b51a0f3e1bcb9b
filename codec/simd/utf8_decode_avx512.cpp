#include "codec/simd/utf8_decode_avx512.h"

#include <atomic>

namespace {
std::atomic<bool> g_scalarForTesting{false};
}  // namespace

bool UseAvx512Utf8Decode() {
  static const bool have = HaveAvx512Utf8Decode();
  return have && !g_scalarForTesting.load(std::memory_order_relaxed);
}

void UseScalarUtf8DecodeForTesting(bool scalar) {
  g_scalarForTesting.store(scalar, std::memory_order_relaxed);
}

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>
#include <memory>

#include "codec/unicode_map.h"

#define NOMIKA_SIMD_TARGET \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))
// Inlined into the block loop, which then keeps the constants in registers.
#define NOMIKA_SIMD_INLINE NOMIKA_SIMD_TARGET inline __attribute__((always_inline))

namespace {
constexpr uint32_t kBlock = 64;

// The code page table with one entry more: a dword gather of the last code
// reads two bytes past it.
const uint16_t* PaddedTable() {
  static const std::unique_ptr<uint16_t[]> padded = [] {
    auto t = std::make_unique<uint16_t[]>(0x10001);
    std::memcpy(t.get(), UnicodeToCp932Table(), 0x10000 * sizeof(uint16_t));
    return t;
  }();
  return padded.get();
}

// What one block gives: the bytes [0, taken) it decodes (whole characters),
// the characters among them that give output, their lead bytes, line ends.
struct BlockPlan {
  uint32_t taken;
  uint64_t starts, leads;
  uint32_t crLf, lf;
};

// A constant the compiler keeps (in a register or spilled) instead of
// building it again at each use.
NOMIKA_SIMD_INLINE __m512i Opaque(__m512i v) {
  asm("" : "+v"(v));
  return v;
}

NOMIKA_SIMD_INLINE uint64_t InRange(__m512i v, uint8_t lo, uint8_t count) {
  return _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, Opaque(_mm512_set1_epi8(static_cast<char>(lo)))),
                                Opaque(_mm512_set1_epi8(static_cast<char>(count))));
}

NOMIKA_SIMD_INLINE uint64_t Equal(__m512i v, uint8_t b) {
  return _mm512_cmpeq_epi8_mask(v, Opaque(_mm512_set1_epi8(static_cast<char>(b))));
}

// A block and the same one and two bytes on, so that each byte's next two
// are at its own place, and how many bytes of the first are source bytes.
struct Block {
  __m512i v, v1, v2;
  uint32_t limit;
};

// What a whole block hands on to the next: the continuation bytes its last
// character has there, and the LF of its last CR LF.
struct Carry {
  uint64_t conts = 0, lfOfCrLf = 0;
};

// The first byte the vector path does not take: one not of its classes, a
// continuation byte out of place, a lead byte without its continuation
// bytes (which may be in the next block), a lone CR (or, with keepCrLf, a
// lone LF), an overlong three-byte form or a surrogate, or a byte at or past
// the block's limit. Decoding stops at the character start before it. Only
// a block taken whole updates `carry`.
NOMIKA_SIMD_INLINE BlockPlan PlanBlock(const Block& b, bool keepCrLf, Carry& carry) {
  // The carried continuation bytes, checked with the block before, may have
  // been overwritten by its output when decoding in place.
  const uint64_t own = ~carry.conts;
  const uint64_t ascii = ~_mm512_movepi8_mask(b.v) & own;
  const uint64_t cont = InRange(b.v, 0x80, 0x40) | carry.conts;
  const uint64_t lead2 = InRange(b.v, 0xC2, 0x1E) & own, lead3 = InRange(b.v, 0xE0, 0x10) & own;
  const uint64_t cr = Equal(b.v, 0x0D) & own, lf = Equal(b.v, 0x0A) & own, leads = lead2 | lead3;
  // Of the byte after each byte, and the one after that.
  const uint64_t contAfter = InRange(b.v1, 0x80, 0x40), lowContAfter = InRange(b.v1, 0x80, 0x20);
  const uint64_t complete3 = contAfter & InRange(b.v2, 0x80, 0x40);
  const uint64_t crLf = cr & Equal(b.v1, 0x0A), lfOfCrLf = crLf << 1 | carry.lfOfCrLf;
  const uint64_t expected = carry.conts | leads << 1 | lead3 << 2;
  uint64_t bad = ~(ascii | cont | leads) | (cont & ~expected) | (lead2 & ~contAfter) |
                 (lead3 & ~complete3) | (cr & ~crLf) | (lead3 & Equal(b.v, 0xE0) & lowContAfter) |
                 (lead3 & Equal(b.v, 0xED) & contAfter & ~lowContAfter) |
                 ~_bzhi_u64(~uint64_t{0}, b.limit);
  if (keepCrLf) bad |= lf & ~lfOfCrLf;
  uint32_t taken = kBlock;
  if (bad != 0) {
    const auto first = static_cast<uint32_t>(_tzcnt_u64(bad));
    // Never empty: the block starts at a character or at what carry.conts
    // marks, and the first byte not marked is a start.
    taken = 63 - static_cast<uint32_t>(__builtin_clzll(_bzhi_u64(~expected, first + 1)));
  } else {
    carry = {leads >> 63 | lead3 >> 62, crLf >> 63};
  }
  const uint64_t take = _bzhi_u64(~uint64_t{0}, taken);
  uint64_t starts = (ascii | leads) & take;
  if (!keepCrLf) starts &= ~crLf;  // the CR of a CR LF gives nothing
  return {taken, starts, leads & take, static_cast<uint32_t>(_mm_popcnt_u64(crLf & take)),
          keepCrLf ? 0 : static_cast<uint32_t>(_mm_popcnt_u64(lf & ~lfOfCrLf & take))};
}

// i in word lane i.
NOMIKA_SIMD_INLINE __m512i WordIndexes() {
  return Opaque(_mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                                 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

struct Tally {
  uint32_t kana = 0, replaced = 0;
};

// The code points of up to 32 characters of `b` whose starts are at `at`
// (words): ASCII as is, two- and three-byte sequences assembled.
NOMIKA_SIMD_INLINE __m512i CodePoints(const Block& b, __m512i at) {
  // b0 << 8 | b1 in each word, and b2.
  const __m512i b0 =
      _mm512_maskz_permutexvar_epi8(0xAAAAAAAAAAAAAAAA, _mm512_slli_epi16(at, 8), b.v);
  const __m512i w01 = _mm512_mask_permutexvar_epi8(b0, 0x5555555555555555, at, b.v1);
  const __m512i w2 = _mm512_maskz_permutexvar_epi8(0x5555555555555555, at, b.v2);
  const __m512i six = Opaque(_mm512_set1_epi16(0x3F));
  const __m512i low = _mm512_and_si512(w01, six);
  const __m512i cp2 = _mm512_or_si512(
      _mm512_srli_epi16(_mm512_and_si512(w01, Opaque(_mm512_set1_epi16(0x1F00))), 2), low);
  const __m512i cp3 = _mm512_or_si512(
      _mm512_or_si512(
          _mm512_slli_epi16(_mm512_and_si512(w01, Opaque(_mm512_set1_epi16(0x0F00))), 4),
          _mm512_slli_epi16(low, 6)),
      _mm512_and_si512(w2, six));
  const __mmask32 two =
      _mm512_cmpge_epu16_mask(w01, Opaque(_mm512_set1_epi16(static_cast<short>(0xC000))));
  const __mmask32 three =
      _mm512_cmpge_epu16_mask(w01, Opaque(_mm512_set1_epi16(static_cast<short>(0xE000))));
  const __m512i cp = _mm512_mask_mov_epi16(_mm512_srli_epi16(w01, 8), two, cp2);
  return _mm512_mask_mov_epi16(cp, three, cp3);
}

// Word lanes `from` to `from + 15` of `w` zero-extended to dwords.
NOMIKA_SIMD_INLINE __m512i WidenWords(__m512i w, short from) {
  const __m512i pick = _mm512_add_epi16(
      Opaque(_mm512_set_epi16(15, 15, 14, 14, 13, 13, 12, 12, 11, 11, 10, 10, 9, 9, 8, 8, 7, 7, 6,
                              6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0)),
      Opaque(_mm512_set1_epi16(from)));
  return _mm512_maskz_permutexvar_epi16(0x55555555, pick, w);
}

// The codes of 64 from `part` by the low six bits of each lane.
NOMIKA_SIMD_INLINE __m512i RowQuarter(__m512i cp, const uint16_t* part) {
  return _mm512_permutex2var_epi16(_mm512_loadu_si512(part), cp, _mm512_loadu_si512(part + 32));
}

// The codes of the lanes of `cp` whose code point is in the 256 from
// `row`, by word permutes of that part of the table.
NOMIKA_SIMD_INLINE __m512i RowCodes(__m512i cp, const uint16_t* row) {
  const __mmask32 second = _mm512_test_epi16_mask(cp, Opaque(_mm512_set1_epi16(0x40)));
  const __mmask32 upper = _mm512_test_epi16_mask(cp, Opaque(_mm512_set1_epi16(0x80)));
  const __m512i low = _mm512_mask_mov_epi16(RowQuarter(cp, row), second, RowQuarter(cp, row + 64));
  const __m512i high =
      _mm512_mask_mov_epi16(RowQuarter(cp, row + 128), second, RowQuarter(cp, row + 192));
  return _mm512_mask_mov_epi16(low, upper, high);
}

// The codes of the `lanes` of `cp` gathered from the table, packed first so
// that a gather takes sixteen of them.
NOMIKA_SIMD_INLINE __m512i GatheredCodes(__m512i code, __m512i cp, __mmask32 lanes,
                                         const uint16_t* table) {
  const __m512i packed = _mm512_maskz_compress_epi16(lanes, cp);
  const auto count = static_cast<uint32_t>(_mm_popcnt_u32(lanes));
  const __m512i first = WidenWords(packed, 0);
  __m512i g0;
  if (count <= 8) {  // a gather of eight costs less than one of sixteen
    const auto low = reinterpret_cast<__m256i>(__builtin_shufflevector(
        reinterpret_cast<__v8di>(first), reinterpret_cast<__v8di>(first), 0, 1, 2, 3));
    const __m256i g = _mm256_mmask_i32gather_epi32(
        _mm256_setzero_si256(), static_cast<__mmask8>(_bzhi_u32(~0u, count)), low, table, 2);
    g0 = reinterpret_cast<__m512i>(__builtin_shufflevector(
        reinterpret_cast<__v4di>(g), reinterpret_cast<__v4di>(_mm256_setzero_si256()), 0, 1, 2, 3,
        4, 5, 6, 7));
  } else {
    g0 = _mm512_mask_i32gather_epi32(
        _mm512_setzero_si512(), static_cast<__mmask16>(_bzhi_u32(~0u, count)), first, table, 2);
  }
  __m512i g1 = _mm512_setzero_si512();
  if (count > 16) {
    g1 = _mm512_mask_i32gather_epi32(g1, static_cast<__mmask16>(_bzhi_u32(~0u, count - 16)),
                                     WidenWords(packed, 16), table, 2);
  }
  const __m512i evenWords =
      Opaque(_mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30,
                              28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0));
  return _mm512_mask_expand_epi16(code, lanes, _mm512_permutex2var_epi16(g0, evenWords, g1));
}

// The codes of the `multi` lanes of `cp`; the other lanes keep their code
// point. Kana and CJK punctuation (U+3000-30FF) and the full- and half-width
// forms (U+FF00-FFFF) take permutes, the rest (kanji) gathers.
NOMIKA_SIMD_INLINE __m512i Codes(__m512i cp, __mmask32 multi, const uint16_t* table) {
  const __m512i row = _mm512_srli_epi16(cp, 8);
  const __mmask32 kana = _mm512_mask_cmpeq_epi16_mask(multi, row, Opaque(_mm512_set1_epi16(0x30)));
  const __mmask32 forms = _mm512_mask_cmpeq_epi16_mask(multi, row, Opaque(_mm512_set1_epi16(0xFF)));
  const __mmask32 rest = multi & ~(kana | forms);
  __m512i code = cp;
  if (kana != 0) code = _mm512_mask_mov_epi16(code, kana, RowCodes(cp, table + 0x3000));
  if (forms != 0) code = _mm512_mask_mov_epi16(code, forms, RowCodes(cp, table + 0xFF00));
  if (rest != 0) code = GatheredCodes(code, cp, rest, table);
  return code;
}

// Decodes `count` (1-32) characters whose starts are bytes `from` on of
// `at`, storing exactly their output bytes at `out`; returns how many.
NOMIKA_SIMD_INLINE uint32_t PutChars(const Block& b, __m512i at, char from, uint32_t count,
                                     uint8_t* out, const uint16_t* table, Tally& t) {
  const __m512i wide = _mm512_maskz_permutexvar_epi8(
      0x5555555555555555, _mm512_add_epi16(Opaque(_mm512_set1_epi16(from)), WordIndexes()), at);
  const __m512i cp = CodePoints(b, wide);
  const __mmask32 lanes = _bzhi_u32(~0u, count);
  const __mmask32 multi = _mm512_cmpge_epu16_mask(cp, Opaque(_mm512_set1_epi16(0x80))) & lanes;
  __m512i code = Codes(cp, multi, table);
  const __mmask32 none = _mm512_mask_cmpeq_epi16_mask(
      multi, code, Opaque(_mm512_set1_epi16(static_cast<short>(kNoCp932Code))));
  code = _mm512_mask_mov_epi16(code, none,
                               Opaque(_mm512_set1_epi16(static_cast<short>(kCp932Replacement))));
  const __mmask32 kana =
      _mm512_mask_cmplt_epu16_mask(multi, _mm512_sub_epi16(code, Opaque(_mm512_set1_epi16(0xA1))),
                                   Opaque(_mm512_set1_epi16(0xDF - 0xA1 + 1)));
  const __mmask32 pair = _mm512_mask_cmpgt_epu16_mask(lanes, code, Opaque(_mm512_set1_epi16(0xFF)));
  t.replaced += static_cast<uint32_t>(_mm_popcnt_u32(none));
  t.kana += static_cast<uint32_t>(_mm_popcnt_u32(kana));
  // A pair's lead byte first.
  code = _mm512_mask_mov_epi16(code, pair, _mm512_shldi_epi16(code, code, 8));
  const uint64_t bytes = _pdep_u64(lanes, 0x5555555555555555) | _pdep_u64(pair, 0xAAAAAAAAAAAAAAAA);
  const auto n = static_cast<uint32_t>(_mm_popcnt_u64(bytes));
  _mm512_mask_storeu_epi8(out, _bzhi_u64(~uint64_t{0}, n), _mm512_maskz_compress_epi8(bytes, code));
  return n;
}

// The output of one planned block at `out`; returns its length.
NOMIKA_SIMD_INLINE uint32_t PutBlock(const Block& b, const BlockPlan& plan, uint8_t* out,
                                     const uint16_t* table, Tally& t) {
  const auto count = static_cast<uint32_t>(_mm_popcnt_u64(plan.starts));
  if (plan.leads == 0) {  // ASCII only: the bytes as they are
    _mm512_mask_storeu_epi8(out, _bzhi_u64(~uint64_t{0}, count),
                            _mm512_maskz_compress_epi8(plan.starts, b.v));
    return count;
  }
  const __m512i iota = Opaque(_mm512_set_epi8(
      63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
      40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
      17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
  const __m512i at = _mm512_maskz_compress_epi8(plan.starts, iota);
  uint32_t n = PutChars(b, at, 0, count < 32 ? count : 32, out, table, t);
  if (count > 32) n += PutChars(b, at, 32, count - 32, out + n, table, t);
  return n;
}

// The mask of a block's first n bytes.
NOMIKA_SIMD_INLINE uint64_t FirstBytes(size_t n) {
  return n >= kBlock ? ~uint64_t{0} : _bzhi_u64(~uint64_t{0}, static_cast<uint32_t>(n));
}

// The block at `p` (before `end`); nothing at or past `end` is read (it reads as NUL).
NOMIKA_SIMD_INLINE Block LoadBlock(const uint8_t* p, const uint8_t* end) {
  const auto rest = static_cast<size_t>(end - p);
  if (rest >= kBlock + 2) {
    return {_mm512_loadu_si512(p), _mm512_loadu_si512(p + 1), _mm512_loadu_si512(p + 2), kBlock};
  }
  return {_mm512_maskz_loadu_epi8(FirstBytes(rest), p),
          _mm512_maskz_loadu_epi8(FirstBytes(rest - 1), p + 1),
          _mm512_maskz_loadu_epi8(rest > 1 ? FirstBytes(rest - 2) : 0, p + 2),
          rest < kBlock ? static_cast<uint32_t>(rest) : kBlock};
}
}  // namespace

bool HaveAvx512Utf8Decode() {
  static const bool have =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return have;
}

// Whole blocks step on by 64 bytes, so that the next block's loads wait
// for nothing; the last character of one may end in the next.
NOMIKA_SIMD_TARGET void DecodeUtf8BlocksAvx512(DecodeState& s, uint32_t& replaced) {
  const uint16_t* const table = PaddedTable();
  const uint8_t* in = s.in;
  uint8_t* out = s.out;
  Tally t;
  Carry carry;
  uint32_t crLf = 0, lf = 0;
  while (in < s.end) {
    const Block b = LoadBlock(in, s.end);
    const BlockPlan plan = PlanBlock(b, s.keepCrLf, carry);
    out += PutBlock(b, plan, out, table, t);
    in += plan.taken;
    crLf += plan.crLf;
    lf += plan.lf;
    if (plan.taken < kBlock) break;
  }
  s.in = in;
  s.out = out;
  s.lineEnds.crLfCount += crLf;
  s.lineEnds.lfCount += lf;
  s.halfwidthKanaCount += t.kana;
  replaced += t.replaced;
}

#else

bool HaveAvx512Utf8Decode() { return false; }
void DecodeUtf8BlocksAvx512(DecodeState&, uint32_t&) {}

#endif
