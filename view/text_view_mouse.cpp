// CTextView: the left button selects; the pointer's shape tells the margin
// from the text.

#include <algorithm>

#include "platform/ui/sys_metrics.h"
#include "view/text_view.h"

namespace {

// The keyboard speed (0 to 31) was taken as milliseconds, always below the
// system timer's tick of about 55 ms, so the tick set the auto-scroll rate:
// about eighteen lines a second.
constexpr UINT kTimerTick = 55;

UINT AutoScrollInterval() {
  UINT speed = 0;
  SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
  return std::max(speed, kTimerTick);
}

}  // namespace

void CTextView::TrackSelection(CPoint point) {
  if (m_allSelected) return;  // a select-all drag changes nothing
  if (m_lineMode) {
    TrackLineSelection(point, FALSE);
  } else {
    TrackCharSelection(point, FALSE);
  }
}

void CTextView::OnLButtonDown(UINT flags, CPoint point) {
  // The toolkit sends the view the mouse until the button is released.
  m_tracking = TRUE;
  // Shift extends only what exists; without a selection it starts anew.
  const BOOL newAnchor = !((flags & MK_SHIFT) && HasSelection());
  if (point.x >= TextMargin) {
    TrackCharSelection(point, newAnchor);
    m_lineMode = m_allSelected = FALSE;
  } else {
    if (flags & MK_CONTROL) {
      SelectAll();
      m_allSelected = TRUE;
    } else {
      TrackLineSelection(point, newAnchor);
      m_allSelected = FALSE;
    }
    m_lineMode = TRUE;
  }
  m_timerId = SetTimer(AutoScrollTimer, AutoScrollInterval());
  CView::OnLButtonDown(flags, point);
}

void CTextView::OnMouseMove(UINT flags, CPoint point) {
  if (m_tracking) {
    TrackSelection(point);
  } else {
    const HCURSOR margin = m_marginCursor ? m_marginCursor : LoadStandardCursor(IDC_ARROW);
    SetCursor(point.x >= TextMargin ? m_ibeamCursor : margin);
  }
  CView::OnMouseMove(flags, point);
}

void CTextView::OnTimer(UINT id) {
  // The pointer standing still outside the text keeps the drag stepping.
  if (id == AutoScrollTimer && m_tracking) {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    TrackSelection(point);
  }
  CView::OnTimer(id);
}

void CTextView::OnLButtonUp(UINT flags, CPoint point) {
  if (m_tracking) {
    m_tracking = FALSE;
    if (m_timerId != 0) KillTimer(AutoScrollTimer);
    m_timerId = 0;
  }
  CView::OnLButtonUp(flags, point);
}

BOOL CTextView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Over the client area the shape is the view's own: OnMouseMove sets it,
  // and a drag keeps the one it started with.
  if (wnd == this && hitTest == HTCLIENT) return TRUE;
  return CView::OnSetCursor(wnd, hitTest, message);
}
