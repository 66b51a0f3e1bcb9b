#pragma once
// Recognising UTF-8 and UTF-16 text before the three-way detection: a
// byte-order mark is sure; bytes above 0x7F that are all well-formed UTF-8
// are UTF-8, sure once there are enough multi-byte sequences that Shift_JIS,
// JIS or EUC-JP text cannot plausibly be well-formed UTF-8. Below that, text
// whose sequences are all two bytes long and which is also EUC-JP of whole
// characters is left to the three-way detection. Pure ASCII is not UTF-8.

#include <cstdint>

#include "codec/encoding_kind.h"

// Multi-byte sequences from which well-formed UTF-8 is sure; chosen by
// measurement on Japanese text in all four encodings (tests/tools/unicode_corpus):
// no non-UTF-8 text of 16 bytes or more held more than two while well-formed.
inline constexpr uint32_t kSureUtf8Sequences = 4;

struct UnicodeRecognition {
  int16_t kind = -1;  // kUtf8, kUtf16Le, kUtf16Be, or -1: not Unicode
  bool sure = false;
};

UnicodeRecognition RecognizeUnicode(const uint8_t* text, uint32_t length);

// The byte-order mark `text` starts with for `kind`: its length, or 0.
uint32_t ByteOrderMarkLength(int kind, const uint8_t* text, uint32_t length);

// The byte order of UTF-16 text without a mark: little endian unless the
// zero bytes stand mostly at even offsets (high bytes of ASCII first).
int16_t GuessUtf16Kind(const uint8_t* text, uint32_t length);
