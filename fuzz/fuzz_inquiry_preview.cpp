// The encoding inquiry's preview of any text in each kind, in a buffer of
// exactly its size: nothing is written past it, the string ends inside it
// by the returned length, its line ends are CR LF only, and the raw text is
// left as it was. Texts around the preview's limit come from repeating the
// input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "dialogs/inquiry_preview.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte's top bit: the rest as it is, or repeated to a length
  // around the preview's limit (the low bits move it), where the cuts are.
  std::vector<uint8_t> text(data + 1, data + size);
  if ((data[0] & 0x80) && size > 1) {
    const size_t target = kInquiryPreviewMaxBytes - 64 + (data[0] & 0x7F);
    while (text.size() < target) text.insert(text.end(), data + 1, data + size);
    text.resize(target);
  }
  const std::vector<uint8_t> original = text;
  const std::unique_ptr<uint8_t[]> preview(new uint8_t[kInquiryPreviewBufferSize]);
  for (int kind = 0; kind < 6; ++kind) {  // the three kinds, UTF-8, UTF-16 LE and BE
    const uint32_t decoded =
        BuildInquiryPreview(kind, text.data(), uint32_t(text.size()), preview.get());
    Check(decoded <= kInquiryPreviewBufferSize);
    const auto* chars = reinterpret_cast<const char*>(preview.get());
    const size_t length = strnlen(chars, decoded);
    Check(length < decoded || decoded == 0);
    for (size_t i = 0; i < length; ++i) {
      if (chars[i] == '\r') Check(i + 1 < length && chars[i + 1] == '\n');
      if (chars[i] == '\n') Check(i > 0 && chars[i - 1] == '\r');
    }
  }
  Check(text == original);
  return 0;
}
