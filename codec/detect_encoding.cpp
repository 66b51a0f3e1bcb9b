/*
 * Guesses the encoding of a text in two stages: a scan gathers counts and validity flags, then
 * Decide weighs them. DetectEncoding does both in one call. For a text handled in pieces,
 * ScanForDetection runs on each piece, AddDetectionScan merges the results and DecideDetection
 * judges the total. The result holds both the possible encodings and one guess among them.
 */
#include "codec/detect_encoding.h"

#include <cassert>

#include "codec/codec_with_kernels.h"
#include "codec/detect_scan.h"
#include "codec/simd/block_kernels.h"

namespace {
constexpr uint32_t kEscapeLength = 3;
constexpr uint32_t kKanaPercentForEuc = 40;

// Half up to the nearest whole percent; 64-bit so any 32-bit count is exact.
uint32_t Percent(uint32_t count, uint32_t total) {
  if (total == 0) return 0;
  // Works in tenths of a percent: 7 of 16 gives 7000 / 16 = 437, plus 5 is 442, so 44.
  return static_cast<uint32_t>((static_cast<uint64_t>(count) * 1000 / total + 5) / 10);
}

DetectionResult Decide(const DetectionScan& f, uint32_t length, bool preferWindowsText) {
  constexpr uint16_t kSjis = EncodingBit(kShiftJis), kJisBit = EncodingBit(kJis),
                     kEuc = EncodingBit(kEucJp);
  const bool escapes = f.escapeSequences != 0, high = f.highBytes != 0;
  // Without escapes or high bytes nothing tells the encodings apart, so no candidate is set.
  if (!escapes && !high) return 0;
  if (!high) return MakeDetectionResult(kJisBit, kJisBit);

  const bool eucValid = f.eucValid, sjisValid = f.sjisValid;
  if (escapes && !eucValid && !sjisValid) return MakeDetectionResult(kJisBit, kJisBit);
  if (!escapes && eucValid && !sjisValid) return MakeDetectionResult(kEuc, kEuc);
  if (!escapes && sjisValid && !eucValid) return MakeDetectionResult(kSjis, kSjis);
  assert(!f.stoppedEarly);  // an early stop is decided above

  const uint16_t candidates = escapes ? (kSjis | kJisBit | kEuc) : (kSjis | kEuc);
  uint16_t guess;
  // The preference outranks the escape and katakana tests, but only for valid Shift_JIS, and it
  // leaves the candidates unchanged.
  if (sjisValid && preferWindowsText) {
    guess = kSjis;
  } else if (escapes &&
             Percent(f.highBytes, length) <= Percent(f.escapeSequences * kEscapeLength, length)) {
    // High bytes take no larger share than the escapes themselves: 10 escapes outweigh up to 30
    // high bytes, or slightly more where both round to the same percent.
    guess = kJisBit;
  } else if (sjisValid && eucValid) {
    // Units of 8-bit characters: a pair counts two bytes (so does a lead
    // byte that ends the text), a katakana one; 32-bit like the counts.
    const uint32_t units = 2 * f.pairs + f.kana;
    // EUC-JP bytes from 0xA1 to 0xDF read as katakana in Shift_JIS, so many katakana point to
    // EUC-JP. With 30 pairs and 20 katakana, 20 of 80 is 25 percent: Shift_JIS. With 10 pairs and
    // 30 katakana, 30 of 50 is 60 percent: EUC-JP.
    guess = Percent(f.kana, units) < kKanaPercentForEuc ? kSjis : kEuc;
  } else {
    // Shift_JIS is also the fallback when neither encoding is valid.
    guess = eucValid ? kEuc : kSjis;
  }
  return MakeDetectionResult(candidates, guess);
}
}  // namespace

// `length` must be that of the whole text behind `scan`, since the escape test compares shares of
// it.
DetectionResult DecideDetection(const DetectionScan& scan, uint32_t length,
                                bool preferWindowsText) {
  return Decide(scan, length, preferWindowsText);
}

void AddDetectionScan(DetectionScan& total, const DetectionScan& piece) {
  total.escapeSequences += piece.escapeSequences;
  total.highBytes += piece.highBytes;
  // One invalid piece rules the encoding out for the whole text, so a flag once false stays false.
  total.eucValid = total.eucValid && piece.eucValid;
  total.sjisValid = total.sjisValid && piece.sjisValid;
  total.kana += piece.kana;
  total.pairs += piece.pairs;
  total.stoppedEarly = total.stoppedEarly || piece.stoppedEarly;
}

void ScanForDetection(const uint8_t* text, uint32_t length, DetectionScan& scan) {
  if (const BlockKernels* kernels = ActiveBlockKernels()) {
    kernels->scanForDetection(text, length, scan);
  } else {
    ScanForDetectionScalar(text, length, scan);
  }
}

DetectionResult DetectEncodingWithKernels(const BlockKernels* kernels, const uint8_t* text,
                                          uint32_t length, bool preferWindowsText) {
  DetectionScan scan;
  if (kernels) {
    kernels->scanForDetection(text, length, scan);
  } else {
    ScanForDetectionScalar(text, length, scan);
  }
  return Decide(scan, length, preferWindowsText);
}

DetectionResult DetectEncoding(const uint8_t* text, uint32_t length, bool preferWindowsText) {
  return DetectEncodingWithKernels(ActiveBlockKernels(), text, length, preferWindowsText);
}
