#pragma once
// Code page 932 (Shift_JIS with the NEC and IBM extensions) <-> Unicode at
// the edge of the UI: text drawing, measuring, clipboard and dialog fields.
//
// The double-byte table is read once from the toolkit's converter (ICU),
// one character at a time, so the result never depends on converter state
// across calls. Single bytes follow code page 932: ASCII as is (0x5C stays
// U+005C), half-width katakana 0xA1-0xDF are U+FF61-U+FF9F, and 0x80, 0xA0,
// 0xFD-0xFF are U+0080, U+F8F0-U+F8F3. A lead byte without a valid trail
// byte, and a pair the code page leaves unassigned, decode as U+30FB
// (the code page's default character); nothing is ever dropped, so every
// character accounts for one or two bytes.
//
// Without a converter for Shift_JIS (a toolkit built without ICU) every
// double-byte character decodes as U+30FB; Cp932TableAvailable tells.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr char16_t kCp932DefaultChar = u'\u30FB';

struct Cp932Char {
  char16_t unicode;
  uint8_t length;  // bytes taken: 1 or 2; 0 only at the end of the input
};

// The character that starts at bytes[0] of `count` bytes.
Cp932Char DecodeCp932Char(const uint8_t* bytes, size_t count);

QString Cp932ToQString(const char* bytes, size_t count);
inline QString Cp932ToQString(std::string_view bytes) {
  return Cp932ToQString(bytes.data(), bytes.size());
}
std::string Cp932ToUtf8(std::string_view bytes);

// Unicode to code page 932. Characters without a code become "?"; the JIS
// forms of a few symbols that code page 932 codes under other Unicode values
// (WAVE DASH, DOUBLE VERTICAL LINE, MINUS SIGN, CENT/POUND/NOT SIGN, EM DASH,
// BROKEN BAR) take the code page's code for that symbol.
std::string QStringToCp932(const QString& text);
std::string Utf8ToCp932(std::string_view utf8);

// Whether the double-byte table came from the toolkit's converter.
bool Cp932TableAvailable();
