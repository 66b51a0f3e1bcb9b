#include "document/raw_chunks.h"

#include <exception>

#include "document/parallel_ranges.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;

// The first position at or after `from` that follows a line end.
uint32_t RawEdgeAt(const uint8_t* text, uint32_t length, uint32_t from) {
  for (uint32_t p = from; p < length; ++p) {
    const uint8_t before = text[p - 1];
    if (before == kLf || (before == kCr && text[p] != kLf)) return p;
  }
  return length;
}
}  // namespace

std::vector<uint32_t> RawChunks(const uint8_t* text, uint32_t length, uint32_t chunkBytes) {
  try {
    std::vector<uint32_t> starts = SplitIntoChunks(
        length, chunkBytes, [&](uint32_t from) { return RawEdgeAt(text, length, from); });
    starts.push_back(length);
    return starts;
  } catch (const std::exception&) {
    return {0, length};  // one range: the one-pass code
  }
}
