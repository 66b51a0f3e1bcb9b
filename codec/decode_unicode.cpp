#include "codec/decode_unicode.h"

#include <cassert>
#include <cstddef>

#include "codec/decode_step.h"
#include "codec/encoding_kind.h"
#include "codec/recognize_unicode.h"
#include "codec/unicode_map.h"

namespace {
constexpr char32_t kMalformed = 0xFFFFFFFF;

struct UnicodeDecoder {
  DecodeState s;
  const uint16_t* table = UnicodeToCp932Table();
  uint32_t replaced = 0;

  void PutChar(char32_t u) { PutCode(u < 0x10000 ? table[u] : kNoCp932Code); }
  // Never writes past what the step consumed, so decoding stays in place.
  void PutCode(uint16_t code) {
    if (code == kNoCp932Code) {
      ++replaced;
      code = kCp932Replacement;
    }
    const bool pair = code > 0xFF;
    s.out[0] = static_cast<uint8_t>(pair ? code >> 8 : code);
    if (pair) s.out[1] = static_cast<uint8_t>(code);
    s.out += pair ? 2 : 1;
    s.halfwidthKanaCount += !pair && code >= 0xA1 && code <= 0xDF;
  }
};

// The code point of the sequence at `p` (lead byte >= 0x80) and its length,
// or kMalformed and 1.
char32_t Utf8At(const uint8_t* p, const uint8_t* end, uint32_t& used) {
  used = 1;
  const uint8_t b = p[0];
  const auto rest = static_cast<size_t>(end - p);
  auto cont = [&](size_t i) { return i < rest && (p[i] & 0xC0) == 0x80; };
  if (b >= 0xC2 && b < 0xE0 && cont(1)) {
    used = 2;
    return (b & 0x1Fu) << 6 | (p[1] & 0x3Fu);
  }
  if (b >= 0xE0 && b < 0xF0 && cont(1) && cont(2)) {
    const char32_t u = (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) return kMalformed;
    used = 3;
    return u;
  }
  if (b >= 0xF0 && b < 0xF5 && cont(1) && cont(2) && cont(3)) {
    const char32_t u =
        (b & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
    if (u < 0x10000 || u > 0x10FFFF) return kMalformed;
    used = 4;
    return u;
  }
  return kMalformed;
}

// Three-byte sequences (all of kana and kanji) take a path of their own.
bool TakeThreeByteSequence(UnicodeDecoder& d) {
  const uint8_t* in = d.s.in;
  if (d.s.end - in < 3 || (in[1] & 0xC0) != 0x80 || (in[2] & 0xC0) != 0x80) return false;
  const char32_t u = (in[0] & 0x0Fu) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu);
  if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) return false;
  d.s.in += 3;
  d.PutCode(d.table[u]);
  return true;
}

void DecodeUtf8(UnicodeDecoder& d) {
  DecodeState& s = d.s;
  while (s.in < s.end) {
    const uint8_t b = *s.in;
    if (b >= decode_bytes::kSpace && b < decode_bytes::kDel) {
      PutByte(s, b);
      ++s.in;
      continue;
    }
    if (b < 0x80) {
      if (!TakeSharedStep(s, true)) PutByte(s, *s.in++);  // DEL
      continue;
    }
    if ((b & 0xF0) == 0xE0 && TakeThreeByteSequence(d)) continue;
    uint32_t used;
    const char32_t u = Utf8At(s.in, s.end, used);
    s.in += used;
    if (u == kMalformed) {
      PutByte(s, decode_bytes::kSpace);
    } else {
      d.PutChar(u);
    }
  }
}

template <bool kBigEndian>
char16_t Unit(const uint8_t* p) {
  return kBigEndian ? static_cast<char16_t>(p[0] << 8 | p[1])
                    : static_cast<char16_t>(p[1] << 8 | p[0]);
}

template <bool kBigEndian>
void DecodeUtf16(UnicodeDecoder& d) {
  DecodeState& s = d.s;
  constexpr char16_t kCr = 0x0D, kLf = 0x0A;
  while (s.end - s.in >= 2) {
    const char16_t u = Unit<kBigEndian>(s.in);
    s.in += 2;
    if (u == kCr || u == kLf) {
      const bool pair = u == kCr && s.end - s.in >= 2 && Unit<kBigEndian>(s.in) == kLf;
      if (pair) s.in += 2;
      ++(pair ? s.lineEnds.crLfCount : u == kCr ? s.lineEnds.crCount : s.lineEnds.lfCount);
      PutLineEnd(s);
    } else if (u < 0x80) {
      PutByte(s, static_cast<uint8_t>(u));
    } else if (u >= 0xD800 && u < 0xDC00 && s.end - s.in >= 2 && Unit<kBigEndian>(s.in) >= 0xDC00 &&
               Unit<kBigEndian>(s.in) < 0xE000) {
      s.in += 2;
      d.PutChar(0x10000);  // no character outside the BMP has a code
    } else if (u >= 0xD800 && u < 0xE000) {
      PutByte(s, decode_bytes::kSpace);
    } else {
      d.PutChar(u);
    }
  }
  if (s.in < s.end) {
    ++s.in;
    PutByte(s, decode_bytes::kSpace);
  }
}
}  // namespace

uint32_t DecodeUnicodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                           uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut,
                           uint32_t* replacedOut) {
  const uint32_t mark = ByteOrderMarkLength(kind, source, length);
  UnicodeDecoder d{DecodeState{keepCrLf, dest, source + mark, source + length}};
  switch (kind) {
    case kUtf16Le: DecodeUtf16<false>(d); break;
    case kUtf16Be: DecodeUtf16<true>(d); break;
    default: DecodeUtf8(d); break;
  }
  assert(d.s.OutputWithinInput());
  if (lineEndKindOut) *lineEndKindOut = LineEndKindOf(d.s.lineEnds);
  if (kanaCountOut) *kanaCountOut = d.s.halfwidthKanaCount;
  if (replacedOut) *replacedOut = d.replaced;
  return static_cast<uint32_t>(d.s.out - dest);
}
