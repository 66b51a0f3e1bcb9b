#pragma once
// What the hit tests of the text view answer: where a client pixel lies
// against the text area (HitTestPoint), and which character of one display
// line a pixel offset falls on (HitTestLine). Offsets are pixels from
// column 0 of the line, measured with the view font; start and length are
// byte indexes of the display text, which has one byte per cell.

#include <cstdint>

// Flags of HitTestPoint: the pointer is in (or beyond) the margin, at or
// above the top edge, at or beyond the right edge, in the partly visible
// last row or below it.
enum HitFlags : unsigned {
  HitLeft = 1,
  HitAbove = 2,
  HitRight = 4,
  HitBelow = 8,
};

struct PointHit {
  unsigned flags = 0;
  int xOffset = 0;  // pixels right of the margin; -1 in the margin
  int32_t row = 0;  // window row; -1 above the window
};

struct LineHit {
  int32_t start = 0;   // first byte of the character
  int32_t length = 0;  // its bytes: 1, 2, or the cells of an expanded tab
  int left = 0;        // pixel offset of its left edge
  int width = 0;       // its pixel width
  int percent = 0;     // how far into it the offset lies, 0 to 100
};
