#pragma once
// Random texts that stress the layout, the positions and the search: TABs, LF
// runs, NUL and control bytes, double-byte characters whose trail bytes look
// like ASCII letters or lie in the lead range, half-width katakana and, in the
// `Raw` flavour, stray lead bytes that swallow whatever follows them.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codec/sjis_bytes.h"

namespace test_text {
enum class Flavour { kDecoded, kRaw };

inline std::vector<uint8_t> Random(std::mt19937& rng, size_t bytes, Flavour flavour) {
  std::uniform_int_distribution<int> percent(0, 99), any(0, 255), letter(0, 25);
  std::uniform_int_distribution<int> lead1(0x81, 0x9F), lead2(0xE0, 0xFC), trail(0x40, 0xFC);
  static const uint8_t kLeadRangeTrails[] = {0x81, 0x88, 0x9F, 0xE0, 0xEA, 0xFC};
  std::vector<uint8_t> out;
  while (out.size() < bytes) {
    const int p = percent(rng);
    if (p < 30) {
      out.push_back(uint8_t(p & 1 ? lead1(rng) : lead2(rng)));
      uint8_t t = uint8_t(trail(rng));
      if (t == 0x7F) t = 0x80;
      if (p < 8) t = uint8_t((p & 2 ? 'A' : 'a') + letter(rng));
      if (p >= 24) t = kLeadRangeTrails[size_t(p) % std::size(kLeadRangeTrails)];
      out.push_back(t);
    } else if (p < 55) {
      out.push_back(uint8_t((p & 1 ? 'a' : 'A') + letter(rng)));
    } else if (p < 62) {
      out.push_back(' ');
    } else if (p < 68) {
      out.push_back('\t');
    } else if (p < 74) {
      out.push_back('\n');
    } else if (p < 78) {
      out.push_back(uint8_t('0' + p % 10));
    } else if (p < 83) {
      out.push_back(uint8_t(0xA1 + any(rng) % 63));  // half-width katakana
    } else if (p < 86) {
      out.push_back(0x00);
    } else if (p < 90) {
      static const uint8_t kOthers[] = {0x01, 0x1B, 0x7F, 0x80, 0xA0, 0xFD, 0xFF, 0x0C, '.', ','};
      out.push_back(kOthers[size_t(any(rng)) % std::size(kOthers)]);
    } else if (flavour == Flavour::kRaw) {
      out.push_back(uint8_t(any(rng)));
    } else {
      out.push_back(uint8_t('a' + letter(rng)));
    }
  }
  out.resize(bytes);
  if (flavour == Flavour::kDecoded && !out.empty()) {
    // The decoder never leaves a lead byte without its partner at the end.
    size_t i = 0;
    while (i + 1 < out.size()) i += IsLeadByte(out[i]) ? 2 : 1;
    if (i + 1 == out.size() && IsLeadByte(out[i])) out[i] = 'z';
  }
  return out;
}

// Lines of double-byte characters with a few single bytes, so that many
// characters straddle any wrap column.
inline std::vector<uint8_t> DoubleByteLines(std::mt19937& rng, size_t bytes) {
  std::uniform_int_distribution<int> percent(0, 99), trail(0x40, 0xFC);
  std::vector<uint8_t> out;
  while (out.size() + 2 <= bytes) {
    const int p = percent(rng);
    if (p < 80) {
      const int t = p < 20 ? 0x9F : trail(rng);
      out.push_back(p & 1 ? 0x82 : 0xE0);
      out.push_back(uint8_t(t == 0x7F ? 0x80 : t));
    } else if (p < 90) {
      out.push_back('a');
    } else if (p < 93) {
      out.push_back('\t');
    } else {
      out.push_back('\n');
    }
  }
  return out;
}
}  // namespace test_text
