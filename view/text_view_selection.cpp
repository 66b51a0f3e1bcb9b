// CTextView: the selection record, the steps of a character or line drag,
// and the invalidation of the text whose highlight changes.

#include <algorithm>
#include <cassert>
#include <cstring>

#include "view/display_pos_order.h"
#include "view/text_view.h"

namespace {

// A point at or past this share of a character goes after it.
constexpr int kAfterPercent = 50;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast would
// turn it negative and flip a rectangle.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// m_anchor lies after m_end when a drag runs backwards, so the order is worked out on each call.
DisplayPos CTextView::GetSelectionStart() const { return SmallerDisplayPos(m_anchor, m_end); }

DisplayPos CTextView::GetSelectionEnd() const { return LargerDisplayPos(m_anchor, m_end); }

// Selects the same font the renderer gets, so measured offsets match painted ones. The caller ends
// the context with DeleteDC.
void CTextView::CreateMeasuringContext(CDC& ic) {
  ic.CreateIC("DISPLAY");
  ic.SelectObject(m_font.IsCreated() ? &m_font : nullptr);
}

// Invalidates by the current scroll position and the old m_anchor and m_end, so both ends are
// stored last and any scrolling must follow. Growing columns 5..10 of a line to 5..14 gives the
// empty gap 5..5 and repaints just 10..14.
void CTextView::MoveSelection(CDC& ic, DisplayPos anchor, DisplayPos end) {
  // What changes colour is what exactly one of the two ranges holds: the
  // gaps between their starts and between their ends where they meet,
  // else both ranges whole.
  const DisplayPos oldFrom = GetSelectionStart(), oldTo = GetSelectionEnd();
  const DisplayPos newFrom = SmallerDisplayPos(anchor, end), newTo = LargerDisplayPos(anchor, end);
  if (DisplayPosLess(SmallerDisplayPos(oldTo, newTo), LargerDisplayPos(oldFrom, newFrom))) {
    InvalidateRange(ic, oldFrom, oldTo);
    InvalidateRange(ic, newFrom, newTo);
  } else {
    InvalidateRange(ic, oldFrom, newFrom);
    InvalidateRange(ic, oldTo, newTo);
  }
  m_anchor = anchor;
  m_end = end;
}

void CTextView::SetSelection(DisplayPos anchor, DisplayPos end) {
  CDC ic;
  CreateMeasuringContext(ic);
  MoveSelection(ic, anchor, end);
  ic.DeleteDC();
  UpdateWindow();
}

// The end is column 0 of the line past the last, which takes in the last line whole; with no lines
// both ends coincide and nothing is selected.
void CTextView::SelectAll() { SetSelection(DisplayPos{0, 0}, DisplayPos{0, m_textExtent.y}); }

int32_t CTextView::PointLine(const PointHit& where, GridPoint& scroll) const {
  const int64_t line = int64_t{m_scrollPos.y} + where.row;
  if (where.flags & HitAbove) {
    --scroll.y;
  } else if ((where.flags & HitBelow) && line < m_textExtent.y) {
    ++scroll.y;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(line, 0, m_textExtent.y));
}

void CTextView::FinishTrackingStep(GridPoint scroll) {
  // Paint the changed runs where they are before the pixels move.
  UpdateWindow();
  ClampPosition(scroll);
  ScrollToPosition(scroll);
  UpdateWindow();
}

void CTextView::TrackCharSelection(CPoint point, BOOL newAnchor) {
  CRect client;
  GetClientRect(&client);
  const PointHit where = HitTestPoint(point, client);
  GridPoint scroll = m_scrollPos;
  const int32_t line = PointLine(where, scroll);
  CDC ic;
  CreateMeasuringContext(ic);

  DisplayPos next{0, line};
  int pixel = 0;  // offset of the point from column 0
  BOOL inText = FALSE;
  if (line < m_textExtent.y) {
    const char* text = GetLineText(line);
    const uint8_t* map = GetLineMap(line);
    LineHit hit;
    const int x = ClampToInt(int64_t{m_scrollPos.x} * m_charWidth + where.xOffset);
    inText = HitTestLine(ic, text, map, x, hit);
    next.column = hit.start;
    pixel = hit.left;
    // Off the right edge the character is always taken in, off the left never. Between them the
    // nearer side wins: in an 8 pixel character, offset 4 gives 50 percent and goes after, offset
    // 3 gives 38 and goes before.
    if ((where.flags & HitRight) || (!(where.flags & HitLeft) && hit.percent >= kAfterPercent)) {
      next.column += hit.length;
      pixel += hit.width;
    }
  }
  // The new end in client pixels. inText is false past a line's end, so a short line scrolled out
  // on the left does not pull the view back.
  const int64_t screenX = int64_t{pixel} + TextMargin - int64_t{m_scrollPos.x} * m_charWidth;
  if (screenX > client.right) {
    ++scroll.x;
  } else if ((screenX < TextMargin && inText) || (where.flags & HitLeft)) {
    --scroll.x;
  }

  if (newAnchor) {
    MoveSelection(ic, next, next);
  } else {
    MoveSelection(ic, m_anchor, next);
  }
  ic.DeleteDC();
  FinishTrackingStep(scroll);
}

void CTextView::TrackLineSelection(CPoint point, BOOL newAnchor) {
  CRect client;
  GetClientRect(&client);
  const PointHit where = HitTestPoint(point, client);
  GridPoint scroll = m_scrollPos;
  const int32_t line = PointLine(where, scroll);
  CDC ic;
  CreateMeasuringContext(ic);

  const DisplayPos lineStart{0, line};
  // m_textExtent.x stands for the line's end; InvalidateLinePart cuts it to the real length.
  const DisplayPos lineEnd{m_textExtent.x, line};
  if (newAnchor) {
    MoveSelection(ic, lineStart, lineEnd);
  } else if (m_anchor.line <= line) {
    // The anchor's line stays whole whichever way the drag turns.
    MoveSelection(ic, DisplayPos{0, m_anchor.line}, lineEnd);
  } else {
    MoveSelection(ic, DisplayPos{m_textExtent.x, m_anchor.line}, lineStart);
  }
  ic.DeleteDC();
  FinishTrackingStep(scroll);
}

int32_t CTextView::LastRowLine() const {
  CRect client;
  GetClientRect(&client);
  const int64_t rows = (int64_t{client.Height()} + m_lineHeight - 1) / m_lineHeight;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{m_scrollPos.y} + rows - 1, INT32_MAX));
}

void CTextView::InvalidateRange(CDC& ic, DisplayPos a, DisplayPos b) {
  const DisplayPos lo = SmallerDisplayPos(a, b);
  const DisplayPos hi = LargerDisplayPos(a, b);
  if (lo.line == hi.line) {
    InvalidateLinePart(ic, lo.line, lo.column, hi.column, FALSE);
    return;
  }
  InvalidateLinePart(ic, lo.line, lo.column, m_textExtent.x, FALSE);
  // Only the lines in view: a range over millions of lines costs a few rows.
  const int32_t first = std::max(lo.line + 1, m_scrollPos.y);
  const int32_t last = std::min(hi.line - 1, LastRowLine());
  for (int32_t line = first; line <= last; ++line) {
    InvalidateLinePart(ic, line, 0, m_textExtent.x, FALSE);
  }
  InvalidateLinePart(ic, hi.line, 0, hi.column, FALSE);
}

void CTextView::InvalidateLinePart(CDC& ic, int32_t line, int32_t from, int32_t to, BOOL erase) {
  // Drops the line past the text that SelectAll and drags below the end produce, before
  // GetLineText is asked for it.
  if (line < 0 || line >= m_textExtent.y || from == to) return;
  if (line < m_scrollPos.y || line > LastRowLine()) return;
  const char* text = GetLineText(line);
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  from = std::clamp(from, 0, length);
  to = std::clamp(to, 0, length);
  if (from >= to) return;
  // With 8 pixel characters, scroll column 10 and from 12, this is 96 - 80, or 16 pixels right of
  // the margin.
  const int64_t left = int64_t{from > 0 ? ic.GetTextExtent(text, from).cx : 0} -
                       int64_t{m_scrollPos.x} * m_charWidth + TextMargin;
  const int64_t width = ic.GetTextExtent(text + from, to - from).cx;
  const int64_t top = (int64_t{line} - m_scrollPos.y) * m_lineHeight;
  CRect client;
  GetClientRect(&client);
  // The margin shows no text.
  const CRect textArea(std::min(TextMargin, client.right), client.top, client.right, client.bottom);
  const CRect run(ClampToInt(left), ClampToInt(top), ClampToInt(left + width),
                  ClampToInt(top + m_lineHeight));
  CRect visible;
  if (visible.IntersectRect(run, textArea)) InvalidateRect(&visible, erase);
  assert(visible.left >= TextMargin || visible.IsRectEmpty());
}
