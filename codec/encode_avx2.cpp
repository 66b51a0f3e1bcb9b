#include "codec/encode_avx2.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NOMIKA_AVX2_KERNELS 1
#endif

#ifdef NOMIKA_AVX2_KERNELS

#include <cassert>
#include <cstring>

#include "codec/encode_avx2_ops.h"
#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/sjis_bytes.h"

namespace {
using namespace encode_avx2;

constexpr uint8_t kLfByte = 0x0A, kCrByte = 0x0D, kEsc = 0x1B;
constexpr uint8_t kSingleShift2 = 0x8E;
constexpr uint8_t kJisSpaceByte = 0x21;  // both bytes of the full-width space 0x2121
constexpr uint8_t kEucHighBit = 0x80;
constexpr int kBlockBytes = 64, kHalfBytes = 32;

// ESC ( B, ESC ( I, ESC $ B, ESC $ B as little-endian words, indexed by
// katakana mode + 2 * kanji mode.
constexpr uint64_t kDesignations[4] = {0x42281B, 0x49281B, 0x42241B, 0x42241B};
constexpr int kDesignationBytes = 3;

// The full-width forms of the half-width katakana, indexed by byte - 0xA0 in
// four rows of 16 for byte shuffles.
struct KanaRows {
  alignas(16) uint8_t sjisHigh[64];
  alignas(16) uint8_t sjisLow[64];
  alignas(16) uint8_t jisHigh[64];
  alignas(16) uint8_t jisLow[64];
};

const KanaRows& Kana() {
  static const KanaRows rows = [] {
    constexpr uint8_t kRowBase = 0xA0;
    KanaRows r{};
    for (int b = 0xA1; b <= 0xDF; ++b) {
      const uint16_t sjis = FullwidthOfKana(static_cast<uint8_t>(b));
      const uint16_t jis = ShiftJisToJis(sjis);
      r.sjisHigh[b - kRowBase] = static_cast<uint8_t>(sjis >> 8);
      r.sjisLow[b - kRowBase] = static_cast<uint8_t>(sjis);
      r.jisHigh[b - kRowBase] = static_cast<uint8_t>(jis >> 8);
      r.jisLow[b - kRowBase] = static_cast<uint8_t>(jis);
    }
    return r;
  }();
  return rows;
}

// The bytes of one block and what each position holds, one bit per position.
struct BlockClasses {
  V x[2], next[2];               // the block and the block one byte on
  V step[2];                     // growth of a widened kana's low byte by its sound mark
  uint64_t lead;                 // lead-class bytes, leads and trails alike
  uint64_t trail;                // trail bytes of pairs
  uint64_t leadStart;            // first bytes of pairs
  uint64_t kanaStart;            // half-width kana characters (sound marks included)
  uint64_t lf;                   // line feeds that the line-end translation sees
  uint64_t stray;                // single bytes written as 0x00
  uint64_t badPair;              // pairs without a JIS code
  uint64_t mergeSource, merged;  // kana taking the sound mark after them; the marks
  int live;                      // positions this block encodes: 64, or 63 if the last waits
  uint64_t liveBits;
};

template <int kKind, bool kWiden, bool kKeepStrays>
NOMIKA_AVX2_INLINE void Classify(const uint8_t* p, int lineEnd, BlockClasses& c) {
  constexpr bool kTranslatePairs = kKind != kShiftJis;
  uint64_t kanaClass = 0, high = 0, esc = 0, validPair = 0, merge = 0;
  c.lead = c.lf = 0;
  for (int h = 0; h < 2; ++h) {
    const int shift = kHalfBytes * h;
    const V x = c.x[h] = Load(p + shift);
    const V next = c.next[h] = Load(p + shift + 1);
    c.lead |= uint64_t{Bits(LeadClass(x))} << shift;
    kanaClass |= uint64_t{Bits(InRange(x, 0xA1, 0xDF))} << shift;
    high |= uint64_t{Bits(x)} << shift;
    if (lineEnd != kLineEndLf) c.lf |= uint64_t{Bits(Equal(x, kLfByte))} << shift;
    if (kKind == kJis) esc |= uint64_t{Bits(Equal(x, kEsc))} << shift;
    if (kTranslatePairs) {
      validPair |= uint64_t{Bits(And(AtMost(x, 0xEF), TrailClass(next)))} << shift;
    }
  }
  c.trail = TrailBytes(c.lead);
  c.leadStart = c.lead & ~c.trail;
  c.kanaStart = kanaClass & ~c.trail;
  for (int h = 0; h < 2; ++h) {
    const int shift = kHalfBytes * h;
    c.step[h] = _mm256_setzero_si256();
    if (kWiden && uint32_t(c.kanaStart >> shift) != 0) {
      c.step[h] = MergeStep<kKind == kShiftJis>(c.x[h], c.next[h]);
      merge |= uint64_t{~Bits(_mm256_cmpeq_epi8(c.step[h], _mm256_setzero_si256()))} << shift;
    }
  }
  c.mergeSource = merge & c.kanaStart;
  c.merged = c.mergeSource << 1;
  // A lead byte (or a kana that may merge) at the last position waits for the
  // next block, so that every block starts at a character boundary.
  const bool holdLast = ((c.leadStart | (kWiden ? c.kanaStart & ~c.merged : 0)) >> 63) != 0;
  c.live = holdLast ? kBlockBytes - 1 : kBlockBytes;
  c.liveBits = holdLast ? ~uint64_t{0} >> 1 : ~uint64_t{0};
  // A line feed after a lead byte is part of the pair, except for Shift_JIS,
  // whose pairs pass through the line-end translation as they are.
  if (kTranslatePairs) c.lf &= ~c.trail;
  c.stray = kKeepStrays ? 0 : ~(c.lead | kanaClass | c.trail) & (high | esc);
  c.badPair = c.leadStart & ~validPair;
}

// Where a block's staged bytes get company: a designation, a CR before an LF,
// or a run of kana that write two bytes each.
struct BlockEvents {
  uint64_t at;                       // positions with something before or instead of them
  uint64_t pairKana;                 // kana written from StagedBlock::kanaPairs
  uint64_t designation;              // JIS
  uint64_t kanjiMode, katakanaMode;  // JIS
};

template <int kKind, bool kWiden>
NOMIKA_AVX2_INLINE BlockEvents PlanEvents(const BlockClasses& c, bool crLf, JisMode& mode) {
  BlockEvents e{};
  // A kana merging with its sound mark writes its first byte at its own
  // position and its second at the mark's; other two-byte kana go in runs.
  if (kWiden || kKind == kEucJp) e.pairKana = c.kanaStart & ~c.merged & ~c.mergeSource & c.liveBits;
  e.at = (crLf ? c.lf : 0) | (e.pairKana & ~(e.pairKana << 1));
  if (kKind == kJis) {
    e.kanjiMode = c.lead | c.trail | (kWiden ? c.kanaStart : 0);
    e.katakanaMode = kWiden ? 0 : c.kanaStart;
    const uint64_t kanjiBefore = e.kanjiMode << 1 | (mode == JisMode::kKanji);
    const uint64_t katakanaBefore = e.katakanaMode << 1 | (mode == JisMode::kKatakana);
    e.designation = ((e.kanjiMode ^ kanjiBefore) | (e.katakanaMode ^ katakanaBefore)) & ~c.trail &
                    ~c.merged & c.liveBits;
    e.at |= e.designation;
    const int last = c.live - 1;
    mode = e.kanjiMode >> last & 1      ? JisMode::kKanji
           : e.katakanaMode >> last & 1 ? JisMode::kKatakana
                                        : JisMode::kAscii;
  }
  return e;
}

// One output byte per position, and the two bytes of each kana that writes
// two; read 64 bytes at a time, past what was stored.
struct alignas(32) StagedBlock {
  uint8_t main[2 * kBlockBytes];
  uint8_t kanaPairs[4 * kBlockBytes];  // [2i], [2i + 1]: the bytes of kana i
};

template <int kKind, bool kWiden>
NOMIKA_AVX2_INLINE void Stage(const BlockClasses& c, int lineEnd, StagedBlock& staged) {
  constexpr uint8_t kPairHighBit = kKind == kEucJp ? kEucHighBit : 0;
  const KanaRows& kana = Kana();
  V seconds[2];
  for (int h = 0; h < 2; ++h) {
    const int shift = kHalfBytes * h;
    const V x = c.x[h];
    V main = x;
    if (const uint32_t pairs = uint32_t((c.lead | c.trail) >> shift); kKind != kShiftJis && pairs) {
      V pair = Blend(BytesOf(uint32_t(c.trail >> shift)), JisSecond(x), JisFirst(x, c.next[h]));
      const uint32_t bad = uint32_t((c.badPair | c.badPair << 1) >> shift);
      if (bad != 0) pair = Blend(BytesOf(bad), Set(kJisSpaceByte), pair);
      main = Blend(BytesOf(pairs), Or(pair, Set(kPairHighBit)), main);
    }
    if (const uint32_t s = uint32_t(c.stray >> shift); s != 0) {
      main = _mm256_andnot_si256(BytesOf(s), main);
    }
    if (lineEnd == kLineEndCr) main = Blend(BytesOf(uint32_t(c.lf >> shift)), Set(kCrByte), main);
    const uint32_t k = uint32_t(c.kanaStart >> shift);
    if (kKind == kJis && !kWiden) main = Blend(BytesOf(k), And(x, Set(0x7F)), main);
    seconds[h] = _mm256_setzero_si256();
    if ((kWiden || kKind == kEucJp) && k != 0) {
      V first = Set(kSingleShift2);
      seconds[h] = x;
      if (kWiden) {
        const bool sjis = kKind == kShiftJis;
        first = Or(LookupKana(x, sjis ? kana.sjisHigh : kana.jisHigh), Set(kPairHighBit));
        seconds[h] =
            Or(_mm256_add_epi8(LookupKana(x, sjis ? kana.sjisLow : kana.jisLow), c.step[h]),
               Set(kPairHighBit));
        main = Blend(BytesOf(k), first, main);
      }
      const V lo = _mm256_unpacklo_epi8(first, seconds[h]);
      const V hi = _mm256_unpackhi_epi8(first, seconds[h]);
      Store(staged.kanaPairs + 2 * shift, _mm256_permute2x128_si256(lo, hi, 0x20));
      Store(staged.kanaPairs + 2 * shift + kHalfBytes, _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    Store(staged.main + shift, main);
  }
  if (kWiden && c.merged != 0) {
    // A merged sound mark writes the second byte of its kana.
    for (int h = 0; h < 2; ++h) {
      const int shift = kHalfBytes * h;
      const V before = ShiftUpOne(seconds[h], h == 0 ? _mm256_setzero_si256() : seconds[0]);
      const V main = Load(staged.main + shift);
      Store(staged.main + shift, Blend(BytesOf(uint32_t(c.merged >> shift)), before, main));
    }
  }
}

NOMIKA_AVX2_INLINE uint8_t* Copy64(const uint8_t* from, size_t count, uint8_t* out) {
  Store(out, Load(from));
  Store(out + kHalfBytes, Load(from + kHalfBytes));
  return out + count;
}

// The staged bytes with the events' bytes between them. Every copy and store
// has a fixed size, so no branch depends on how long a segment is.
template <int kKind, bool kWiden>
NOMIKA_AVX2_INLINE uint8_t* WriteBlock(const StagedBlock& staged, const BlockClasses& c,
                                       const BlockEvents& e, bool crLf, uint8_t* out) {
  const uint8_t* from = staged.main;
  for (uint64_t rest = e.at; rest != 0; rest &= rest - 1) {
    const int k = __builtin_ctzll(rest);
    out = Copy64(from, staged.main + k - from, out);
    from = staged.main + k;
    uint64_t word = 0;
    int length = 0;
    if (kKind == kJis) {
      const uint64_t d = e.designation >> k & 1;
      word = kDesignations[(e.katakanaMode >> k & 1) + 2 * (e.kanjiMode >> k & 1)] & (0 - d);
      length = kDesignationBytes * static_cast<int>(d);
    }
    if (crLf) {
      const uint64_t cr = c.lf >> k & 1;
      word |= (uint64_t{kCrByte} << 8 * length) & (0 - cr);
      length += static_cast<int>(cr);
    }
    std::memcpy(out, &word, sizeof word);
    out += length;
    if (kWiden || kKind == kEucJp) {
      const int run = static_cast<int>(_tzcnt_u64(~(e.pairKana >> k)));  // 64 for a whole block
      const uint8_t* const pairs = staged.kanaPairs + 2 * k;
      Copy64(pairs, 0, out);
      if (run > kHalfBytes) Copy64(pairs + kBlockBytes, 0, out + kBlockBytes);
      out += 2 * run;
      from += run;
    }
  }
  assert(from <= staged.main + c.live);
  return Copy64(from, staged.main + c.live - from, out);
}

template <int kKind, bool kWiden, bool kKeepStrays>
NOMIKA_AVX2 const uint8_t* EncodeBlocks(const uint8_t* p, const uint8_t* end, size_t maxBlocks,
                                        int lineEnd, uint8_t*& out, JisMode& mode) {
  const bool crLf = lineEnd == kLineEndCrLf;
  StagedBlock staged;
  BlockClasses c;
  for (; maxBlocks != 0 && static_cast<size_t>(end - p) >= kEncodeBlockReach; --maxBlocks) {
    Classify<kKind, kWiden, kKeepStrays>(p, lineEnd, c);
    const BlockEvents e = PlanEvents<kKind, kWiden>(c, crLf, mode);
    Stage<kKind, kWiden>(c, lineEnd, staged);
    out = WriteBlock<kKind, kWiden>(staged, c, e, crLf, out);
    p += c.live;
  }
  return p;
}

int NormalLineEnd(int lineEnd) {
  return lineEnd == kLineEndCrLf || lineEnd == kLineEndCr ? lineEnd : kLineEndLf;
}
}  // namespace

bool HaveAvx2Encoders() {
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                           __builtin_cpu_supports("bmi2");
  return have;
}

const uint8_t* EncodeBlocksAvx2(int kind, int lineEnd, bool widenKana, const uint8_t* p,
                                const uint8_t* end, size_t maxBlocks, uint8_t*& out,
                                JisMode& mode) {
  assert(HaveAvx2Encoders());
  const int le = NormalLineEnd(lineEnd);
  switch (kind) {
    case kJis:
      return widenKana ? EncodeBlocks<kJis, true, false>(p, end, maxBlocks, le, out, mode)
                       : EncodeBlocks<kJis, false, false>(p, end, maxBlocks, le, out, mode);
    case kEucJp:
      return widenKana ? EncodeBlocks<kEucJp, true, false>(p, end, maxBlocks, le, out, mode)
                       : EncodeBlocks<kEucJp, false, false>(p, end, maxBlocks, le, out, mode);
    default:
      return widenKana ? EncodeBlocks<kShiftJis, true, false>(p, end, maxBlocks, le, out, mode)
                       : EncodeBlocks<kShiftJis, false, false>(p, end, maxBlocks, le, out, mode);
  }
}

const uint8_t* WidenKanaBlocksAvx2(const uint8_t* p, const uint8_t* end, uint8_t*& out) {
  assert(HaveAvx2Encoders());
  if (static_cast<size_t>(end - p) < kWidenKanaMargin) return p;
  JisMode unused = JisMode::kAscii;
  return EncodeBlocks<kShiftJis, true, true>(p, end - kWidenKanaMargin, SIZE_MAX, kLineEndLf, out,
                                             unused);
}

#else  // no AVX2 kernels on this platform

bool HaveAvx2Encoders() { return false; }

const uint8_t* EncodeBlocksAvx2(int, int, bool, const uint8_t* p, const uint8_t*, size_t, uint8_t*&,
                                JisMode&) {
  return p;
}

const uint8_t* WidenKanaBlocksAvx2(const uint8_t* p, const uint8_t*, uint8_t*&) { return p; }

#endif
