// Plain byte-at-a-time detector: the oracle for the fast one in codec/.

#include "tests/codec/reference/detect_reference.h"

#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kEsc = 0x1B;
constexpr uint32_t kEscapeLength = 3;
// Cannot collide with a real index, since an index stays below the 32-bit length.
constexpr uint32_t kNoHighByte = 0xFFFFFFFF;
constexpr uint32_t kKanaPercentForEuc = 40;

struct ScanFigures {
  uint32_t escapeBytes = 0;
  uint32_t highBytes = 0;
  uint32_t firstHigh = kNoHighByte;
};

bool IsDesignation(uint8_t a, uint8_t b) {
  return (a == '(' && (b == 'B' || b == 'I' || b == 'J')) || (a == '$' && (b == '@' || b == 'B'));
}

// Half up to the nearest whole percent; 64-bit so any 32-bit count is exact.
uint32_t Percent(uint32_t count, uint32_t total) {
  // The quotient is in tenths of a percent, truncated: 2 of 3 gives 666, then 671 / 10 = 67. An
  // empty total counts as 0 percent.
  if (total == 0) return 0;
  return static_cast<uint32_t>((static_cast<uint64_t>(count) * 1000 / total + 5) / 10);
}

ScanFigures ScanEscapesAndHighBytes(const uint8_t* text, uint32_t length) {
  ScanFigures f;
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t b = text[i];
    // Written as a subtraction because i + 2 could wrap near the 32-bit limit. An ESC without a
    // full designation behind it counts for nothing.
    if (b == kEsc && length - i > 2 && IsDesignation(text[i + 1], text[i + 2])) {
      f.escapeBytes += kEscapeLength;
      i += kEscapeLength - 1;
    } else if (b >= 0x80) {
      ++f.highBytes;
      if (f.firstHigh == kNoHighByte) f.firstHigh = i;
    }
  }
  return f;
}

bool IsEucHigh(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

// `from` is the first high byte; what precedes it is ASCII and cannot fail. After 0x8E this
// accepts 0xA1 to 0xFE, a wider range than the katakana the decoder takes.
bool PassesEucCheck(const uint8_t* text, uint32_t from, uint32_t length) {
  for (uint32_t i = from; i < length; ++i) {
    const uint8_t b = text[i];
    if (b < 0x80) continue;
    if (b != 0x8E && !IsEucHigh(b)) return false;
    // A character cut off by the end of the text is no evidence against the encoding.
    if (i + 1 == length) return true;
    if (!IsEucHigh(text[i + 1])) return false;
    ++i;
  }
  return true;
}

// Also yields the share of half-width katakana among the 8-bit units.
bool PassesShiftJisCheck(const uint8_t* text, uint32_t from, uint32_t length,
                         uint32_t& kanaPercent) {
  uint32_t kana = 0, units = 0;
  bool valid = true;
  for (uint32_t i = from; i < length; ++i) {
    const uint8_t b = text[i];
    if (b < 0x80) continue;
    if (IsHalfwidthKana(b)) {
      ++kana;
      ++units;
    } else if (IsLeadByte(b)) {
      // Units are bytes, so a double-byte character weighs two: B1 82 A0 has 1 kana in 3 units, 33
      // percent.
      units += 2;
      if (i + 1 == length) break;
      if (!IsTrailByte(text[i + 1])) {
        valid = false;
        break;
      }
      ++i;
    } else {
      valid = false;
      break;
    }
  }
  kanaPercent = Percent(kana, units);
  return valid;
}
}  // namespace

DetectionResult ReferenceDetectEncoding(const uint8_t* text, uint32_t length,
                                        bool preferWindowsText) {
  constexpr uint16_t kSjis = EncodingBit(kShiftJis), kJisBit = EncodingBit(kJis),
                     kEuc = EncodingBit(kEucJp);
  const ScanFigures f = ScanEscapesAndHighBytes(text, length);
  const bool escapes = f.escapeBytes != 0, high = f.highBytes != 0;
  if (!escapes && !high) return 0;
  if (!high) return MakeDetectionResult(kJisBit, kJisBit);

  const bool eucValid = PassesEucCheck(text, f.firstHigh, length);
  uint32_t kanaPercent = 0;
  const bool sjisValid = PassesShiftJisCheck(text, f.firstHigh, length, kanaPercent);

  // High bytes that fit neither 8-bit encoding do not outweigh a real designation.
  if (escapes && !eucValid && !sjisValid) return MakeDetectionResult(kJisBit, kJisBit);
  if (!escapes && eucValid && !sjisValid) return MakeDetectionResult(kEuc, kEuc);
  if (!escapes && sjisValid && !eucValid) return MakeDetectionResult(kSjis, kSjis);

  // Reached when the evidence conflicts, or when there are no escapes and both checks agree. JIS
  // is a candidate only if a designation was seen.
  const uint16_t candidates = escapes ? (kSjis | kJisBit | kEuc) : (kSjis | kEuc);
  uint16_t guess;
  if (sjisValid && preferWindowsText) {
    guess = kSjis;
  } else if (escapes && Percent(f.highBytes, length) <= Percent(f.escapeBytes, length)) {
    guess = kJisBit;
  } else if (sjisValid && eucValid) {
    // EUC-JP kana read as Shift JIS look like half-width katakana: A4 A2 scores 100 percent, which
    // points to EUC-JP.
    guess = kanaPercent < kKanaPercentForEuc ? kSjis : kEuc;
  } else {
    guess = eucValid ? kEuc : kSjis;
  }
  return MakeDetectionResult(candidates, guess);
}
