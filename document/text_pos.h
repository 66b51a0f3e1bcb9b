#pragma once
// The two position vocabularies of the document and the views.

#include <cstdint>

// Byte offset into the internal text, 0 to the text length (the length itself
// is the point after the last byte).
using TextPos = uint32_t;

// A point on the grid of display lines: `column` in cells after tab expansion
// (a double-byte character is 2 cells), `line` a display-line index. Line n
// (the line count), column 0, is the end of the text.
struct DisplayPos {
  int32_t column = 0;
  int32_t line = 0;

  friend bool operator==(const DisplayPos&, const DisplayPos&) = default;
};
