/*
 * Turns strings into byte vectors, and byte vectors into hexadecimal text for failure messages.
 */
#pragma once
// Byte-string helpers for codec tests: Bytes("A\x82\xA0") and printable diffs.

#include <cstdint>
#include <string>
#include <vector>

using ByteVector = std::vector<uint8_t>;

inline ByteVector Bytes(const std::string& s) { return ByteVector(s.begin(), s.end()); }

inline std::string Hex(const ByteVector& v) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : v) {
    // Spaces go only between bytes: 82 and 0A give "82 0A".
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}
