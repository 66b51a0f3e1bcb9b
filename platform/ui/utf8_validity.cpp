#include "platform/ui/utf8_validity.h"

#include <cstdint>

#include "codec/utf8_scan.h"

namespace {

constexpr size_t kMaxScan = size_t{1} << 30;

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Whether the text ends inside a sequence the scan let pass.
bool EndsCut(const uint8_t* p, size_t count) {
  for (size_t back = 1; back <= 4 && back <= count; ++back) {
    const uint8_t b = p[count - back];
    if (IsContinuation(b)) continue;
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return length > back;
  }
  return false;
}

}  // namespace

bool IsValidUtf8(const char* bytes, size_t count) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  // The scan takes 32-bit lengths: pieces that end before a lead byte.
  size_t i = 0;
  while (count - i > kMaxScan) {
    size_t end = i + kMaxScan;
    while (end > i && IsContinuation(p[end])) --end;
    if (end == i || EndsCut(p + i, end - i) ||
        !ScanUtf8(p + i, static_cast<uint32_t>(end - i)).wellFormed) {
      return false;
    }
    i = end;
  }
  return ScanUtf8(p + i, static_cast<uint32_t>(count - i)).wellFormed && !EndsCut(p, count);
}
