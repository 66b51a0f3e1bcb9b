#include "codec/utf8_scan.h"

#include <cstring>

#include "codec/simd/utf8_avx2.h"

namespace {
constexpr uint64_t kHighBits = 0x8080808080808080ull;

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The allowed range of the byte after `lead`, and the count of bytes after
// it; false for a byte that cannot start a sequence.
bool SequenceShape(uint8_t lead, uint8_t& low, uint8_t& high, unsigned& follow) {
  low = 0x80;
  high = 0xBF;
  if (lead < 0xC2) return false;  // continuation, or an overlong two-byte lead
  if (lead < 0xE0) {
    follow = 1;
  } else if (lead < 0xF0) {
    follow = 2;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead < 0xF5) {
    follow = 3;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return false;
  }
  return true;
}
}  // namespace

Utf8Scan ScanUtf8Scalar(const uint8_t* text, uint32_t length) {
  Utf8Scan scan;
  const uint8_t* p = text;
  const uint8_t* const end = text + length;
  while (p < end) {
    if (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if ((word & kHighBits) == 0) {
        p += 8;
        continue;
      }
    }
    const uint8_t lead = *p++;
    if (lead < 0x80) continue;
    uint8_t low, high;
    unsigned follow = 0;
    if (!SequenceShape(lead, low, high, follow)) return {false, 0};
    ++scan.sequences;
    if (p < end && (*p < low || *p > high)) return {false, 0};
    for (unsigned i = 0; i < follow && p < end; ++i, ++p) {
      if (!IsContinuation(*p)) return {false, 0};
    }
  }
  return scan;
}

Utf8Scan ScanUtf8(const uint8_t* text, uint32_t length) {
  if (!HaveAvx2Utf8Scan() || length < kUtf8ScanBlock) return ScanUtf8Scalar(text, length);
  const Utf8BlockScan blocks = ScanUtf8BlocksAvx2(text, length);
  if (!blocks.wellFormed) return {false, 0};
  // The blocks checked every byte before `checked` against the ones before
  // it; a sequence started in the last three of them is checked again here,
  // from its lead byte, together with the tail.
  uint32_t start = blocks.checked;
  for (uint32_t back = 1; back <= 3 && back <= blocks.checked; ++back) {
    const uint8_t b = text[blocks.checked - back];
    if (b >= 0xC0) {
      start = blocks.checked - back;
      break;
    }
    if (b < 0x80) break;
  }
  const Utf8Scan tail = ScanUtf8Scalar(text + start, length - start);
  if (!tail.wellFormed) return {false, 0};
  const uint32_t counted = start < blocks.checked ? 1 : 0;  // that lead was counted by the blocks
  return {true, blocks.sequences - counted + tail.sequences};
}
