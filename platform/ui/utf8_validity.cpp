#include "platform/ui/utf8_validity.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr size_t kWord = sizeof(uint64_t);

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the sequence at p[0] of `left` bytes, or 0 when it is not
// well-formed. The second byte's range rules out overlong forms, surrogates
// and code points above U+10FFFF.
size_t SequenceLength(const uint8_t* p, size_t left) {
  const uint8_t b = p[0];
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || p[1] < low || p[1] > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!IsContinuation(p[k])) return 0;
  }
  return length;
}

}  // namespace

bool IsValidUtf8(const char* bytes, size_t count) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  size_t i = 0;
  while (i < count) {
    if (count - i >= kWord) {
      uint64_t word;
      std::memcpy(&word, p + i, kWord);
      if ((word & kHighBits) == 0) {
        i += kWord;
        continue;
      }
    }
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t length = SequenceLength(p + i, count - i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}
