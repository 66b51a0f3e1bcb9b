/*
 * Paints one page of text in two passes that share the geometry held in m_page. EraseOutsidePage
 * fills what lies beside and below the text, in client pixels. DrawRows then shifts the origin so
 * that column 0 is at x = 0, fetches each visible line and cuts it at the selection ends. DrawLine
 * and DrawSegment put out the resulting runs from left to right, each starting where the previous
 * one ended.
 */
#include "view/text_renderer.h"

#include <algorithm>
#include <cstring>

#include "view/display_pos_order.h"

namespace {

// Fills the part of `rect` inside `clip`, if any.
void FillInside(CDC* dc, const CRect& rect, const CRect& clip, const CBrush& brush) {
  CRect visible;
  if (visible.IntersectRect(rect, clip)) dc->FillRect(&visible, &brush);
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

TextColours TextColours::System() {
  return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW),
          GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
}

// The page and colours are copied but the font is kept by reference, so the font must outlive the
// renderer.
TextRenderer::TextRenderer(const CFont& font, const TextPage& page, LineSource lines,
                           const TextColours& colours)
    : m_font(font), m_page(page), m_lines(std::move(lines)), m_colours(colours) {
  // DrawRows divides by the line height, so a zero cell must not get through.
  m_page.charWidth = std::max(m_page.charWidth, 1);
  m_page.lineHeight = std::max(m_page.lineHeight, 1);
}

void TextRenderer::DrawRows(CDC* dc) const {
  const TextPage& page = m_page;
  // Whole and partly visible rows.
  const int32_t rows = (page.client.cy + page.lineHeight - 1) / page.lineHeight;
  dc->SelectObject(&m_font);
  // This must come before the origin moves, while coordinates are still client pixels. It keeps
  // text scrolled to the left out of the margin.
  dc->ExcludeClipRect(0, 0, Margin, page.client.cy);
  // Column 0 at logical x = 0.
  dc->SetWindowOrg(ClampToInt(int64_t{page.scroll.x} * page.charWidth - Margin), 0);

  Row row;
  // Read after the origin has moved, so the box is in the same logical coordinates as the rows.
  dc->GetClipBox(&row.clip);
  const DisplayPos lo = SmallerDisplayPos(page.anchor, page.end);
  const DisplayPos hi = LargerDisplayPos(page.anchor, page.end);
  // The row top advances in the loop header, so a skipped row still pushes the next one down.
  for (int32_t i = 0; i < rows; ++i, row.top += page.lineHeight) {
    const int64_t line = int64_t{page.scroll.y} + i;
    if (line >= page.extent.y) break;  // nothing below the text
    // A row the clip box misses would draw nothing: skip its fetch too.
    if (row.top + page.lineHeight <= row.clip.top || row.top >= row.clip.bottom) continue;
    row.line = static_cast<int32_t>(line);
    row.selFrom = row.selTo = 0;
    if (lo.line <= line && hi.line >= line) {
      row.selFrom = lo.line == line ? lo.column : 0;
      row.selTo = hi.line == line ? hi.column : page.extent.x;
      // An empty range such as 5 to 5 would make DrawLine split the text at column 5 for nothing.
      if (row.selFrom == row.selTo) row.selFrom = row.selTo = 0;
    }
    DrawLine(dc, row);
  }
}

void TextRenderer::DrawLine(CDC* dc, const Row& row) const {
  CPoint p(0, row.top);
  const char* text = m_lines(row.line);
  int32_t rest = static_cast<int32_t>(std::strlen(text));
  const auto run = [&](int32_t n, COLORREF fore, COLORREF back) {
    dc->SetTextColor(fore);
    dc->SetBkColor(back);
    p.x += DrawSegment(dc, p, 0, row.clip, text, n);
    text += n;
    rest -= n;
  };
  if (row.selFrom != 0) {
    const int32_t n = std::min(rest, row.selFrom);
    if (n != 0) run(n, m_colours.text, m_colours.back);
  }
  if (row.selFrom < row.selTo) {
    // selTo may lie far beyond the text, so the remaining length limits the run: 8 bytes selected
    // from 5 to 81 highlight 3.
    const int32_t n = std::min(rest, row.selTo - row.selFrom);
    if (n != 0) run(n, m_colours.highlightText, m_colours.highlightBack);
  }
  dc->SetTextColor(m_colours.text);
  dc->SetBkColor(m_colours.back);
  const int pageRight = ClampToInt((int64_t{m_page.extent.x} - 1) * m_page.charWidth);
  // Called even with no text left, so that the background of an empty line is still filled up to
  // the page edge.
  DrawSegment(dc, p, pageRight - p.x, row.clip, text, rest);
}

int TextRenderer::DrawSegment(CDC* dc, CPoint p, int minWidth, const CRect& clip, const char* text,
                              int count) const {
  // The full width is returned even when the run is clipped away, because the next run starts
  // after it.
  const int width = std::max(dc->GetTextExtent(text, count).cx, minWidth);
  const CRect run(p.x, p.y, p.x + width, p.y + m_page.lineHeight);
  CRect visible;
  if (visible.IntersectRect(run, clip)) {
    dc->ExtTextOut(p.x, p.y, ETO_OPAQUE, &visible, text, static_cast<UINT>(count), nullptr);
  }
  return width;
}

void TextRenderer::EraseOutsidePage(CDC* dc, const CBrush& outside) const {
  const TextPage& page = m_page;
  const CRect client(0, 0, page.client.cx, page.client.cy);
  CRect clip;
  dc->GetClipBox(&clip);
  // extent.x is one more than the page's columns: 81 at scroll 0 with 8-pixel cells puts the edge
  // at 80 * 8 + 10 = 650.
  const int64_t xRight = (int64_t{page.extent.x} - page.scroll.x - 1) * page.charWidth + Margin;
  const int xr = ClampToInt(std::min<int64_t>(xRight, client.right));
  FillInside(dc, CRect(xr, 0, client.right, client.bottom), clip, outside);
  const int64_t yBottom = (int64_t{page.extent.y} - page.scroll.y) * page.lineHeight;
  const int yb = ClampToInt(std::min<int64_t>(yBottom, client.bottom));
  // Stops at xr because the strip to the right is already filled over the full height.
  FillInside(dc, CRect(0, yb, xr, client.bottom), clip, outside);
  const CBrush window(m_colours.back);
  FillInside(dc, CRect(0, 0, Margin, yb), clip, window);
}

BOOL TextRenderer::Paint(QPaintDevice* device, const CBrush& outside, const QRegion& clip) const {
  CDC dc;
  if (!dc.CreateForDevice(device, clip)) return FALSE;
  dc.SaveDC();
  EraseOutsidePage(&dc, outside);
  // DrawRows starts from the state before erasing. It runs last because it leaves the origin and
  // the clip changed.
  dc.RestoreDC(-1);
  DrawRows(&dc);
  return TRUE;
}
