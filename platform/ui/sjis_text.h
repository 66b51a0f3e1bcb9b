#pragma once
// Code page 932 <-> Unicode at the edge of the UI (drawing, measuring, the
// clipboard, dialog fields), by the codec's table (codec/unicode_map.h): a
// lead byte without a valid trail byte and an unassigned pair decode as
// U+30FB, so every character accounts for one or two bytes. A character
// without a code encodes as "?".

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

QString Cp932ToQString(std::string_view bytes);
std::string Cp932ToUtf8(std::string_view bytes);
std::string QStringToCp932(const QString& text);
std::string Utf8ToCp932(std::string_view utf8);

// The clipboard's conversions between CR LF and LF line ends, each one pass
// into room the caller made, character for character as above.

// Each CR LF as LF; `out` has room for `count` units; the units written.
size_t Cp932CrLfToUtf16Lf(const char* bytes, size_t count, char16_t* out);
inline constexpr size_t kMaxUtf8PerCp932Byte = 3;
// `out` has room for kMaxUtf8PerCp932Byte * count bytes; the bytes written.
size_t Cp932CrLfToUtf8Lf(const char* bytes, size_t count, char* out);
// Each LF that does not follow a CR as CR LF; `out` has room for
// kMaxCp932PerUtf16Unit * count bytes; the bytes written.
inline constexpr size_t kMaxCp932PerUtf16Unit = 2;
size_t Utf16LfToCp932CrLf(const char16_t* text, size_t count, char* out);
// The bytes Utf16LfToCp932CrLf writes for `text`.
size_t Cp932CrLfLength(const char16_t* text, size_t count);
