#pragma once
// A point on the grid of display lines in 32-bit cells: x a column, y a
// display line. The views keep their scroll position and text extent in it;
// pixels and scroll-bar positions are other units (CPoint, 16-bit thumbs).

#include <cstdint>

struct GridPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const GridPoint&, const GridPoint&) = default;
};
