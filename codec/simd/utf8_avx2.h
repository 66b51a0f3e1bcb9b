#pragma once
// The block kernel of the UTF-8 scan: whole 32-byte blocks with table
// look-ups on the nibbles of each byte and the one before it.

#include <cstdint>

inline constexpr uint32_t kUtf8ScanBlock = 32;

struct Utf8BlockScan {
  bool wellFormed;
  uint32_t checked;    // bytes checked: a multiple of the block size
  uint32_t sequences;  // lead bytes among them
};

bool HaveAvx2Utf8Scan();
// Checks the whole blocks of text[0, length); a sequence whose lead byte is
// among the last three checked bytes has not had its continuation checked.
Utf8BlockScan ScanUtf8BlocksAvx2(const uint8_t* text, uint32_t length);
