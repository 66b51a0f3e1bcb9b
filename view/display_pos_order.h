#pragma once
// Order of selection points: by line, then by column. On a tie the smaller-of
// answers its second argument and the larger-of its first, so that a pair
// (a, b) always yields one point of each.

#include "document/text_pos.h"

constexpr bool DisplayPosLess(const DisplayPos& a, const DisplayPos& b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}
constexpr DisplayPos SmallerDisplayPos(const DisplayPos& a, const DisplayPos& b) {
  return DisplayPosLess(a, b) ? a : b;
}
constexpr DisplayPos LargerDisplayPos(const DisplayPos& a, const DisplayPos& b) {
  return DisplayPosLess(a, b) ? b : a;
}
