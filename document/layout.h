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
#include <memory>
#include <vector>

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

// The layout of a text decoded piece by piece, each piece laid out while its
// decoded bytes are still in the cache. Every piece but the last ends right
// after an LF, where a display line starts whatever came before. A piece is
// laid out into one of `slices` slices (on any thread, one slice per piece at
// a time), then copied, in the text's order, into the table; Finish lays out
// the rest of the text in one pass and gives LayoutText's result.
class CPieceLayout {
 public:
  static constexpr uint32_t kNotLaidOut = UINT32_MAX;

  CPieceLayout(int wrapColumns, int tabWidth);
  CPieceLayout(const CPieceLayout&) = delete;
  CPieceLayout& operator=(const CPieceLayout&) = delete;
  ~CPieceLayout();

  // For a text of at most `length` bytes, pieces of at most `pieceBytes`.
  // False, with nothing taken, when memory ran out.
  bool Start(uint32_t length, uint32_t pieceBytes, unsigned slices);
  // The piece's entries (relative to its start; the first piece's also 0),
  // or kNotLaidOut when the next piece cannot start a display line.
  uint32_t LayOutPiece(unsigned slice, bool first, bool last, const uint8_t* bytes, uint32_t n);
  // Room in the table for entries [0, entries).
  bool Fits(uint64_t entries) const { return entries <= m_built.capacity; }
  // Copies a slice to table[entryAt, ...), each entry moved on by `at`.
  void Place(unsigned slice, uint32_t entries, uint32_t entryAt, uint32_t at);
  // The table holds the `entries` entries of text[0, laidTo).
  void SetLaidOut(uint32_t laidTo, uint32_t entries) {
    m_laidTo = laidTo;
    m_entries = entries;
  }
  // As LayoutText(text, length, wrapColumns, tabWidth, lineStarts).
  bool Finish(const uint8_t* text, uint32_t length, OffsetTable& lineStarts);

 private:
  uint32_t m_wrap, m_tab;
  uint32_t m_sliceRoom = 0;
  uint32_t m_laidTo = 0, m_entries = 0;
  OffsetTable m_built;
  std::vector<std::unique_ptr<uint32_t[]>> m_slices;
};
