#pragma once
// The internal text together with its display lines (line-start table, wrap
// column W, tab width T): the conversions between text offsets and display
// positions, and each display line's text and boundary map for drawing. A
// borrowed view; the document makes one over its own fields for each question.
//
// On the display a TAB at column c takes min(T - (c mod T), W - c) cells (none
// at column W), the LF that ends a line takes 1, so a line has at most W + 1
// cells; column W + 1 is the point after everything on a line. Display line n
// (the line count) is the end of the text.
//
// The table must be the layout of this very text with W and T: conversions
// rely on every entry being a character start and on lines of at most W + 1
// bytes. Each conversion costs a binary search over the table and one line.

#include <cstdint>

#include "document/huge_array.h"
#include "document/text_pos.h"

// Size of each of the two buffers the per-line operations answer in.
inline constexpr uint32_t kDisplayLineBufferBytes = 300;

class LaidOutText {
 public:
  // `entries` is the table's length: line count + 1, or 0 for an empty text.
  LaidOutText(const uint8_t* text, uint32_t length, const uint32_t* lineStarts, uint32_t entries,
              int wrapColumns, int tabWidth);
  // Over the document's containers, which hold no spare room.
  LaidOutText(const HugeBuffer& text, const OffsetTable& lineStarts, int wrapColumns, int tabWidth)
      : LaidOutText(text.data, text.capacity, lineStarts.data, lineStarts.capacity, wrapColumns,
                    tabWidth) {}

  const uint8_t* Text() const { return m_text; }
  uint32_t Length() const { return m_length; }
  int WrapColumns() const { return m_wrapColumns; }

  int32_t GetLineCount() const { return m_lineCount; }
  // {W + 1, n}: the grid the views scroll over.
  DisplayPos GetExtent() const { return {m_wrapColumns + 1, m_lineCount}; }
  // First byte of display line `line` (0..n); line n gives the text length.
  TextPos LineStart(int32_t line) const;

  // The display line holding pos (pos <= length; the length gives n).
  int32_t LineOfTextPos(TextPos pos) const;
  // Start of the character whose cells hold p.column; a column before the line
  // gives its start, one at or past its last cell the next line's start.
  TextPos DisplayPosToTextPos(DisplayPos p) const;
  // An offset on a second byte lies one column after its character's first cell.
  DisplayPos TextPosToDisplayPos(TextPos pos) const;
  // Whether pos is the second byte of a double-byte character.
  bool IsSecondByte(TextPos pos) const;

  // NUL-terminated, one byte per cell: TABs and LF as spaces, double-byte
  // characters as they are, other unprintable bytes as a space. The buffer is
  // shared and overwritten by the next call.
  const char* GetDisplayLineText(int32_t line) const;
  // One byte per cell, each the cell's distance from its character's first
  // cell, then a final 0. Shared buffer as above.
  const uint8_t* GetDisplayLineMap(int32_t line) const;

 private:
  // Cells of a TAB at column c on a display line.
  int TabCells(int column) const;
  int32_t ClampLine(int32_t line) const;
  // Whether text[from, to) holds a TAB byte; without one every byte is a cell.
  bool HasTab(uint32_t from, uint32_t to) const;

  const uint8_t* m_text;
  uint32_t m_length;
  const uint32_t* m_lineStarts;
  int32_t m_lineCount;
  int m_wrapColumns;
  int m_tabWidth;
};
