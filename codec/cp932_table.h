#pragma once
// The double-byte characters of code page 932 (JIS X 0208, NEC row 13, the
// NEC-selected and IBM extensions, the user-defined area) as Unicode.
// Generated once from the C library's converter (tests/tools/make_cp932_table).

#include <cstdint>

inline constexpr unsigned kCp932LeadCount = 60;    // 0x81-0x9F, 0xE0-0xFC
inline constexpr unsigned kCp932TrailCount = 189;  // 0x40-0xFC

// Row-major by lead, then trail - 0x40; 0 where the code page assigns nothing.
extern const char16_t kCp932PairTable[kCp932LeadCount * kCp932TrailCount];

// Index of a lead byte (0x81-0x9F, 0xE0-0xFC) in the table.
constexpr unsigned Cp932LeadIndex(uint8_t lead) {
  return lead < 0xA0 ? lead - 0x81u : lead - 0xC1u;
}
