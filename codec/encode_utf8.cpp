#include "codec/encode_utf8.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cstring>
#include <memory>

#include "codec/cp932_table.h"
#include "codec/encode_output.h"
#include "codec/encode_utf8_spans.h"
#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"

// The baseline build of the span kernel: SSE2 on x86-64, plain code elsewhere.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define NOMIKA_SPAN_TARGET
#include "codec/utf8_span_kernel.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;
std::atomic<bool> g_baselineSpans{false};
// Most bytes one character gives: three (CR LF two).
constexpr uint32_t kMaxPerChar = 3;

// UTF-8 bytes in the low three bytes (first lowest), the count in the top one.
uint32_t PackUtf8(char32_t u) {
  if (u < 0x80) return 1u << 24 | u;
  if (u < 0x800) return 2u << 24 | (0x80 | (u & 0x3F)) << 8 | (0xC0 | u >> 6);
  return 3u << 24 | (0x80 | (u & 0x3F)) << 16 | (0x80 | ((u >> 6) & 0x3F)) << 8 | (0xE0 | u >> 12);
}

// The UTF-8 of every character, packed as PackUtf8 does: the pairs by lead
// row and trail (row 0, any byte that is no lead, is all zero; so is an
// invalid trail), the single bytes for each line-end style (LF as CR LF, LF
// or CR; a lead byte alone gives U+30FB), and which lead bytes start a pair.
struct Tables {
  std::array<uint32_t, (kCp932LeadCount + 1) * 256> pairs;
  std::array<std::array<uint32_t, 256>, 3> singles;  // by line end
  std::array<uint8_t, 256> leadRow;                  // lead index + 1, 0 for any other byte
};

std::unique_ptr<Tables> MakeTables() {
  auto t = std::make_unique<Tables>();
  t->pairs.fill(0);
  for (unsigned b = 0; b < 256; ++b) {
    const auto first = static_cast<uint8_t>(b);
    for (auto& singles : t->singles) singles[b] = PackUtf8(Cp932SingleByteToUnicode(first));
    t->leadRow[b] = IsLeadByte(first) ? static_cast<uint8_t>(Cp932LeadIndex(first) + 1) : 0;
    if (!IsLeadByte(first)) continue;
    for (unsigned next = 0; next < 256; ++next) {
      const auto second = static_cast<uint8_t>(next);
      t->pairs[t->leadRow[b] * 256u + next] =
          IsTrailByte(second) ? PackUtf8(Cp932PairToUnicode(first, second)) : 0;
    }
  }
  t->singles[kLineEndCrLf][kLf] = 2u << 24 | kLf << 8 | kCr;
  t->singles[kLineEndLf][kLf] = 1u << 24 | kLf;
  t->singles[kLineEndCr][kLf] = 1u << 24 | kCr;
  return t;
}

const Tables& GetTables() {
  static const std::unique_ptr<Tables> tables = MakeTables();
  return *tables;
}

// Every character by its two bytes, next byte high, for one line-end style:
// the pair when they form one, else the first byte alone. A quarter megabyte,
// so made only for the styles in use.
using CharTable = std::array<uint32_t, 65536>;

std::unique_ptr<CharTable> MakeCharTable(const Tables& t, int lineEnd) {
  auto chars = std::make_unique<CharTable>();
  for (unsigned code = 0; code < 65536; ++code) {
    const unsigned first = code & 0xFF, next = code >> 8;
    const uint32_t pair = t.pairs[t.leadRow[first] * 256u + next];
    (*chars)[code] = pair != 0 ? pair : t.singles[lineEnd][first];
  }
  (*chars)[kNothingKey] = 0;
  return chars;
}

const CharTable& GetCharTable(const Tables& t, int lineEnd) {
  if (lineEnd == kLineEndLf) {
    static const std::unique_ptr<CharTable> lf = MakeCharTable(t, kLineEndLf);
    return *lf;
  }
  if (lineEnd == kLineEndCr) {
    static const std::unique_ptr<CharTable> cr = MakeCharTable(t, kLineEndCr);
    return *cr;
  }
  static const std::unique_ptr<CharTable> crLf = MakeCharTable(t, kLineEndCrLf);
  return *crLf;
}

uint8_t* Put(uint8_t* o, uint32_t packed) {
  std::memcpy(o, &packed, 4);  // the staging buffer's slack takes the fourth byte
  return o + (packed >> 24);
}

uint32_t PairOf(const Tables& t, uint8_t lead, uint8_t trail) {
  return t.pairs[t.leadRow[lead] * 256u + trail];
}

// The one character at p, checking everything: near the end of the text or
// of the room, or a half-width katakana to widen.
const uint8_t* EncodeOne(const Tables& t, const uint32_t* singles, bool widenKana, const uint8_t* p,
                         const uint8_t* end, uint8_t*& o) {
  const uint8_t b = *p;
  if (IsHalfwidthKana(b) && widenKana) {
    const uint16_t wide = WidenKanaAt(p, end);
    o = Put(o, PairOf(t, static_cast<uint8_t>(wide >> 8), static_cast<uint8_t>(wide)));
    return p;
  }
  if (end - p >= 2) {
    if (const uint32_t pair = PairOf(t, b, p[1]); pair != 0) {
      o = Put(o, pair);
      return p + 2;
    }
  }
  o = Put(o, singles[b]);
  return p + 1;
}

// Bytes the one-character path takes after the span path stopped: one span.
constexpr ptrdiff_t kOneByOne = 64;

// Writes characters of [p, end) until `limit` may be passed; returns where it stopped.
const uint8_t* EncodeRun(const Tables& t, int lineEnd, bool widenKana, const uint8_t* p,
                         const uint8_t* end, uint8_t*& o, const uint8_t* limit) {
  const uint32_t* const singles = t.singles[lineEnd].data();
  const uint32_t* const chars = GetCharTable(t, lineEnd).data();
  const auto spans =
      HaveAvx2Utf8Spans() && !g_baselineSpans ? EncodeUtf8SpansAvx2 : EncodeUtf8Spans;
  // With LF kept, a line end copies as ASCII; 0x80 stops nothing more.
  const uint8_t stop = lineEnd == kLineEndLf ? 0x80 : kLf;
  while (o < limit && p < end) {
    p = spans(chars, stop, widenKana, p, end, o, limit);
    // Out of room for a span: a fresh reservation is quicker than the rest
    // a character at a time.
    if (limit - o < kSpanRoom && end - p > kSpan) break;
    // What the span path left (the end, the room or a katakana to widen) goes
    // a character at a time.
    for (const uint8_t* const after = p + kOneByOne; o < limit && p < end && p < after;) {
      p = EncodeOne(t, singles, widenKana, p, end, o);
    }
  }
  return p;
}
}  // namespace

bool WriteUtf8Text(int lineEnd, OutputSink& archive, const uint8_t* text, uint32_t from,
                   uint32_t to, bool widenKana, bool byteOrderMark) {
  assert(from <= to);
  const Tables& t = GetTables();
  const int le = lineEnd == kLineEndCrLf || lineEnd == kLineEndCr ? lineEnd : kLineEndLf;
  const uint8_t* p = text + from;
  const uint8_t* const end = text + to;
  try {
    EncodedOutput out(archive);
    if (byteOrderMark) {
      uint8_t* o = out.Reserve(3);
      o = Put(o, PackUtf8(0xFEFF));
      out.Commit(o);
    }
    while (p < end) {
      uint8_t* o = out.Reserve(EncodedOutput::kMaxReserve);
      p = EncodeRun(t, le, widenKana, p, end, o, o + EncodedOutput::kMaxReserve - kMaxPerChar);
      out.Commit(o);
      archive.Consumed(static_cast<uint32_t>(p - text));
    }
    out.Finish();
  } catch (...) {
    // The sink reports failures only by throwing; whatever it throws ends the write.
    return false;
  }
  return true;
}

namespace {
#if defined(__SSE2__)
// Bytes of x in [lo, hi], by one signed compare after shifting lo to -128.
__m128i InRange(__m128i x, int lo, int hi) {
  const __m128i shifted = _mm_add_epi8(x, _mm_set1_epi8(char(0x80 - lo)));
  return _mm_cmpgt_epi8(_mm_set1_epi8(char(-128 + hi - lo + 1)), shifted);
}

uint64_t Bits(__m128i v, int quarter) {
  return uint64_t(uint32_t(_mm_movemask_epi8(v))) << (16 * quarter);
}

struct Baseline {
  static SpanBytes Classify(const uint8_t* p, uint8_t stop, bool kana, SpanKeys& keys) {
    SpanBytes m;
    for (int k = 0; k < kSpan / 16; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
      // Leads 0x81-0x9F, 0xE0-0xFC are one range once bit 5 is flipped.
      const __m128i lead = InRange(_mm_xor_si128(v, _mm_set1_epi8(0x20)), 0xA1, 0xDC);
      const __m128i trail =
          _mm_andnot_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8(0x7F)), InRange(next, 0x40, 0xFC));
      const __m128i pair = _mm_and_si128(lead, trail);
      const __m128i other = _mm_or_si128(v, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(stop))));
      m.pairLeads |= Bits(pair, k);
      m.plain |= ~Bits(other, k) & (uint64_t{0xFFFF} << (16 * k));
      if (kana) m.kana |= Bits(InRange(v, 0xA1, 0xDF), k);
      const __m128i trails = _mm_and_si128(next, pair);
      auto* out = reinterpret_cast<__m128i*>(keys.at + 16 * k);
      _mm_store_si128(out, _mm_unpacklo_epi8(v, trails));
      _mm_store_si128(out + 1, _mm_unpackhi_epi8(v, trails));
    }
    return m;
  }
};
#else
struct Baseline {
  static SpanBytes Classify(const uint8_t* p, uint8_t stop, bool kana, SpanKeys& keys) {
    SpanBytes m;
    for (int i = 0; i < kSpan; ++i) {
      const uint64_t bit = uint64_t{1} << i;
      const bool pair = IsLeadByte(p[i]) && IsTrailByte(p[i + 1]);
      if (pair) m.pairLeads |= bit;
      if (p[i] < 0x80 && p[i] != stop) m.plain |= bit;
      if (kana && IsHalfwidthKana(p[i])) m.kana |= bit;
      keys.at[i] = static_cast<uint16_t>(p[i] | (pair ? p[i + 1] << 8 : 0));
    }
    return m;
  }
};
#endif
}  // namespace

void UseBaselineUtf8SpansForTesting(bool baseline) { g_baselineSpans = baseline; }

const uint8_t* EncodeUtf8Spans(const uint32_t* chars, uint8_t stop, bool widenKana,
                               const uint8_t* p, const uint8_t* end, uint8_t*& o,
                               const uint8_t* limit) {
  return EncodeSpans<Baseline>(chars, stop, widenKana, p, end, o, limit);
}
