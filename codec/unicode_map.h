#pragma once
// Code page 932 <-> Unicode for the Unicode decoders and the UTF-8 writer.
// Single bytes: ASCII as is, half-width katakana 0xA1-0xDF are
// U+FF61-U+FF9F, 0x80 is U+0080 and 0xA0, 0xFD-0xFF are U+F8F0-U+F8F3. A
// lead byte without its trail byte and an unassigned pair read as U+30FB,
// the code page's default character, as the window layer reads them.

#include <array>
#include <cstdint>
#include <utility>

// Lead bytes in the order their codes are preferred when a Unicode value has
// several: JIS X 0208 rows, NEC row 13, IBM extensions, NEC-selected IBM
// extensions, the user-defined area, then whatever is left (inclusive ranges).
inline constexpr std::array<std::pair<uint8_t, uint8_t>, 8> kCp932LeadPreference = {{
    {0x81, 0x84},
    {0x88, 0x9F},
    {0xE0, 0xEA},
    {0x87, 0x87},
    {0xFA, 0xFC},
    {0xED, 0xEE},
    {0xF0, 0xF9},
    {0x85, 0xEF},  // 0x85, 0x86, 0xEB-0xEF and the rest, skipped when already seen
}};

inline constexpr char32_t kCp932DefaultUnicode = 0x30FB;
// 〓 (GETA MARK): what a character without a code becomes.
inline constexpr uint16_t kCp932Replacement = 0x81AC;
// UnicodeToCp932's answer for a character without a code.
inline constexpr uint16_t kNoCp932Code = 0xFFFF;

// The Unicode value of the single byte b (not a lead byte).
char32_t Cp932SingleByteToUnicode(uint8_t b);
// The Unicode value of the pair lead, trail (both valid), or U+30FB.
char32_t Cp932PairToUnicode(uint8_t lead, uint8_t trail);

// The code of `u`: a single byte below 0x100, a pair above, or kNoCp932Code.
// Where code page 932 has one character for two Unicode values (the JIS and
// the Microsoft forms of 〜 ‖ − ¢ £ ¬ —, the broken bar) both give it; where
// it has two codes for one value the JIS rows win, then NEC row 13, the IBM
// extensions, the NEC-selected IBM extensions and the user-defined area.
uint16_t UnicodeToCp932(char32_t u);
// The same for the BMP as a table of 0x10000 codes, for the decoders' loops.
const uint16_t* UnicodeToCp932Table();
