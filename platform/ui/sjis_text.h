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
// double-byte character decodes as U+30FB.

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

// The clipboard's conversions between code page 932 with CR LF line ends
// and Unicode with LF, each one pass writing into room the caller made,
// character for character as the functions above convert.

// Code page 932 to UTF-16 with each CR LF as LF (a CR alone stays). `out`
// has room for `count` units, the most it can need; the units written.
size_t Cp932CrLfToUtf16Lf(const char* bytes, size_t count, char16_t* out);
// The same text in UTF-8, the bytes QString::toUtf8 gives for it.
inline constexpr size_t kMaxUtf8PerCp932Byte = 3;
// `out` has room for kMaxUtf8PerCp932Byte * count bytes; the bytes written.
size_t Cp932CrLfToUtf8Lf(const char* bytes, size_t count, char* out);
// UTF-16 to code page 932 as QStringToCp932 encodes it, each LF that does
// not follow a CR written as CR LF. `out` has room for
// kMaxCp932PerUtf16Unit * count bytes; the bytes written.
inline constexpr size_t kMaxCp932PerUtf16Unit = 2;
size_t Utf16LfToCp932CrLf(const char16_t* text, size_t count, char* out);
// The bytes Utf16LfToCp932CrLf writes for `text`.
size_t Cp932CrLfLength(const char16_t* text, size_t count);
