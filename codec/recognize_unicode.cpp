#include "codec/recognize_unicode.h"

#include <initializer_list>

#include "codec/utf8_scan.h"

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
  return {kUtf8, scan.sequences >= kSureUtf8Sequences};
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
