#pragma once
// Byte classes of Shift_JIS (code page 932) and the JIS X 0208 <-> Shift_JIS
// arithmetic. Every layer steps over characters with these.

#include <array>
#include <cstdint>

namespace sjis_detail {
enum : uint8_t { kLead = 1, kTrail = 2, kKana = 4 };

constexpr std::array<uint8_t, 256> MakeByteClasses() {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    uint8_t f = 0;
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) f |= kLead;
    if ((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) f |= kTrail;
    if (b >= 0xA1 && b <= 0xDF) f |= kKana;
    t[b] = f;
  }
  return t;
}
inline constexpr std::array<uint8_t, 256> kByteClasses = MakeByteClasses();
}  // namespace sjis_detail

// First byte of a double-byte character: 0x81-0x9F, 0xE0-0xFC.
constexpr bool IsLeadByte(uint8_t b) { return sjis_detail::kByteClasses[b] & sjis_detail::kLead; }
// Second byte of a double-byte character: 0x40-0x7E, 0x80-0xFC.
constexpr bool IsTrailByte(uint8_t b) { return sjis_detail::kByteClasses[b] & sjis_detail::kTrail; }
// Half-width katakana and punctuation (JIS X 0201): 0xA1-0xDF.
constexpr bool IsHalfwidthKana(uint8_t b) {
  return sjis_detail::kByteClasses[b] & sjis_detail::kKana;
}

// JIS X 0208 code (first byte high) -> Shift_JIS code, or 0 when either byte
// lies outside 0x21-0x7E.
constexpr uint16_t JisToShiftJis(uint16_t jis) {
  unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
  unsigned s2 = (j1 & 1) ? j2 + (j2 <= 0x5F ? 0x1F : 0x20) : j2 + 0x7E;
  unsigned s1 = ((j1 - 0x21) >> 1) + 0x81;
  if (s1 > 0x9F) s1 += 0x40;
  return static_cast<uint16_t>(s1 << 8 | s2);
}

// Shift_JIS code -> JIS X 0208 code, or 0 when it has none (user-defined
// area, invalid pair).
constexpr uint16_t ShiftJisToJis(uint16_t sjis) {
  unsigned s1 = sjis >> 8, s2 = sjis & 0xFF;
  if (!IsLeadByte(static_cast<uint8_t>(s1)) || !IsTrailByte(static_cast<uint8_t>(s2))) return 0;
  unsigned h = s1 < 0xA0 ? s1 - 0x81 : s1 - 0xC1;
  unsigned j1, j2;
  if (s2 >= 0x9F) {
    j1 = 2 * h + 0x22;
    j2 = s2 - 0x7E;
  } else {
    j1 = 2 * h + 0x21;
    j2 = s2 <= 0x7E ? s2 - 0x1F : s2 - 0x20;
  }
  unsigned jis = j1 << 8 | j2;
  if (jis < 0x2121 || jis > 0x7E7E || j2 < 0x21 || j2 > 0x7E) return 0;
  return static_cast<uint16_t>(jis);
}
