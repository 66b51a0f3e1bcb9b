/*
 * Finds line ends in raw bytes or UTF-16 units at which a text can be cut. The public functions
 * differ only in the edge finder they pass to Chunks, which appends the length so that chunk i is
 * [starts[i], starts[i + 1]).
 */
#include "document/raw_chunks.h"

#include <exception>
#include <functional>

#include "document/parallel_ranges.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;

// The first position at or after `from` that follows a line end.
uint32_t RawEdgeAt(const uint8_t* text, uint32_t length, uint32_t from) {
  // Needs from >= 1, as it looks one byte back. In "a\r\nb", from 2 gives 3: the CR before 2 is
  // followed by LF.
  for (uint32_t p = from; p < length; ++p) {
    const uint8_t before = text[p - 1];
    if (before == kLf || (before == kCr && text[p] != kLf)) return p;
  }
  return length;
}

uint32_t Utf16EdgeAt(const uint8_t* text, uint32_t length, uint32_t from, bool bigEndian) {
  const auto unit = [&](uint32_t p) {
    return bigEndian ? text[p] << 8 | text[p + 1] : text[p + 1] << 8 | text[p];
  };
  // An odd start moves up to the next whole unit, 5 to 6, and 2 is the least with a unit before
  // it.
  for (uint32_t p = from < 2 ? 2 : from + (from & 1); p < length; p += 2) {
    const int before = unit(p - 2);
    // An odd length can leave one byte at p, too few for unit(p); a CR before it then counts as a
    // line end.
    if (before == kLf || (before == kCr && (length - p < 2 || unit(p) != kLf))) return p;
  }
  return length;
}

std::vector<uint32_t> Chunks(uint32_t length, uint32_t chunkBytes,
                             const std::function<uint32_t(uint32_t)>& edgeAt) {
  try {
    std::vector<uint32_t> starts = SplitIntoChunks(length, chunkBytes, edgeAt);
    starts.push_back(length);
    return starts;
  } catch (const std::exception&) {
    return {0, length};  // one range: the one-pass code
  }
}
}  // namespace

std::vector<uint32_t> RawChunks(const uint8_t* text, uint32_t length, uint32_t chunkBytes) {
  return Chunks(length, chunkBytes, [&](uint32_t from) { return RawEdgeAt(text, length, from); });
}

std::vector<uint32_t> Utf16Chunks(const uint8_t* text, uint32_t length, uint32_t chunkBytes,
                                  bool bigEndian) {
  return Chunks(length, chunkBytes,
                [&](uint32_t from) { return Utf16EdgeAt(text, length, from, bigEndian); });
}
