// CTextView: font and cell, scroll bars, clamping and scrolling.

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/sys_metrics.h"
#include "res/resource_ids.h"
#include "view/text_view.h"

namespace {

// Bytes a one-byte character can be in a double-byte font: printable ASCII
// and half-width katakana.
constexpr uint8_t kFirstAscii = 0x20, kLastAscii = 0x7E;
constexpr uint8_t kFirstKana = 0xA1, kLastKana = 0xDF;
constexpr char kFullWidthSpace[] = "\x81\x40";

// Cell sizes are 16-bit and divide the client size: never 0 or negative.
int16_t CellSize(int pixels) {
  return static_cast<int16_t>(std::clamp(pixels, 1, int{std::numeric_limits<int16_t>::max()}));
}

// The cell of a variable-pitch double-byte font: as wide as its widest
// one-byte character, and at least half its full-width space.
int DoubleByteCellWidth(const CDC& ic) {
  // Each byte is measured on its own and the widest wins, so every one-byte character in the two
  // ranges fits its cell.
  int widest = 0;
  const auto measure = [&](int first, int last) {
    for (int b = first; b <= last; ++b) {
      const char byte = static_cast<char>(b);
      widest = std::max(widest, ic.GetTextExtent(&byte, 1).cx);
    }
  };
  measure(kFirstAscii, kLastAscii);
  measure(kFirstKana, kLastKana);
  // Rounds up, so that two cells are never narrower than the space: 15 pixels give 8 per cell, not
  // 7.
  const int halfSpace = (ic.GetTextExtent(kFullWidthSpace, 2).cx + 1) / 2;
  return std::max(widest, halfSpace);
}

}  // namespace

CTextView::CTextView(QWidget* parent) : CView(parent) {}

CTextView::~CTextView() = default;

BOOL CTextView::HasSelection() const { return m_anchor != m_end; }

int CTextView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  m_ibeamCursor = LoadStandardCursor(IDC_IBEAM);
  m_marginCursor = LoadCursorResource(IDC_MARGIN);
  // Everything is reset before SetTextFont, which already uses these fields to update the bars,
  // clamp the position and set the thumbs.
  m_insideUpdate = m_tracking = m_active = FALSE;
  m_scrollPos = m_textExtent = GridPoint();
  m_anchor = m_end = DisplayPos();
  LOGFONT lf;
  GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&lf);
  SetTextFont(lf);
  return 0;
}

// May be called again at any time: the old font is deleted before the same object takes the new
// one. The scroll position is kept in columns and lines, not pixels, so it survives a change of
// cell size.
void CTextView::SetTextFont(const LOGFONT& lf) {
  if (m_font.IsCreated()) m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);

  CDC ic;
  ic.CreateIC("DISPLAY");
  ic.SelectObject(&m_font);
  TEXTMETRIC tm;
  ic.GetTextMetrics(&tm);
  int width = -1;  // both pitch bits clear: the cell stays as it was
  if (lf.lfPitchAndFamily & FIXED_PITCH) {
    width = tm.tmAveCharWidth;
  } else if (lf.lfPitchAndFamily & VARIABLE_PITCH) {
    // The test is by order, so character sets numbered above SHIFTJIS_CHARSET are measured in the
    // same way. Other fonts take the widest character the metrics report.
    width = lf.lfCharSet >= SHIFTJIS_CHARSET ? DoubleByteCellWidth(ic) : tm.tmMaxCharWidth;
  }
  if (width >= 0) {
    m_charWidth = CellSize(width);
    m_lineHeight = CellSize(tm.tmHeight + tm.tmExternalLeading);
  }
  ic.DeleteDC();

  // The order matters: UpdateBars needs the new cell size, ClampPosition asks which bars are
  // enabled, and the thumbs are set from the clamped position.
  UpdateBars();
  ClampPosition(m_scrollPos);
  SetScrollPositions(m_scrollPos);
  Invalidate(TRUE);
}

// The selection is dropped because its ends refer to the old lines. The position is changed
// directly, without ScrollToPosition, since the whole window is repainted anyway; an override of
// ScrollToPosition therefore does not hear of it. A top line of 500 becomes 200 when the new
// extent has 200 lines and the vertical bar is enabled, and 0 when they all fit.
void CTextView::SetTextExtent(int32_t columns, int32_t lines) {
  m_anchor = m_end = DisplayPos();
  m_textExtent = GridPoint{std::max(columns, 0), std::max(lines, 0)};
  UpdateBars();
  ClampPosition(m_scrollPos);
  SetScrollPositions(m_scrollPos);
  Invalidate(TRUE);
}

// Adds back the room taken by the view's own visible bars, so the answer does not depend on
// whether they are shown now: a client width of 583 beside a 17-pixel bar counts as 600. Where
// GetScrollBarCtrl returns a control, that bar takes no room from the view and its size stays 0.
BOOL CTextView::GetTrueClientSize(CSize& size, CSize& barSize) const {
  CRect client;
  GetClientRect(&client);
  size = client.Size();
  barSize = CSize();
  const DWORD style = GetStyle();
  if (!GetScrollBarCtrl(SB_VERT)) {
    barSize.cx = GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_BORDER) barSize.cx -= GetSystemMetrics(SM_CXBORDER);
    if (style & WS_VSCROLL) size.cx += barSize.cx;
  }
  if (!GetScrollBarCtrl(SB_HORZ)) {
    barSize.cy = GetSystemMetrics(SM_CYHSCROLL);
    if (style & WS_BORDER) barSize.cy -= GetSystemMetrics(SM_CYBORDER);
    if (style & WS_HSCROLL) size.cy += barSize.cy;
  }
  return size.cx > barSize.cx && size.cy > barSize.cy;
}

void CTextView::UpdateBars() {
  m_insideUpdate = TRUE;
  CSize size, bar;
  GetTrueClientSize(size, bar);
  int w = size.cx;
  int h = size.cy;
  // The margin counts as part of the width.
  BOOL needH = w / m_charWidth < m_textExtent.x;
  if (needH) h -= bar.cy;
  const BOOL needV = h / m_lineHeight < m_textExtent.y;
  // The vertical bar takes width, so the horizontal question is asked again. With 600 pixels,
  // 8-pixel cells and an extent of 74, 75 columns fit at first, but beside a 17-pixel bar only 72
  // do. The vertical question needs no second look, as its answer is already yes.
  if (needV) {
    w -= bar.cx;
    needH = w / m_charWidth < m_textExtent.x;
  }
  if (m_active) {
    if (needH) SetScrollRange(SB_HORZ, 0, ScrollBarMax, TRUE);
    EnableScrollBarCtrl(SB_HORZ, needH);
  }
  if (needV) SetScrollRange(SB_VERT, 0, ScrollBarMax, TRUE);
  // Shows or hides the view's own bar; a splitter's bar is enabled or
  // disabled instead, which IsBarEnabled reads back.
  EnableScrollBarCtrl(SB_VERT, needV);
  m_insideUpdate = FALSE;
}

BOOL CTextView::IsBarEnabled(int bar) const {
  if (CScrollBar* control = GetScrollBarCtrl(bar)) return control->IsWindowEnabled();
  return (GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// Depends on the current state of the bars, so after a change of extent, font or window size
// UpdateBars has to run first.
void CTextView::ClampPosition(GridPoint& pos) const {
  if (pos.x < 0 || !IsBarEnabled(SB_HORZ)) {
    pos.x = 0;
  } else {
    pos.x = std::min(pos.x, m_textExtent.x);
  }
  if (pos.y < 0 || !IsBarEnabled(SB_VERT)) {
    pos.y = 0;
  } else {
    pos.y = std::min(pos.y, m_textExtent.y);
  }
}

void CTextView::SetScrollPositions(GridPoint pos) {
  // A bar the view enabled implies a non-zero extent; a splitter's bar may
  // be enabled before the view has one.
  if (m_active && IsBarEnabled(SB_HORZ) && m_textExtent.x > 0) {
    // Several positions can share one thumb: over a million lines a thumb step is about 30 lines.
    // Comparing first spares the bar a redraw on most single-line scrolls.
    const int thumb = ThumbOfCoordinate(pos.x, m_textExtent.x);
    if (GetScrollPos(SB_HORZ) != thumb) SetScrollPos(SB_HORZ, thumb, TRUE);
  }
  if (IsBarEnabled(SB_VERT) && m_textExtent.y > 0) {
    const int thumb = ThumbOfCoordinate(pos.y, m_textExtent.y);
    if (GetScrollPos(SB_VERT) != thumb) SetScrollPos(SB_VERT, thumb, TRUE);
  }
}

void CTextView::ScrollToPosition(GridPoint pos) {
  assert(pos.x >= 0 && pos.x <= m_textExtent.x && pos.y >= 0 && pos.y <= m_textExtent.y);
  // Nothing is done for an unchanged position, not even the thumbs; OnSize sets those itself for
  // that reason.
  if (pos == m_scrollPos) return;
  SetScrollPositions(pos);
  CRect client;
  GetClientRect(&client);
  // 64-bit: a jump over millions of lines times the line height.
  const int64_t dx = (int64_t{m_scrollPos.x} - pos.x) * m_charWidth;
  const int64_t dy = (int64_t{m_scrollPos.y} - pos.y) * m_lineHeight;
  // In a window narrower than the margin, the margin takes the whole width and the text area is
  // empty.
  const int left = std::min(client.right, TextMargin);
  const CRect text(left, client.top, client.right, client.bottom);
  const CRect margin(client.left, client.top, left, client.bottom);
  const auto move = [this](const CRect& area, int64_t byX, int64_t byY) {
    if (byX == 0 && byY == 0) return;
    // Besides saving a useless scroll, this bounds both distances by the size of the area, so the
    // casts to int below lose nothing.
    if (std::llabs(byX) >= area.Width() || std::llabs(byY) >= area.Height()) {
      InvalidateRect(&area, TRUE);  // nothing of it stays on screen
    } else {
      ScrollWindow(static_cast<int>(byX), static_cast<int>(byY), &area);
    }
  };
  move(text, dx, dy);
  // Moved separately with no sideways part, so the margin strip follows the lines but not the
  // columns.
  move(margin, 0, dy);
  // Must be set before UpdateWindow, which paints at once and takes the position from here.
  m_scrollPos = pos;
  UpdateWindow();
}

int32_t CTextView::ClientColumns() const {
  CRect client;
  GetClientRect(&client);
  return client.Width() / m_charWidth;
}

int32_t CTextView::ClientRows() const {
  CRect client;
  GetClientRect(&client);
  return client.Height() / m_lineHeight;
}

void CTextView::ScrollHorizontally(BOOL forward, ScrollUnit unit) {
  GridPoint p = m_scrollPos;
  // The step may leave the page in either direction, and ScrollToPosition asserts that it gets a
  // valid position, so the clamp comes in between.
  p.x = StepCoordinate(p.x, forward, unit, ClientColumns(), m_textExtent.x, ScrollJumpColumns);
  ClampPosition(p);
  ScrollToPosition(p);
}

void CTextView::ScrollVertically(BOOL forward, ScrollUnit unit) {
  GridPoint p = m_scrollPos;
  // The jump of 0 makes UnitJump a step that does not move vertically.
  p.y = StepCoordinate(p.y, forward, unit, ClientRows(), m_textExtent.y, 0);
  ClampPosition(p);
  ScrollToPosition(p);
}

void CTextView::ScrollToThumb(int bar, UINT thumb) {
  GridPoint p = m_scrollPos;
  if (bar == SB_HORZ) {
    p.x = CoordinateOfThumb(thumb, m_textExtent.x);
  } else {
    p.y = CoordinateOfThumb(thumb, m_textExtent.y);
  }
  // CoordinateOfThumb does not clamp. A thumb at the very end gives the extent itself, so with 100
  // lines the top line becomes 100 and no text is shown.
  ClampPosition(p);
  ScrollToPosition(p);
}

void CTextView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  // A size message sent from inside UpdateBars would start it again. The callers here set the
  // thumbs themselves once it returns.
  if (m_insideUpdate) return;
  // Works on a copy: ScrollToPosition needs the old m_scrollPos to know how far to move the
  // pixels.
  GridPoint p = m_scrollPos;
  UpdateBars();
  ClampPosition(p);
  SetScrollPositions(p);
  ScrollToPosition(p);
}

void CTextView::OnHScroll(UINT code, UINT thumb, CScrollBar* bar) {
  // An inactive pane must not react to a bar it may share, but the base class still gets the
  // message.
  if (m_active) {
    switch (code) {
      // Tracking is handled like the final position, so the contents follow the thumb during the
      // drag.
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: ScrollToThumb(SB_HORZ, thumb); break;
      case SB_LINELEFT: ScrollHorizontally(FALSE, UnitStep); break;
      case SB_LINERIGHT: ScrollHorizontally(TRUE, UnitStep); break;
      case SB_PAGELEFT: ScrollHorizontally(FALSE, UnitPage); break;
      case SB_PAGERIGHT: ScrollHorizontally(TRUE, UnitPage); break;
      default: break;
    }
  }
  CView::OnHScroll(code, thumb, bar);
}

void CTextView::OnVScroll(UINT code, UINT thumb, CScrollBar* bar) {
  // Asks for activation before scrolling, so that using a pane's vertical bar also selects that
  // pane.
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this, TRUE);
  switch (code) {
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollToThumb(SB_VERT, thumb); break;
    case SB_LINEUP: ScrollVertically(FALSE, UnitStep); break;
    case SB_LINEDOWN: ScrollVertically(TRUE, UnitStep); break;
    case SB_PAGEUP: ScrollVertically(FALSE, UnitPage); break;
    case SB_PAGEDOWN: ScrollVertically(TRUE, UnitPage); break;
    default: break;
  }
  CView::OnVScroll(code, thumb, bar);
}

void CTextView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  CView::OnActivateView(activate, activateView, deactiveView);
  // Set before the two calls below, which both test it. On deactivation they therefore leave the
  // horizontal bar alone and update only the vertical one.
  m_active = activate;
  // The newly active pane takes over the shared horizontal bar.
  UpdateBars();
  // Puts this pane's own column on the horizontal bar, which may still show that of another pane.
  SetScrollPositions(m_scrollPos);
}
