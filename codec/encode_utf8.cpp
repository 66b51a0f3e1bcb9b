#include "codec/encode_utf8.h"

#include <array>
#include <cassert>
#include <cstring>
#include <memory>

#include "codec/cp932_table.h"
#include "codec/encode_output.h"
#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;
// Most bytes one character gives: three (CR LF two).
constexpr uint32_t kMaxPerChar = 3;

// UTF-8 bytes in the low three bytes (first lowest), the count in the top one.
uint32_t PackUtf8(char32_t u) {
  if (u < 0x80) return 1u << 24 | u;
  if (u < 0x800) return 2u << 24 | (0x80 | (u & 0x3F)) << 8 | (0xC0 | u >> 6);
  return 3u << 24 | (0x80 | (u & 0x3F)) << 16 | (0x80 | ((u >> 6) & 0x3F)) << 8 | (0xE0 | u >> 12);
}

// The UTF-8 of every character, packed as PackUtf8 does: the pairs by lead
// index and trail (an invalid trail gives the lead byte's own U+30FB), the
// single bytes, and which lead bytes start a pair.
struct Tables {
  std::array<uint32_t, kCp932LeadCount * 256> pairs;
  std::array<uint32_t, 256> singles;
  std::array<uint8_t, 256> leadRow;  // lead index + 1, 0 for any other byte
};

std::unique_ptr<Tables> MakeTables() {
  auto t = std::make_unique<Tables>();
  for (unsigned b = 0; b < 256; ++b) {
    const auto first = static_cast<uint8_t>(b);
    t->singles[b] = PackUtf8(Cp932SingleByteToUnicode(first));
    t->leadRow[b] = IsLeadByte(first) ? static_cast<uint8_t>(Cp932LeadIndex(first) + 1) : 0;
    if (!IsLeadByte(first)) continue;
    for (unsigned next = 0; next < 256; ++next) {
      const auto second = static_cast<uint8_t>(next);
      t->pairs[Cp932LeadIndex(first) * 256 + next] =
          IsTrailByte(second) ? PackUtf8(Cp932PairToUnicode(first, second)) : 0;
    }
  }
  return t;
}

const Tables& GetTables() {
  static const std::unique_ptr<Tables> tables = MakeTables();
  return *tables;
}

uint8_t* Put(uint8_t* o, uint32_t packed) {
  std::memcpy(o, &packed, 4);  // the staging buffer's slack takes the fourth byte
  return o + (packed >> 24);
}

uint32_t PairOf(const Tables& t, uint8_t lead, uint8_t trail) {
  return t.pairs[(t.leadRow[lead] - 1u) * 256 + trail];
}

// The one character at p by the slow path: a line end, a half-width
// katakana to widen, a lead byte without its trail byte.
const uint8_t* EncodeOne(const Tables& t, int lineEnd, bool widenKana, const uint8_t* p,
                         const uint8_t* end, uint8_t*& o) {
  const uint8_t b = *p;
  if (b == kLf) {
    if (lineEnd == kLineEndCrLf) *o++ = kCr;
    *o++ = lineEnd == kLineEndCr ? kCr : kLf;
    return p + 1;
  }
  if (IsHalfwidthKana(b) && widenKana) {
    const uint16_t wide = WidenKanaAt(p, end);
    o = Put(o, PairOf(t, static_cast<uint8_t>(wide >> 8), static_cast<uint8_t>(wide)));
    return p;
  }
  if (t.leadRow[b] != 0 && end - p >= 2) {
    if (const uint32_t pair = PairOf(t, b, p[1]); pair != 0) {
      o = Put(o, pair);
      return p + 2;
    }
  }
  o = Put(o, t.singles[b]);  // a lead byte alone gives U+30FB
  return p + 1;
}

// Writes characters of [p, end) until `limit` may be passed; returns where it stopped.
const uint8_t* EncodeRun(const Tables& t, int lineEnd, bool widenKana, const uint8_t* p,
                         const uint8_t* end, uint8_t*& o, const uint8_t* limit) {
  while (o < limit && p < end) {
    const uint8_t b = *p;
    if (b != kLf && b < 0x80) {
      *o++ = b;
      ++p;
    } else if (t.leadRow[b] != 0 && end - p >= 2 && PairOf(t, b, p[1]) != 0) {
      o = Put(o, PairOf(t, b, p[1]));
      p += 2;
    } else if (b != kLf && !widenKana && IsHalfwidthKana(b)) {
      o = Put(o, t.singles[b]);
      ++p;
    } else {
      p = EncodeOne(t, lineEnd, widenKana, p, end, o);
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
