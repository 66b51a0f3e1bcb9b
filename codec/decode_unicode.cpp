#include "codec/decode_unicode.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codec/decode_step.h"
#include "codec/encoding_kind.h"
#include "codec/recognize_unicode.h"
#include "codec/simd/utf8_decode_avx512.h"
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

// One character the fast path leaves: a line end or a control byte, a
// malformed or four-byte sequence, or one near the end of the text.
void TakeUtf8Char(UnicodeDecoder& d) {
  DecodeState& s = d.s;
  const uint8_t b = *s.in;
  if (b >= decode_bytes::kSpace && b < decode_bytes::kDel) {
    PutByte(s, b);
    ++s.in;
    return;
  }
  if (b < 0x80) {
    if (!TakeSharedStep(s, true)) PutByte(s, *s.in++);  // DEL
    return;
  }
  if ((b & 0xF0) == 0xE0 && TakeThreeByteSequence(d)) return;
  uint32_t used;
  const char32_t u = Utf8At(s.in, s.end, used);
  s.in += used;
  if (u == kMalformed) {
    PutByte(s, decode_bytes::kSpace);
  } else {
    d.PutChar(u);
  }
}

// What a three-byte sequence gives, by its code point, ready to store: one
// or two bytes (first lowest), their count, and flags for the rare cases:
// replaced, a half-width katakana, or a value only TakeUtf8Char takes (the
// overlong forms and the surrogates, and all that shares their leads).
constexpr uint32_t kCountShift = 16, kRare = 1u << 20;
constexpr uint32_t kReplaced = 1u << 20, kKana = 1u << 21, kLeft = 1u << 22;
using ThreeByteTable = std::array<uint32_t, 0x10000>;

std::unique_ptr<ThreeByteTable> MakeThreeByteTable(const uint16_t* table) {
  auto chars = std::make_unique<ThreeByteTable>();
  for (unsigned u = 0; u < 0x10000; ++u) {
    uint32_t code = table[u], flags = 0;
    if (code == kNoCp932Code) {
      code = kCp932Replacement;
      flags = kReplaced;
    }
    if (u < 0x1000 || (u >= 0xD000 && u < 0xE000)) {
      (*chars)[u] = kLeft;  // leads E0 and ED
    } else if (code > 0xFF) {
      (*chars)[u] = flags | 2u << kCountShift | (code & 0xFF) << 8 | code >> 8;
    } else {
      (*chars)[u] = flags | (code >= 0xA1 && code <= 0xDF ? kKana : 0) | 1u << kCountShift | code;
    }
  }
  return chars;
}

const uint32_t* ThreeByteChars(const uint16_t* table) {
  static const std::unique_ptr<ThreeByteTable> chars = MakeThreeByteTable(table);
  return chars->data();
}

// The fast path's working copy of the state, in locals: a byte store through
// DecodeState would make the compiler reload every field after it.
struct FastRun {
  const uint8_t* in;
  uint8_t* out;
  uint32_t kana = 0, replaced = 0, lf = 0;

  // False, storing nothing, for a sequence TakeUtf8Char takes.
  bool Put(uint32_t c) {
    if (c >= kRare) {
      if (c & kLeft) return false;
      kana += c >> 21 & 1;
      replaced += c >> 20 & 1;
      c &= kRare - 1;
    }
    // A second byte that is not one lands on input already read and is
    // overwritten by the next character, as one always follows.
    std::memcpy(out, &c, 2);
    out += c >> kCountShift;
    return true;
  }
};

bool IsThreeByte(uint32_t w) { return (w & 0xC0C0F0) == 0x8080E0; }

char32_t ThreeByteValue(uint32_t w) {
  return (w & 0x0F) << 12 | (w >> 2 & 0xFC0) | (w >> 16 & 0x3F);
}

// Printable ASCII, and LF where it stays LF: bytes that copy as they are.
bool CopiesAsIs(uint8_t b, bool lfCopies) {
  return (b >= decode_bytes::kSpace && b < decode_bytes::kDel) ||
         (b == decode_bytes::kLf && lfCopies);
}

// Sixteen bytes at a time of ASCII that copies as it is; the output is never
// ahead of the input, so a block stored whole overwrites only what it read.
void CopyAsciiBlocks(FastRun& r, const uint8_t* end, bool lfCopies) {
#if defined(__SSE2__)
  const __m128i lfs = _mm_set1_epi8(decode_bytes::kLf);
  while (end - r.in >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.in));
    const __m128i lf = _mm_cmpeq_epi8(v, lfs);
    // Controls (and bytes from 0x80, negative) are not above 0x1F; DEL is.
    __m128i other = _mm_or_si128(_mm_cmpgt_epi8(_mm_set1_epi8(decode_bytes::kSpace), v),
                                 _mm_cmpeq_epi8(v, _mm_set1_epi8(decode_bytes::kDel)));
    if (lfCopies) other = _mm_andnot_si128(lf, other);
    if (_mm_movemask_epi8(other) != 0) return;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r.out), v);
    r.lf += static_cast<uint32_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(lf))));
    r.in += 16;
    r.out += 16;
  }
#else
  (void)r, (void)end, (void)lfCopies;
#endif
}

// Runs of three-byte sequences (all of kana and kanji) and of ASCII, with
// locals only, while four bytes are left; what they do not take (line ends
// but LF, controls, other sequences, anything malformed) is left to
// TakeUtf8Char. Each character's output fits in what it consumed, so this
// works in place.
void TakeRuns(UnicodeDecoder& d, const uint32_t* chars) {
  DecodeState& s = d.s;
  FastRun r{s.in, s.out};
  const bool lfCopies = !s.keepCrLf;
  const uint8_t* const stop = s.end - s.in > 3 ? s.end - 3 : s.in;
  while (r.in < stop) {
    uint32_t w;
    std::memcpy(&w, r.in, 4);
    if (IsThreeByte(w)) {
      if (!r.Put(chars[ThreeByteValue(w)])) break;
      r.in += 3;
      continue;
    }
    const auto b = static_cast<uint8_t>(w);
    if (!CopiesAsIs(b, lfCopies)) break;
    CopyAsciiBlocks(r, s.end, lfCopies);
    while (r.in < stop && CopiesAsIs(*r.in, lfCopies)) {
      r.lf += *r.in == decode_bytes::kLf;
      *r.out++ = *r.in++;
    }
  }
  s.in = r.in;
  s.out = r.out;
  s.halfwidthKanaCount += r.kana;
  s.lineEnds.lfCount += r.lf;
  d.replaced += r.replaced;
}

void DecodeUtf8(UnicodeDecoder& d) {
  DecodeState& s = d.s;
  const uint32_t* const chars = ThreeByteChars(d.table);
  const bool blocks = UseAvx512Utf8Decode();
  while (s.in < s.end) {
    // Where CR LF is kept the output may run ahead; then only TakeUtf8Char.
    if (!s.keepCrLf || s.out - s.outBegin <= s.in - s.inBegin) {
      if (blocks) {
        DecodeUtf8BlocksAvx512(s, d.replaced);
      } else {
        TakeRuns(d, chars);
      }
    }
    if (s.in < s.end) TakeUtf8Char(d);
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

void DecodeUnicodeRange(int kind, DecodeState& s) {
  UnicodeDecoder d{DecodeState{s.keepCrLf, s.out, s.in, s.end}};
  switch (kind) {
    case kUtf16Le: DecodeUtf16<false>(d); break;
    case kUtf16Be: DecodeUtf16<true>(d); break;
    default: DecodeUtf8(d); break;
  }
  s.out = d.s.out;
  s.in = d.s.in;
  s.lineEnds += d.s.lineEnds;
  s.halfwidthKanaCount += d.s.halfwidthKanaCount;
  s.replacedCount += d.replaced;
}
