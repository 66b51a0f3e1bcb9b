#pragma once
// Random inputs for the codec equivalence tests: well-formed text in each
// source encoding, and byte soups biased towards the bytes the decoders and
// the detector treat specially.

#include <cstdint>
#include <random>

#include "codec/encoding_kind.h"
#include "codec/sjis_bytes.h"
#include "tests/codec/bytes.h"

namespace random_text {
using Rng = std::mt19937;

inline int Pick(Rng& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Appends one character of prose (or a line end) in `kind`; `jisMode` is the
// JIS designation in force: 0 ASCII, 1 katakana, 2 kanji.
inline void AppendProseCharacter(Rng& rng, int kind, int& jisMode, ByteVector& out) {
  constexpr uint8_t kEsc = 0x1B, kSingleShift2 = 0x8E;
  auto designate = [&](int mode) {
    if (kind != kJis || jisMode == mode) return;
    static const char* const sequences[][2] = {{"(B", "(J"}, {"(I", "(I"}, {"$B", "$@"}};
    const char* seq = sequences[mode][Pick(rng, 0, 3) == 0];
    out.insert(out.end(), {kEsc, uint8_t(seq[0]), uint8_t(seq[1])});
    jisMode = mode;
  };
  const int p = Pick(rng, 0, 99);
  if (p < 55) {  // kanji or kana of JIS X 0208
    const uint8_t j1 = uint8_t(Pick(rng, 0x21, 0x74)), j2 = uint8_t(Pick(rng, 0x21, 0x7E));
    designate(2);
    if (kind == kJis) {
      out.insert(out.end(), {j1, j2});
    } else if (kind == kEucJp) {
      out.insert(out.end(), {uint8_t(j1 | 0x80), uint8_t(j2 | 0x80)});
    } else {
      const uint16_t s = JisToShiftJis(uint16_t(j1 << 8 | j2));
      out.insert(out.end(), {uint8_t(s >> 8), uint8_t(s)});
    }
  } else if (p < 65) {  // half-width katakana
    const uint8_t k = uint8_t(Pick(rng, 0xA1, 0xDF));
    designate(1);
    if (kind == kJis) {
      out.push_back(k & 0x7F);
    } else {
      if (kind == kEucJp) out.push_back(kSingleShift2);
      out.push_back(k);
    }
  } else if (p < 90) {
    designate(0);
    out.push_back(uint8_t(Pick(rng, 0x20, 0x7E)));
  } else if (p < 97) {
    if (Pick(rng, 0, 1)) designate(0);  // JIS may keep any mode across lines
    static const char* const lineEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\n\r\n"};
    for (const char* c = lineEnds[Pick(rng, 0, 5)]; *c; ++c) out.push_back(uint8_t(*c));
  } else {
    static const uint8_t controls[] = {0x00, 0x09, 0x0C, 0x0E, 0x0F, 0x1A, 0x7F};
    out.push_back(controls[Pick(rng, 0, 6)]);
  }
}

inline ByteVector Prose(Rng& rng, int kind, size_t bytes) {
  ByteVector out;
  int jisMode = 0;
  while (out.size() < bytes) AppendProseCharacter(rng, kind, jisMode, out);
  out.resize(bytes);  // may cut a character or an escape sequence
  return out;
}

// The UTF-8 of u (well formed for any scalar value).
inline void AppendUtf8(ByteVector& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(uint8_t(u));
  } else if (u < 0x800) {
    out.insert(out.end(), {uint8_t(0xC0 | u >> 6), uint8_t(0x80 | (u & 0x3F))});
  } else if (u < 0x10000) {
    out.insert(out.end(), {uint8_t(0xE0 | u >> 12), uint8_t(0x80 | ((u >> 6) & 0x3F)),
                           uint8_t(0x80 | (u & 0x3F))});
  } else {
    out.insert(out.end(), {uint8_t(0xF0 | u >> 18), uint8_t(0x80 | ((u >> 12) & 0x3F)),
                           uint8_t(0x80 | ((u >> 6) & 0x3F)), uint8_t(0x80 | (u & 0x3F))});
  }
}

inline ByteVector RandomBytes(Rng& rng, size_t bytes) {
  ByteVector out(bytes);
  for (uint8_t& b : out) b = uint8_t(Pick(rng, 0, 255));
  return out;
}

// One byte of a class that some decoder or check treats on its own.
inline uint8_t SpecialByte(Rng& rng) {
  static const uint8_t singles[] = {0x0D, 0x0A, 0x1B, '(',  '$',  'B', 'I',
                                    'J',  '@',  0x8E, 0x8F, 0x80, 0xA0};
  switch (Pick(rng, 0, 6)) {
    case 0: return uint8_t(Pick(rng, 0xA1, 0xDF));
    case 1: return uint8_t(Pick(rng, 0xE0, 0xFC));
    case 2: return uint8_t(Pick(rng, 0x81, 0x9F));
    case 3: return uint8_t(Pick(rng, 0xFD, 0xFF));
    case 4: return uint8_t(Pick(rng, 0x21, 0x7E));
    default: return singles[Pick(rng, 0, int(sizeof singles) - 1)];
  }
}

inline ByteVector SpecialBytes(Rng& rng, size_t bytes) {
  ByteVector out(bytes);
  for (uint8_t& b : out) b = SpecialByte(rng);
  return out;
}

// Well-formed text with a few bytes replaced by special ones.
inline ByteVector DamagedProse(Rng& rng, int kind, size_t bytes) {
  ByteVector out = Prose(rng, kind, bytes);
  const int damage = bytes ? Pick(rng, 1, 4) : 0;
  for (int i = 0; i < damage; ++i) out[size_t(Pick(rng, 0, int(bytes) - 1))] = SpecialByte(rng);
  return out;
}
}  // namespace random_text
