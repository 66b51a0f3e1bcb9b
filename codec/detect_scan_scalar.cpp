/*
 * Gathers the detector's figures in up to three walks over the text. The first counts escape
 * sequences and 8-bit bytes; when it finds no 8-bit byte, the check results keep the values they
 * came with. Otherwise the EUC-JP and Shift_JIS checks each walk the text from its start, and the
 * latter also counts kana and pairs.
 */
#include "codec/detect_scan.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kEsc = 0x1B, kSingleShift2 = 0x8E, kHighBit = 0x80;
constexpr uint32_t kEscapeLength = 3;

bool IsDesignation(uint8_t a, uint8_t b) {
  return (a == '(' && (b == 'B' || b == 'I' || b == 'J')) || (a == '$' && (b == '@' || b == 'B'));
}

bool IsEucHigh(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

bool PassesEucCheck(const uint8_t* text, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t b = text[i];
    if (b < kHighBit) continue;
    if (b != kSingleShift2 && !IsEucHigh(b)) return false;
    // A first byte cut off by the end of the text still passes.
    if (i + 1 == length) return true;
    if (!IsEucHigh(text[i + 1])) return false;
    ++i;
  }
  return true;
}

bool PassesShiftJisCheck(const uint8_t* text, uint32_t length, DetectionScan& scan) {
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t b = text[i];
    if (b < kHighBit) continue;
    if (IsHalfwidthKana(b)) {
      ++scan.kana;
    } else if (IsLeadByte(b)) {
      ++scan.pairs;
      if (i + 1 == length) break;
      if (!IsTrailByte(text[i + 1])) return false;
      ++i;
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

// Both checks may start at the first byte instead of the first 8-bit byte:
// only 8-bit bytes take part in them.
void ScanForDetectionScalar(const uint8_t* text, uint32_t length, DetectionScan& scan) {
  for (uint32_t i = 0; i < length; ++i) {
    // The subtraction cannot wrap because i is below length, and it keeps both lookahead bytes
    // inside the text.
    if (text[i] == kEsc && length - i > 2 && IsDesignation(text[i + 1], text[i + 2])) {
      ++scan.escapeSequences;
      i += kEscapeLength - 1;
    } else if (text[i] >= kHighBit) {
      ++scan.highBytes;
    }
  }
  if (scan.highBytes == 0) return;
  scan.eucValid = PassesEucCheck(text, length);
  scan.sjisValid = PassesShiftJisCheck(text, length, scan);
}
