#include "codec/encode_avx2.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NOMIKA_AVX2_KERNELS 1
#endif

#ifdef NOMIKA_AVX2_KERNELS

#include <immintrin.h>

#include <array>
#include <cassert>
#include <cstring>

#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/sjis_bytes.h"

// Functions using AVX2 carry the target themselves; the build stays at the
// baseline instruction set. The tuning keeps 32-byte unaligned loads and stores
// whole, which generic tuning would split in two.
#define NOMIKA_AVX2 __attribute__((target("avx2,popcnt")))
// For the small helpers, which must melt into the kernels.
#define NOMIKA_AVX2_INLINE NOMIKA_AVX2 __attribute__((always_inline)) inline

namespace {
using V = __m256i;

constexpr uint8_t kLfByte = 0x0A, kCrByte = 0x0D, kEsc = 0x1B;
constexpr uint8_t kSingleShift2 = 0x8E;
constexpr uint8_t kJisSpaceByte = 0x21;  // both bytes of the full-width space 0x2121
constexpr uint8_t kEucHighBit = 0x80;
constexpr uint8_t kVoicedMark = 0xDE, kSemiVoicedMark = 0xDF;
constexpr uint8_t kKanaU = 0xB3;  // ｳ, which with a voiced mark becomes ヴ
constexpr int kBlockBytes = 64;

// ESC ( B, ESC ( I, ESC $ B as little-endian words, indexed by JisMode.
constexpr uint32_t kDesignations[3] = {0x42281B, 0x49281B, 0x42241B};
constexpr uint32_t kDesignationBytes = 3;

// Shuffle controls that pack the bytes selected by an 8-bit mask to the front,
// for the low and the high 8 bytes of a 16-byte vector.
constexpr std::array<uint64_t, 256> MakePackControls(uint8_t first) {
  std::array<uint64_t, 256> t{};
  for (int m = 0; m < 256; ++m) {
    int k = 0;
    for (int i = 0; i < 8; ++i) {
      if (m >> i & 1) t[m] |= uint64_t(first + i) << (8 * k++);
    }
  }
  return t;
}
constexpr std::array<uint64_t, 256> kPackLow = MakePackControls(0);
constexpr std::array<uint64_t, 256> kPackHigh = MakePackControls(8);

// Bit i of a byte to bit 2i: per-position flags to per-output-byte flags.
constexpr std::array<uint16_t, 256> MakeSpread() {
  std::array<uint16_t, 256> t{};
  for (int m = 0; m < 256; ++m) {
    for (int i = 0; i < 8; ++i) {
      if (m >> i & 1) t[m] = static_cast<uint16_t>(t[m] | 1u << (2 * i));
    }
  }
  return t;
}
constexpr std::array<uint16_t, 256> kSpread = MakeSpread();

// The full-width forms of the half-width katakana, indexed by byte - 0xA0 in
// four rows of 16 for byte shuffles.
struct KanaRows {
  alignas(16) uint8_t sjisHigh[64];
  alignas(16) uint8_t sjisLow[64];
  alignas(16) uint8_t jisHigh[64];
  alignas(16) uint8_t jisLow[64];
};
constexpr uint8_t kKanaRowBase = 0xA0;

KanaRows MakeKanaRows() {
  KanaRows rows{};
  for (int b = 0xA1; b <= 0xDF; ++b) {
    const uint16_t sjis = FullwidthOfKana(static_cast<uint8_t>(b));
    const uint16_t jis = ShiftJisToJis(sjis);
    const int i = b - kKanaRowBase;
    rows.sjisHigh[i] = static_cast<uint8_t>(sjis >> 8);
    rows.sjisLow[i] = static_cast<uint8_t>(sjis);
    rows.jisHigh[i] = static_cast<uint8_t>(jis >> 8);
    rows.jisLow[i] = static_cast<uint8_t>(jis);
  }
  return rows;
}

const KanaRows& Kana() {
  static const KanaRows rows = MakeKanaRows();
  return rows;
}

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
NOMIKA_AVX2_INLINE V Or(V a, V b) { return _mm256_or_si256(a, b); }
NOMIKA_AVX2_INLINE V And(V a, V b) { return _mm256_and_si256(a, b); }
NOMIKA_AVX2_INLINE V Blend(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }
NOMIKA_AVX2_INLINE V Equal(V x, uint8_t b) { return _mm256_cmpeq_epi8(x, Set(b)); }
NOMIKA_AVX2_INLINE V AtLeast(V x, uint8_t b) { return _mm256_cmpeq_epi8(_mm256_max_epu8(x, Set(b)), x); }
NOMIKA_AVX2_INLINE V AtMost(V x, uint8_t b) { return _mm256_cmpeq_epi8(_mm256_min_epu8(x, Set(b)), x); }
NOMIKA_AVX2_INLINE V InRange(V x, uint8_t lo, uint8_t hi) {
  return AtMost(_mm256_sub_epi8(x, Set(lo)), static_cast<uint8_t>(hi - lo));
}
NOMIKA_AVX2_INLINE uint32_t Bits(V mask) { return static_cast<uint32_t>(_mm256_movemask_epi8(mask)); }
// The inverse of Bits: lane i all ones when bit i is set.
NOMIKA_AVX2_INLINE V BytesOf(uint32_t bits) {
  const V spread = _mm256_shuffle_epi8(
      _mm256_set1_epi32(static_cast<int>(bits)),
      _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                       3, 3, 3, 3, 3, 3, 3));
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

// A half-width kana merging with the sound mark after it.
struct MarkMerge {
  V voiced, semiVoiced, vu;
};
NOMIKA_AVX2_INLINE MarkMerge MergesWithNext(V x, V next) {
  const V voicedNext = Equal(next, kVoicedMark);
  const V semiRow = InRange(x, 0xCA, 0xCE);
  return {And(voicedNext, Or(InRange(x, 0xB6, 0xC4), semiRow)),
          And(Equal(next, kSemiVoicedMark), semiRow), And(voicedNext, Equal(x, kKanaU))};
}

NOMIKA_AVX2_INLINE V KanaRow(const uint8_t* table, int row) {
  return _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(table + 16 * row)));
}
// table[x - 0xA0] for kana bytes x.
NOMIKA_AVX2_INLINE V LookupKana(V x, const uint8_t* table) {
  const V column = And(x, Set(0x0F));
  V r = Blend(AtLeast(x, 0xB0), _mm256_shuffle_epi8(KanaRow(table, 1), column),
              _mm256_shuffle_epi8(KanaRow(table, 0), column));
  r = Blend(AtLeast(x, 0xC0), _mm256_shuffle_epi8(KanaRow(table, 2), column), r);
  return Blend(AtLeast(x, 0xD0), _mm256_shuffle_epi8(KanaRow(table, 3), column), r);
}

// Writes the bytes of `candidates` selected by the 16-bit mask, in order.
NOMIKA_AVX2_INLINE uint8_t* Pack(__m128i candidates, uint32_t mask, uint8_t* out) {
  const uint32_t low = mask & 0xFF, high = mask >> 8 & 0xFF;
  const __m128i control = _mm_set_epi64x(static_cast<int64_t>(kPackHigh.data()[high]),
                                         static_cast<int64_t>(kPackLow.data()[low]));
  const __m128i packed = _mm_shuffle_epi8(candidates, control);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  out += __builtin_popcount(low);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(packed, packed));
  return out + __builtin_popcount(high);
}

// What a 64-byte block emits: per position its first byte and maybe a second,
// and the designations in front of characters.
struct BlockPlan {
  uint64_t first;        // positions that write their first byte
  uint64_t second;       // positions that also write their second byte
  uint64_t designation;  // positions preceded by a designation (JIS)
  uint64_t kanjiMode;    // positions in kanji mode (JIS)
  uint64_t kanaMode;     // positions in katakana mode (JIS)
};

// Packs 8 positions (their interleaved first and second bytes) starting at
// block position `base`.
NOMIKA_AVX2_INLINE uint8_t* PackGroup(__m128i candidates, const BlockPlan& plan, int base,
                                      uint8_t* out) {
  const uint32_t mask =
      kSpread.data()[plan.first >> base & 0xFF] | kSpread.data()[plan.second >> base & 0xFF] << 1;
  return Pack(candidates, mask, out);
}

// Emits the first and second bytes of 32 positions starting at block position
// `base`.
NOMIKA_AVX2_INLINE uint8_t* EmitHalf(V first, V second, const BlockPlan& plan, int base,
                                     uint8_t* out) {
  if (uint32_t(plan.first >> base) == ~0u && uint32_t(plan.second >> base) == 0) {
    _mm256_storeu_si256(reinterpret_cast<V*>(out), first);
    return out + 32;
  }
  const V low = _mm256_unpacklo_epi8(first, second), high = _mm256_unpackhi_epi8(first, second);
  out = PackGroup(_mm256_castsi256_si128(low), plan, base, out);
  out = PackGroup(_mm256_castsi256_si128(high), plan, base + 8, out);
  out = PackGroup(_mm256_extracti128_si256(low, 1), plan, base + 16, out);
  return PackGroup(_mm256_extracti128_si256(high, 1), plan, base + 24, out);
}

// A block's output before its designations: at most two bytes per position.
// Segments between designations are copied 64 bytes at a time.
constexpr int kStagedCopy = 64;
struct alignas(32) StagedBlock {
  uint8_t bytes[2 * kBlockBytes + kStagedCopy];
};

NOMIKA_AVX2_INLINE uint8_t* CopyStaged(const uint8_t* from, const uint8_t* to, uint8_t* out) {
  _mm256_storeu_si256(reinterpret_cast<V*>(out), Load(from));
  _mm256_storeu_si256(reinterpret_cast<V*>(out + 32), Load(from + 32));
  if (to - from > kStagedCopy) {
    _mm256_storeu_si256(reinterpret_cast<V*>(out + 64), Load(from + 64));
    _mm256_storeu_si256(reinterpret_cast<V*>(out + 96), Load(from + 96));
  }
  return out + (to - from);
}

// Copies a staged block to `out` with the designations put in front of their
// characters. One loop per block rather than per group keeps branches few.
NOMIKA_AVX2_INLINE uint8_t* InsertDesignations(const StagedBlock& staged, const uint8_t* stagedEnd,
                                               const BlockPlan& plan, uint8_t* out) {
  // By (kanji mode, katakana mode) of the designated position.
  static constexpr uint32_t kByMode[4] = {kDesignations[0], kDesignations[1], kDesignations[2],
                                          kDesignations[2]};
  const uint8_t* from = staged.bytes;
  for (uint64_t d = plan.designation; d != 0; d &= d - 1) {
    const int k = __builtin_ctzll(d);
    const uint64_t before = (uint64_t{1} << k) - 1;
    const uint8_t* const at = staged.bytes + __builtin_popcountll(plan.first & before) +
                              __builtin_popcountll(plan.second & before);
    out = CopyStaged(from, at, out);
    from = at;
    const uint32_t word = kByMode[(plan.kanjiMode >> k & 1) * 2 + (plan.kanaMode >> k & 1)];
    std::memcpy(out, &word, sizeof word);
    out += kDesignationBytes;
  }
  return CopyStaged(from, stagedEnd, out);
}

template <int kKind, bool kWiden, bool kKeepStrays>
NOMIKA_AVX2 const uint8_t* EncodeBlocks(const uint8_t* p, const uint8_t* end, size_t maxBlocks,
                                        int lineEnd, uint8_t*& outRef, JisMode& modeRef) {
  constexpr bool kTranslatePairs = kKind != kShiftJis;
  constexpr bool kJisKind = kKind == kJis;
  constexpr uint8_t kPairHighBit = kKind == kEucJp ? kEucHighBit : 0;
  const bool translateLf = lineEnd == kLineEndCrLf || lineEnd == kLineEndCr;
  const bool crLf = lineEnd == kLineEndCrLf;
  const KanaRows& kana = Kana();
  uint8_t* out = outRef;
  JisMode mode = modeRef;
  for (; maxBlocks != 0 && static_cast<size_t>(end - p) >= kEncodeBlockReach; --maxBlocks) {
    V x[2], next[2];
    uint64_t lead = 0, kanaClass = 0, high = 0, lf = 0, esc = 0, merge = 0, validPair = 0;
    for (int h = 0; h < 2; ++h) {
      x[h] = Load(p + 32 * h);
      next[h] = Load(p + 32 * h + 1);
      const int shift = 32 * h;
      lead |= uint64_t{Bits(LeadClass(x[h]))} << shift;
      const uint32_t kanaHalf = Bits(InRange(x[h], 0xA1, 0xDF));
      kanaClass |= uint64_t{kanaHalf} << shift;
      high |= uint64_t{Bits(x[h])} << shift;
      if (translateLf) lf |= uint64_t{Bits(Equal(x[h], kLfByte))} << shift;
      if (kJisKind) esc |= uint64_t{Bits(Equal(x[h], kEsc))} << shift;
      if (kTranslatePairs) {
        validPair |= uint64_t{Bits(And(AtMost(x[h], 0xEF), TrailClass(next[h])))} << shift;
      }
      if (kWiden && kanaHalf != 0) {
        const MarkMerge m = MergesWithNext(x[h], next[h]);
        merge |= uint64_t{Bits(Or(Or(m.voiced, m.semiVoiced), m.vu))} << shift;
      }
    }
    const uint64_t trail = TrailBytes(lead);
    const uint64_t leadStart = lead & ~trail, kanaStart = kanaClass & ~trail;
    const uint64_t single = ~(lead | kanaClass | trail);
    const uint64_t merged = (merge & kanaStart) << 1;
    // A lead byte (or a kana that may merge) at the last position waits for the
    // next block, so that every block starts at a character boundary.
    const bool holdLast = ((leadStart | (kWiden ? kanaStart & ~merged : 0)) >> 63) != 0;
    const uint64_t live = holdLast ? ~uint64_t{0} >> 1 : ~uint64_t{0};
    // A line feed after a lead byte is part of the pair, except for Shift_JIS,
    // whose pairs pass through the line-end translation as they are.
    if (kTranslatePairs) lf &= ~trail;
    lf &= live;
    BlockPlan plan{};
    plan.first = live & ~merged;
    plan.second = (((kWiden || kKind == kEucJp) ? kanaStart : 0) | (crLf ? lf : 0)) & plan.first;
    const uint64_t stray = kKeepStrays ? 0 : single & (high | esc);
    const uint64_t badPair = leadStart & ~validPair;
    if (kJisKind) {
      plan.kanjiMode = lead | trail | (kWiden ? kanaStart : 0);
      plan.kanaMode = kWiden ? 0 : kanaStart;
      const uint64_t before = plan.kanjiMode << 1 | (mode == JisMode::kKanji);
      const uint64_t beforeKana = plan.kanaMode << 1 | (mode == JisMode::kKatakana);
      plan.designation =
          ((plan.kanjiMode ^ before) | (plan.kanaMode ^ beforeKana)) & plan.first & ~trail;
      const int last = holdLast ? kBlockBytes - 2 : kBlockBytes - 1;
      mode = plan.kanjiMode >> last & 1  ? JisMode::kKanji
             : plan.kanaMode >> last & 1 ? JisMode::kKatakana
                                         : JisMode::kAscii;
    }
    StagedBlock staged;
    uint8_t* staging = kJisKind ? staged.bytes : out;
    for (int h = 0; h < 2; ++h) {
      const int shift = 32 * h;
      V first = x[h], second = Set(kLfByte);
      if (kTranslatePairs) {
        const uint32_t pairs = uint32_t((lead | trail) >> shift);
        if (pairs != 0) {
          V pair = Blend(BytesOf(uint32_t(trail >> shift)), JisSecond(x[h]),
                         JisFirst(x[h], next[h]));
          const uint32_t bad = uint32_t((badPair | badPair << 1) >> shift);
          if (bad != 0) pair = Blend(BytesOf(bad), Set(kJisSpaceByte), pair);
          first = Blend(BytesOf(pairs), Or(pair, Set(kPairHighBit)), first);
        }
      }
      if (const uint32_t s = uint32_t(stray >> shift); s != 0) {
        first = _mm256_andnot_si256(BytesOf(s), first);
      }
      // Line ends and kana come every few dozen bytes: blending unconditionally
      // costs less than mispredicted branches.
      if (translateLf) first = Blend(BytesOf(uint32_t(lf >> shift)), Set(kCrByte), first);
      if (const uint32_t k = uint32_t(kanaStart >> shift); !kWiden || k != 0) {
        const V kanaLanes = BytesOf(k);
        if (kWiden) {
          const MarkMerge m = MergesWithNext(x[h], next[h]);
          constexpr bool kSjis = kKind == kShiftJis;
          const uint8_t vuStep = kSjis ? 0x8394 - 0x8345 : 0x2574 - 0x2526;  // ウ -> ヴ
          const V step = Or(Or(And(m.voiced, Set(1)), And(m.semiVoiced, Set(2))),
                            And(m.vu, Set(vuStep)));
          const V hi = LookupKana(x[h], kSjis ? kana.sjisHigh : kana.jisHigh);
          const V lo = _mm256_add_epi8(LookupKana(x[h], kSjis ? kana.sjisLow : kana.jisLow), step);
          first = Blend(kanaLanes, Or(hi, Set(kPairHighBit)), first);
          second = Blend(kanaLanes, Or(lo, Set(kPairHighBit)), second);
        } else if (kKind == kEucJp) {
          first = Blend(kanaLanes, Set(kSingleShift2), first);
          second = Blend(kanaLanes, x[h], second);
        } else if (kJisKind) {
          first = Blend(kanaLanes, And(x[h], Set(0x7F)), first);
        }
      }
      staging = EmitHalf(first, second, plan, shift, staging);
    }
    if (kJisKind) out = InsertDesignations(staged, staging, plan, out);
    else out = staging;
    p += holdLast ? kBlockBytes - 1 : kBlockBytes;
  }
  outRef = out;
  modeRef = mode;
  return p;
}
}  // namespace

bool HaveAvx2Encoders() {
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return have;
}

const uint8_t* EncodeBlocksAvx2(int kind, int lineEnd, bool widenKana, const uint8_t* p,
                                const uint8_t* end, size_t maxBlocks, uint8_t*& out,
                                JisMode& mode) {
  assert(HaveAvx2Encoders());
  switch (kind) {
    case kJis:
      return widenKana ? EncodeBlocks<kJis, true, false>(p, end, maxBlocks, lineEnd, out, mode)
                       : EncodeBlocks<kJis, false, false>(p, end, maxBlocks, lineEnd, out, mode);
    case kEucJp:
      return widenKana
                 ? EncodeBlocks<kEucJp, true, false>(p, end, maxBlocks, lineEnd, out, mode)
                 : EncodeBlocks<kEucJp, false, false>(p, end, maxBlocks, lineEnd, out, mode);
    default:
      return widenKana
                 ? EncodeBlocks<kShiftJis, true, false>(p, end, maxBlocks, lineEnd, out, mode)
                 : EncodeBlocks<kShiftJis, false, false>(p, end, maxBlocks, lineEnd, out, mode);
  }
}

const uint8_t* WidenKanaBlocksAvx2(const uint8_t* p, const uint8_t* end, uint8_t*& out) {
  assert(HaveAvx2Encoders());
  constexpr size_t kMargin = 16;
  if (static_cast<size_t>(end - p) < kMargin) return p;
  JisMode unused = JisMode::kAscii;
  return EncodeBlocks<kShiftJis, true, true>(p, end - kMargin, SIZE_MAX, kLineEndLf, out,
                                             unused);
}

#else  // no AVX2 kernels on this platform

bool HaveAvx2Encoders() { return false; }

const uint8_t* EncodeBlocksAvx2(int, int, bool, const uint8_t* p, const uint8_t*, size_t,
                                uint8_t*&, JisMode&) {
  return p;
}

const uint8_t* WidenKanaBlocksAvx2(const uint8_t* p, const uint8_t*, uint8_t*&) { return p; }

#endif
