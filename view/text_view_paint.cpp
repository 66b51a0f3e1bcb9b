// CTextView: painting through the renderer, with the view's page.

#include "view/text_view.h"

// Anchor and end are copied as the last drag left them, so anchor may be the later of the two.
TextPage CTextView::GetTextPage() const {
  CRect client;
  GetClientRect(&client);
  TextPage page;
  page.client = client.Size();
  page.scroll = m_scrollPos;
  page.extent = m_textExtent;
  page.charWidth = m_charWidth;
  page.lineHeight = m_lineHeight;
  page.anchor = m_anchor;
  page.end = m_end;
  return page;
}

// Each call takes a fresh page; the line callback captures this, so the renderer must not outlive
// the view.
TextRenderer CTextView::MakeRenderer() {
  return TextRenderer(m_font, GetTextPage(), [this](int32_t line) { return GetLineText(line); });
}

void CTextView::OnDraw(CDC* dc) { MakeRenderer().DrawRows(dc); }

void CTextView::EraseOutsidePage(CDC* dc, const CBrush& brush) {
  MakeRenderer().EraseOutsidePage(dc, brush);
}
