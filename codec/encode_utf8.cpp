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

using PairTable = std::array<uint32_t, kCp932LeadCount * kCp932TrailCount>;
struct Tables {
  PairTable pairs;
  std::array<uint32_t, 256> singles;
};

std::unique_ptr<Tables> MakeTables() {
  auto t = std::make_unique<Tables>();
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const auto l = static_cast<uint8_t>(lead), r = static_cast<uint8_t>(trail);
      t->pairs[Cp932LeadIndex(l) * kCp932TrailCount + (trail - 0x40)] =
          PackUtf8(IsTrailByte(r) ? Cp932PairToUnicode(l, r) : kCp932DefaultUnicode);
    }
  }
  for (unsigned b = 0; b < 256; ++b) t->singles[b] = PackUtf8(Cp932SingleByteToUnicode(static_cast<uint8_t>(b)));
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

// Writes characters of [p, end) until `limit` may be passed; returns where it stopped.
const uint8_t* EncodeRun(const Tables& t, int lineEnd, bool widenKana, const uint8_t* p,
                         const uint8_t* end, uint8_t*& o, const uint8_t* limit) {
  while (p < end && o < limit) {
    const uint8_t b = *p;
    if (b == kLf) {
      if (lineEnd == kLineEndCrLf) *o++ = kCr;
      *o++ = lineEnd == kLineEndCr ? kCr : kLf;
      ++p;
    } else if (b < 0x80) {
      *o++ = b;
      ++p;
    } else if (IsLeadByte(b) && end - p >= 2 && IsTrailByte(p[1])) {
      o = Put(o, t.pairs[Cp932LeadIndex(b) * kCp932TrailCount + (p[1] - 0x40u)]);
      p += 2;
    } else if (IsHalfwidthKana(b) && widenKana) {
      const uint16_t wide = WidenKanaAt(p, end);
      o = Put(o, t.pairs[Cp932LeadIndex(static_cast<uint8_t>(wide >> 8)) * kCp932TrailCount +
                         ((wide & 0xFF) - 0x40u)]);
    } else {
      o = Put(o, t.singles[b]);  // a lead byte alone gives U+30FB
      ++p;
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
    }
    out.Finish();
  } catch (...) {
    // The sink reports failures only by throwing; whatever it throws ends the write.
    return false;
  }
  return true;
}
