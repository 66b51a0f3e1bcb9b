#pragma once
// The arithmetic between 32-bit grid coordinates and the 16-bit scroll bars,
// and the scroll steps. No widgets here, so it can be checked over any
// number of lines. The bars always span 0..ScrollBarMax whatever the extent;
// coordinates are mapped proportionally, so a thumb at ScrollBarMax reaches
// the extent itself (the position after the last line or column).

#include <cstdint>

constexpr int ScrollBarMax = 32767;
// Columns moved by a horizontal jump (Ctrl with an arrow key).
constexpr int32_t ScrollJumpColumns = 20;

enum ScrollUnit : int {
  UnitStep = 0,  // one column or line
  UnitJump = 1,  // ScrollJumpColumns columns; no vertical movement
  UnitPage = 2,  // one column or row less than fits
  UnitEnd = 3,   // forward: last column/line at the far edge (never back); back: 0
};

// Thumb of `coordinate` on a bar over `extent` (> 0) cells, 0..ScrollBarMax
// for coordinates 0..extent.
int ThumbOfCoordinate(int32_t coordinate, int32_t extent);
// Coordinate of a thumb value (unsigned 16-bit, as the bar reports it) over
// `extent` cells; not clamped.
int32_t CoordinateOfThumb(unsigned thumb, int32_t extent);

// One scroll step from `coordinate`, where `fit` cells fit the window and
// `jump` is what UnitJump moves (ScrollJumpColumns across, 0 down). Not
// clamped to the extent; saturates at the 32-bit range.
int32_t StepCoordinate(int32_t coordinate, bool forward, ScrollUnit unit, int32_t fit,
                       int32_t extent, int32_t jump);
