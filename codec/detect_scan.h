#pragma once
// The figures of one pass of the encoding detector over a text: escape
// sequences, 8-bit bytes and the outcome of the EUC-JP and Shift_JIS checks.

#include <cstdint>

struct DetectionScan {
  uint32_t escapeSequences = 0;  // ESC ( B, ESC ( I, ESC ( J, ESC $ @, ESC $ B
  uint32_t highBytes = 0;        // bytes 0x80 and above
  bool eucValid = true;
  bool sjisValid = true;
  // Shift_JIS check, meaningful only while it passes: half-width katakana
  // outside pairs, and pairs (a lead byte that ends the text included).
  uint32_t kana = 0;
  uint32_t pairs = 0;
  // Set when the scan stopped early because neither check can pass and an
  // escape was seen: highBytes, kana and pairs no longer matter then.
  bool stoppedEarly = false;
};

// The figures of a text made of consecutive pieces, each scanned on its own:
// exact when every piece but the last ends in a byte below 0x40 (a line end),
// which no pair, check or escape sequence reaches across.
void AddDetectionScan(DetectionScan& total, const DetectionScan& piece);
// The best kernels' scan (the one-pass detector's).
void ScanForDetection(const uint8_t* text, uint32_t length, DetectionScan& scan);

// Byte at a time; the block kernels give the same figures.
void ScanForDetectionScalar(const uint8_t* text, uint32_t length, DetectionScan& scan);
