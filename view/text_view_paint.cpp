// CTextView: painting the rows of the page in at most three opaque runs each,
// and filling what lies outside the page.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "view/display_pos_order.h"
#include "view/text_view.h"

namespace {

// Fills the part of `rect` inside `clip`, if any.
void FillInside(CDC* dc, const CRect& rect, const CRect& clip, const CBrush& brush) {
  CRect visible;
  if (visible.IntersectRect(rect, clip)) dc->FillRect(&visible, &brush);
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void CTextView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // Whole and partly visible rows.
  const int32_t rows = (client.Height() + m_lineHeight - 1) / m_lineHeight;
  dc->SelectObject(&m_font);
  dc->ExcludeClipRect(client.left, client.top, TextMargin, client.bottom);
  // Column 0 at logical x = 0.
  dc->SetWindowOrg(m_scrollPos.x * m_charWidth - TextMargin, 0);

  LinePaintContext context;
  dc->GetClipBox(&context.clip);
  context.textColour = GetSysColor(COLOR_WINDOWTEXT);
  context.backColour = GetSysColor(COLOR_WINDOW);
  context.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  context.highlightBack = GetSysColor(COLOR_HIGHLIGHT);
  const DisplayPos lo = SmallerDisplayPos(m_anchor, m_end);
  const DisplayPos hi = LargerDisplayPos(m_anchor, m_end);

  for (int32_t i = 0; i < rows; ++i, context.top += m_lineHeight) {
    const int64_t line = int64_t{m_scrollPos.y} + i;
    if (line >= m_textExtent.y) break;  // nothing below the text
    // A row the clip box misses would draw nothing: skip its fetch too.
    if (context.top + m_lineHeight <= context.clip.top || context.top >= context.clip.bottom) {
      continue;
    }
    context.line = static_cast<int32_t>(line);
    context.selFrom = context.selTo = 0;
    if (lo.line <= line && hi.line >= line) {
      context.selFrom = lo.line == line ? lo.column : 0;
      context.selTo = hi.line == line ? hi.column : m_textExtent.x;
      if (context.selFrom == context.selTo) context.selFrom = context.selTo = 0;
    }
    DrawLine(dc, context);
  }
}

void CTextView::DrawLine(CDC* dc, const LinePaintContext& context) {
  CPoint p(0, context.top);
  const char* text = GetLineText(context.line);
  int32_t rest = static_cast<int32_t>(std::strlen(text));
  const auto run = [&](int32_t n, COLORREF fore, COLORREF back) {
    dc->SetTextColor(fore);
    dc->SetBkColor(back);
    p.x += DrawSegment(dc, p, 0, context.clip, text, n);
    text += n;
    rest -= n;
  };
  if (context.selFrom != 0) {
    const int32_t n = std::min(rest, context.selFrom);
    if (n != 0) run(n, context.textColour, context.backColour);
  }
  if (context.selFrom < context.selTo) {
    const int32_t n = std::min(rest, context.selTo - context.selFrom);
    if (n != 0) run(n, context.highlightText, context.highlightBack);
  }
  dc->SetTextColor(context.textColour);
  dc->SetBkColor(context.backColour);
  const int pageRight = ClampToInt((int64_t{m_textExtent.x} - 1) * m_charWidth);
  DrawSegment(dc, p, pageRight - p.x, context.clip, text, rest);
}

int CTextView::DrawSegment(CDC* dc, CPoint p, int minWidth, const CRect& clip, const char* text,
                           int count) {
  const int width = std::max(dc->GetTextExtent(text, count).cx, minWidth);
  const CRect run(p.x, p.y, p.x + width, p.y + m_lineHeight);
  CRect visible;
  if (visible.IntersectRect(run, clip)) {
    dc->ExtTextOut(p.x, p.y, ETO_OPAQUE, &visible, text, static_cast<UINT>(count), nullptr);
  }
  return width;
}

void CTextView::EraseOutsidePage(CDC* dc, const CBrush& brush) {
  CRect client;
  GetClientRect(&client);
  CRect clip;
  dc->GetClipBox(&clip);
  const int64_t xRight = (int64_t{m_textExtent.x} - m_scrollPos.x - 1) * m_charWidth + TextMargin;
  const int xr = ClampToInt(std::min<int64_t>(xRight, client.right));
  FillInside(dc, CRect(xr, 0, client.right, client.bottom), clip, brush);
  const int64_t yBottom = (int64_t{m_textExtent.y} - m_scrollPos.y) * m_lineHeight;
  const int yb = ClampToInt(std::min<int64_t>(yBottom, client.bottom));
  FillInside(dc, CRect(0, yb, xr, client.bottom), clip, brush);
  const CBrush window(GetSysColor(COLOR_WINDOW));
  FillInside(dc, CRect(0, 0, TextMargin, yb), clip, window);
}
