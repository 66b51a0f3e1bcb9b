#include "codec/recognize_unicode.h"

#include <initializer_list>

#include "codec/utf8_scan.h"

namespace {
// Whole EUC-JP characters only, none cut by the end: ASCII, pairs of
// 0xA1-0xFE, SS2 katakana, SS3 triples.
bool IsCompleteEucJp(const uint8_t* t, uint32_t n) {
  auto high = [&](uint32_t i) { return i < n && t[i] >= 0xA1 && t[i] <= 0xFE; };
  uint32_t i = 0;
  while (i < n) {
    const uint8_t b = t[i];
    if (b < 0x80) {
      ++i;
    } else if (b == 0x8E && i + 1 < n && t[i + 1] >= 0xA1 && t[i + 1] <= 0xDF) {
      i += 2;
    } else if (b == 0x8F && high(i + 1) && high(i + 2)) {
      i += 3;
    } else if (high(i) && high(i + 1)) {
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}
bool HasLongSequence(const uint8_t* t, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    if (t[i] >= 0xE0) return true;
  }
  return false;
}
}  // namespace

uint32_t ByteOrderMarkLength(int kind, const uint8_t* t, uint32_t length) {
  switch (kind) {
    case kUtf8: return length >= 3 && t[0] == 0xEF && t[1] == 0xBB && t[2] == 0xBF ? 3 : 0;
    case kUtf16Le: return length >= 2 && t[0] == 0xFF && t[1] == 0xFE ? 2 : 0;
    case kUtf16Be: return length >= 2 && t[0] == 0xFE && t[1] == 0xFF ? 2 : 0;
    default: return 0;
  }
}

UnicodeRecognition RecognizeUnicode(const uint8_t* text, uint32_t length) {
  for (int16_t kind : {kUtf8, kUtf16Le, kUtf16Be}) {
    if (ByteOrderMarkLength(kind, text, length) != 0) return {kind, true};
  }
  const Utf8Scan scan = ScanUtf8(text, length);
  if (!scan.wellFormed || scan.sequences == 0) return {};
  if (scan.sequences >= kSureUtf8Sequences) return {kUtf8, true};
  // A few EUC-JP pairs (or half-width Shift_JIS kana) can be well-formed
  // two-byte UTF-8 by chance; measured, none ever gave a three-byte sequence.
  if (!HasLongSequence(text, length) && IsCompleteEucJp(text, length)) return {};
  return {kUtf8, false};
}

int16_t GuessUtf16Kind(const uint8_t* text, uint32_t length) {
  if (ByteOrderMarkLength(kUtf16Be, text, length) != 0) return kUtf16Be;
  uint32_t evenZeros = 0, oddZeros = 0;
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    evenZeros += text[i] == 0;
    oddZeros += text[i + 1] == 0;
  }
  return evenZeros > oddZeros ? kUtf16Be : kUtf16Le;
}
