// CTextView: where a client pixel lies against the text area, and which
// character of a display line a pixel offset falls on.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "view/text_view.h"

namespace {

constexpr int kPercent = 100;
constexpr double kRound = 0.5;

}  // namespace

PointHit CTextView::HitTestPoint(CPoint point, const CRect& client) const {
  PointHit hit;
  // The window's outermost pixel rows and columns count as outside, so that a
  // window filling the screen still scrolls when the pointer reaches its edge.
  if (point.y <= 0) {
    hit.row = -1;
    hit.flags |= HitAbove;
  } else {
    const int y = point.y < client.bottom - 1 ? point.y : client.bottom;
    hit.row = y / m_lineHeight;
  }
  if (client.bottom / m_lineHeight <= hit.row) hit.flags |= HitBelow;
  if (point.x <= TextMargin) {
    hit.xOffset = -1;
    hit.flags |= HitLeft;
  } else if (point.x >= client.right - 1) {
    hit.xOffset = client.right - TextMargin;
    hit.flags |= HitRight;
  } else {
    hit.xOffset = point.x - TextMargin;
  }
  return hit;
}

BOOL CTextView::HitTestLine(const CDC& ic, const char* text, const uint8_t* map, int x,
                            LineHit& hit) {
  const auto width = [&ic, text](int32_t from, int32_t to) {
    return to > from ? ic.GetTextExtent(text + from, to - from).cx : 0;
  };
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  BOOL inside = TRUE;
  if (x < 0) {
    x = 0;
    inside = FALSE;
  }
  const int whole = width(0, length);
  if (x >= whole) {
    hit = LineHit{length, 0, whole, 0, 0};
    return FALSE;
  }
  // Halving over the bytes, measuring only from the last character start
  // known to lie left of x: O(log n) prefixes of one line.
  int32_t lo = 0, hi = length;
  int loLeft = 0;  // pixel offset of lo
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    // A map that disagrees with its text must not lead the start before lo.
    const int32_t start = mid - std::min<int32_t>(map[mid], mid - lo);
    assert(start >= lo);
    int32_t end = start + 1;
    while (end < length && map[end] > 0) ++end;
    const int left = loLeft + width(lo, start);
    const int charWidth = width(start, end);
    if (x < left) {
      hi = start;
    } else if (x >= left + charWidth) {
      lo = end;
      loLeft = left + charWidth;
    } else {
      hit.start = start;
      hit.length = end - start;
      hit.left = left;
      hit.width = charWidth;
      hit.percent = static_cast<int>(
          std::floor(static_cast<double>(x - left) / charWidth * kPercent + kRound));
      return inside;
    }
  }
  // Only widths that do not add up (they do in the view font) get here.
  hit = LineHit{length, 0, whole, 0, 0};
  return FALSE;
}

LRESULT CTextView::OnHelpHitTest(CPoint point) { return point.x < TextMargin ? 1 : 0; }
