#pragma once
// What the decoding fuzz targets check of any internal text they get.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/sjis_bytes.h"

namespace fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// Exactly `capacity` bytes on the heap, the first `size` from `data`, so any
// access past them is caught.
inline std::unique_ptr<uint8_t[]> HeapCopy(const uint8_t* data, size_t size, size_t capacity) {
  std::unique_ptr<uint8_t[]> p(new uint8_t[capacity]);
  if (size != 0) std::memcpy(p.get(), data, size);
  return p;
}

// Walks characters: every lead byte has a trail byte after it. Returns the
// number of half-width katakana characters.
inline uint32_t CountKanaCheckingPairs(const uint8_t* text, uint32_t length) {
  uint32_t kana = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (IsLeadByte(text[i])) {
      Check(i + 1 < length && IsTrailByte(text[i + 1]));
      ++i;
    } else if (IsHalfwidthKana(text[i])) {
      ++kana;
    }
  }
  return kana;
}

}  // namespace fuzz
