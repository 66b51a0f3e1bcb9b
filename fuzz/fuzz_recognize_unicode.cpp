// The UTF-8 scan and the Unicode recognition on arbitrary bytes: vector and
// scalar scans agree with the reference, the source is left alone, and a
// text recognised as UTF-8 without a mark decodes without a malformed byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/decode_unicode.h"
#include "codec/recognize_unicode.h"
#include "codec/utf8_scan.h"
#include "tests/codec/reference/unicode_reference.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto length = static_cast<uint32_t>(size);
  std::unique_ptr<uint8_t[]> text(new uint8_t[size]);
  if (size != 0) std::memcpy(text.get(), data, size);
  const Utf8Scan fast = ScanUtf8(text.get(), length);
  const Utf8Scan scalar = ScanUtf8Scalar(text.get(), length);
  const Utf8Scan expected = ReferenceScanUtf8(text.get(), length);
  Check(fast.wellFormed == expected.wellFormed && fast.sequences == expected.sequences);
  Check(scalar.wellFormed == expected.wellFormed && scalar.sequences == expected.sequences);

  const UnicodeRecognition r = RecognizeUnicode(text.get(), length);
  const UnicodeRecognition e = ReferenceRecognizeUnicode(text.get(), length);
  Check(r.kind == e.kind && r.sure == e.sure);
  Check(size == 0 || std::memcmp(text.get(), data, size) == 0);
  if (r.kind == kUtf8 && fast.wellFormed) {
    // Only a sequence cut by the end may become spaces: at most three bytes.
    std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
    const uint32_t n =
        DecodeUnicodeText(kUtf8, false, out.get(), text.get(), length, nullptr, nullptr, nullptr);
    uint32_t spacesIn = 0, spacesOut = 0;
    for (uint32_t i = 0; i < length; ++i) spacesIn += text[i] == ' ';
    for (uint32_t i = 0; i < n; ++i) spacesOut += out[i] == ' ';
    Check(spacesOut <= spacesIn + 3);
  }
  return 0;
}
