#include "dialogs/inquiry_preview.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "codec/decode_text.h"

namespace {

constexpr uint8_t kLf = 0x0A;

}  // namespace

uint32_t BuildInquiryPreview(int kind, const uint8_t* text, uint32_t length, uint8_t* preview) {
  const bool truncated = length > kInquiryPreviewMaxBytes;
  const uint32_t n = std::min(length, kInquiryPreviewMaxBytes);
  if (n != 0) std::memcpy(preview, text, n);
  TerminateAsString(preview, n);
  const bool fitted = ExpandLineEndsToCrLf(preview, kInquiryPreviewBufferSize);
  auto kept = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(preview)));
  assert(kept < kInquiryPreviewBufferSize);
  if (truncated || !fitted) {
    // No partial line; without any line end the cut text stays as it is.
    const void* lastLf = memrchr(preview, kLf, kept);
    if (lastLf) kept = static_cast<uint32_t>(static_cast<const uint8_t*>(lastLf) - preview) + 1;
    preview[kept] = '\0';
  }
  return DecodeCrLfStringInPlace(kind, preview) + 1;  // with the terminator
}
