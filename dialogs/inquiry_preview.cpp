#include "dialogs/inquiry_preview.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "codec/decode_text.h"
#include "codec/decode_unicode.h"
#include "codec/encoding_kind.h"

namespace {

constexpr uint8_t kLf = 0x0A;

// Grows the string's line ends to CR LF and, when `cut` or they did not fit,
// ends it after its last line end (a text without any stays as it is).
// Returns the string's length.
uint32_t FitLines(uint8_t* preview, bool cut) {
  const bool fitted = ExpandLineEndsToCrLf(preview, kInquiryPreviewBufferSize);
  auto kept = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(preview)));
  assert(kept < kInquiryPreviewBufferSize);
  if (cut || !fitted) {
    const void* lastLf = memrchr(preview, kLf, kept);
    if (lastLf) kept = static_cast<uint32_t>(static_cast<const uint8_t*>(lastLf) - preview) + 1;
    preview[kept] = '\0';
  }
  return kept;
}
}  // namespace

uint32_t BuildInquiryPreview(int kind, const uint8_t* text, uint32_t length, uint8_t* preview) {
  const bool truncated = length > kInquiryPreviewMaxBytes;
  const uint32_t n = std::min(length, kInquiryPreviewMaxBytes);
  if (IsUnicodeKind(kind)) {
    // Decoded first: UTF-16 holds NUL bytes, and neither kind grows without CR LF.
    const uint32_t decoded =
        DecodeUnicodeText(kind, false, preview, text, n, nullptr, nullptr, nullptr);
    TerminateAsString(preview, decoded);
    return FitLines(preview, truncated) + 1;
  }
  if (n != 0) std::memcpy(preview, text, n);
  TerminateAsString(preview, n);
  FitLines(preview, truncated);
  return DecodeCrLfStringInPlace(kind, preview) + 1;  // with the terminator
}
