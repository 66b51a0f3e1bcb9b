#pragma once
// The texts of the frame's indicator panes: which string shows a line-end
// kind or an encoding, and how the top line and the first column are
// written. Lines and columns are the 1-based values the views report.

#include <cstdint>
#include <string>

// The string id for a LineEndKind, or 0 (an empty pane) for any other value.
uint32_t LineEndPaneStringId(int16_t kind);
// The string id for an EncodingKind (both UTF-16 kinds show alike); anything
// else is Shift_JIS.
uint32_t EncodingPaneStringId(int16_t kind);

// Characters of the line pane: the largest line number, 2,147,483,647,
// grouped. (A text holds under 4 GiB and a display line at least one byte,
// so its line numbers have at most ten digits too.)
constexpr int kLinePaneChars = 13;

// The whole line, grouped with `separator` and right-aligned in
// kLinePaneChars characters ("    6,256,214", "            7").
std::string LinePaneText(int32_t line, char separator);
// The column modulo 1000, right-aligned in three characters ("  5").
std::string ColumnPaneText(int16_t column);
