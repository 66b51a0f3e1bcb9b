#pragma once
// Checking that bytes are well-formed UTF-8 (shortest forms, no surrogates,
// nothing above U+10FFFF; a sequence cut by the end of the text is allowed)
// and counting the multi-byte sequences, at memory speed with AVX2.

#include <cstdint>

struct Utf8Scan {
  bool wellFormed = true;
  uint32_t sequences = 0;  // multi-byte sequences, a cut one included; 0 when not well formed
};

Utf8Scan ScanUtf8(const uint8_t* text, uint32_t length);
// The byte-at-a-time scan, for processors without AVX2 and the text's tail.
Utf8Scan ScanUtf8Scalar(const uint8_t* text, uint32_t length);
