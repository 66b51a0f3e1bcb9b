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

// The line modulo 100000, grouped with `separator` and right-aligned in six
// characters ("23,456", "     7").
std::string LinePaneText(int32_t line, char separator);
// The column modulo 1000, right-aligned in three characters ("  5").
std::string ColumnPaneText(int16_t column);
