#pragma once
// Breaking the internal text into display lines. A line ends after each LF
// and, when the next character would pass the wrap column, before that
// character; a TAB whose tab stop lies past the wrap column ends its line
// instead. Columns are cells: 1 per single-byte character (LF included), 2 per
// double-byte character, T - (c mod T) for a TAB at column c.
//
// The table holds the offset of every display line's first byte and a final
// entry equal to the text length; it is empty for an empty text. Its entries
// strictly increase and never fall inside a double-byte character.

#include <algorithm>
#include <cstdint>

#include "document/huge_array.h"

inline constexpr int kMinWrapColumns = 2;
inline constexpr int kMaxWrapColumns = 255;
inline constexpr int kMinTabWidth = 1;
inline constexpr int kMaxTabWidth = 64;

// Settings limited to the values the layout accepts; the lower limit wins.
constexpr int LimitWrapColumns(int columns) {
  return std::min(std::max(columns, kMinWrapColumns), kMaxWrapColumns);
}
constexpr int LimitTabWidth(int width) {
  return std::min(std::max(width, kMinTabWidth), kMaxTabWidth);
}

// Lays out text[0, length) at wrapColumns/tabWidth. The new table is built
// aside and replaces `lineStarts` only when complete: TRUE then; FALSE when
// memory ran out, with `lineStarts` untouched.
//
// A lead byte that is the text's last byte has no partner: it counts as one
// single-byte cell (the decoder never produces one).
bool LayoutText(const uint8_t* text, uint32_t length, int wrapColumns, int tabWidth,
                OffsetTable& lineStarts);
