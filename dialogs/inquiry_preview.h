#pragma once
// The encoding inquiry's preview: the start of a raw text decoded in one
// kind, with CR LF line ends, in a buffer of a fixed size.

#include <cstdint>

constexpr uint32_t kInquiryPreviewMaxBytes = 61440;  // raw bytes previewed at most
constexpr uint32_t kInquiryPreviewBufferSize = kInquiryPreviewMaxBytes + 1;

// Writes into `preview` (kInquiryPreviewBufferSize bytes) the first bytes of
// `text` decoded as `kind`, and returns the decoded length; the string ends
// at a NUL at or before that length. The raw text is not touched. When the
// preview is not the whole text (it was longer, or its line ends grown to
// CR LF did not fit) it is cut after its last line end, so it never ends in
// a partial line; a cut text without any line end goes as far as it fits.
uint32_t BuildInquiryPreview(int kind, const uint8_t* text, uint32_t length, uint8_t* preview);
