#pragma once
// Encoding detection over raw bytes: a guess plus the set of encodings the
// bytes do not rule out. Reads the text only.

#include <cstdint>

#include "codec/encoding_kind.h"

// Low 16 bits: candidate set; high 16 bits: the guess (one bit). Bits are
// EncodingBit(kind). 0 means pure 7-bit text without escape sequences.
using DetectionResult = uint32_t;

constexpr uint16_t CandidatesOf(DetectionResult r) { return static_cast<uint16_t>(r & 0xFFFF); }
constexpr uint16_t GuessOf(DetectionResult r) { return static_cast<uint16_t>(r >> 16); }
constexpr DetectionResult MakeDetectionResult(uint16_t candidates, uint16_t guess) {
  return static_cast<DetectionResult>(guess) << 16 | candidates;
}
// Sure when the candidates are exactly the guess (7-bit text counts as sure).
constexpr bool IsSureDetection(DetectionResult r) { return CandidatesOf(r) == GuessOf(r); }
// Guess 2 -> JIS, 4 -> EUC-JP, anything else (0 included) -> Shift_JIS.
constexpr EncodingKind GuessedKind(DetectionResult r) {
  return GuessOf(r) == EncodingBit(kJis)     ? kJis
         : GuessOf(r) == EncodingBit(kEucJp) ? kEucJp
                                             : kShiftJis;
}

struct DetectionScan;
// The verdict on the figures of a whole text of `length` bytes.
DetectionResult DecideDetection(const DetectionScan& scan, uint32_t length, bool preferWindowsText);

DetectionResult DetectEncoding(const uint8_t* text, uint32_t length, bool preferWindowsText);
