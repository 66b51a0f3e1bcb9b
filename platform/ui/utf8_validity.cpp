#include "platform/ui/utf8_validity.h"

#include <QByteArrayView>
#include <cstdint>

#include "codec/utf8_scan.h"

namespace {

// Whether the text ends inside a sequence the scan let pass.
bool EndsCut(const uint8_t* p, size_t count) {
  for (size_t back = 1; back <= 4 && back <= count; ++back) {
    const uint8_t b = p[count - back];
    if ((b & 0xC0) == 0x80) continue;
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return length > back;
  }
  return false;
}

}  // namespace

bool IsValidUtf8(const char* bytes, size_t count) {
  // The scan takes 32-bit lengths; a longer text (the clipboard's only) is
  // judged by the toolkit itself, ten times slower on Japanese text.
  if (count > UINT32_MAX) return QByteArrayView(bytes, static_cast<qsizetype>(count)).isValidUtf8();
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  return ScanUtf8(p, static_cast<uint32_t>(count)).wellFormed && !EndsCut(p, count);
}
