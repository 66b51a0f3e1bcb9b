// CSplitterWnd: the scroll and help messages, the window under a point and
// what it is, and the size box.

#include <QPainter>

#include "platform/ui/qt_convert.h"
#include "platform/ui/splitter_wnd.h"
#include "platform/ui/sys_colors.h"

namespace {

constexpr char kScrollBarClass[] = "ScrollBar";
constexpr char kOtherClass[] = "AfxWnd";

}  // namespace

CSizeBox::CSizeBox(QWidget* parent) : CScrollBar(Qt::Horizontal, parent) { setEnabled(false); }

void CSizeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorRefToQColor(GetSysColor(COLOR_BTNFACE)));
}

// Walks the children backwards because Qt keeps the one on top last in the list. A widget for
// which FromWidget gives null does not end the search, so a child beneath it can still be found.
CWnd* CSplitterWnd::ChildWindowFromPoint(CPoint point) const {
  const QPoint at = ToQPoint(point);
  if (!rect().contains(at)) return nullptr;
  // The topmost child first.
  const QObjectList& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* widget = qobject_cast<QWidget*>(*it);
    if (!widget || widget->isHidden() || !widget->geometry().contains(at)) continue;
    if (CWnd* wnd = CWnd::FromWidget(widget)) return wnd;
  }
  return const_cast<CSplitterWnd*>(this);
}

// The bits are only added: clearing one in m_dwStyle has no effect while CWnd::GetStyle() still
// reports it.
DWORD CSplitterWnd::GetStyle() const { return CWnd::GetStyle() | m_dwStyle; }

LRESULT CSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL: DispatchScrollMessage(*this, message, wParam, lParam); return 0;
    case WM_HELPHITTEST: return OnHelpHitTest(PointFromLParam(lParam));
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CSplitterWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  PassScroll(WM_HSCROLL, code, pos, bar);
}

void CSplitterWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  PassScroll(WM_VSCROLL, code, pos, bar);
}

// The bar's id tells which panes it serves: AFX_IDW_HSCROLL_FIRST + 1 gives place 1, so each pane
// in column 1 gets the message, from row 0 down. A null bar is ignored.
void CSplitterWnd::PassScroll(UINT message, UINT code, UINT pos, CScrollBar* bar) {
  if (!bar) return;
  const bool horz = message == WM_HSCROLL;
  const int place = static_cast<int>(bar->GetDlgCtrlID()) -
                    static_cast<int>(horz ? AFX_IDW_HSCROLL_FIRST : AFX_IDW_VSCROLL_FIRST);
  const int before = bar->GetScrollPos();
  for (int i = 0; i < (horz ? m_rowCount : m_columnCount); ++i) {
    // A pane may move the shared bar while handling the message, so the old position is put back
    // and the next pane starts from the same place.
    if (i > 0) bar->SetScrollPos(before, FALSE);
    if (CWnd* pane = horz ? GetPane(i, place) : GetPane(place, i)) {
      // Code and position get 16 bits each, so position 70000 arrives as 4464.
      pane->SendMessage(message, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)),
                        reinterpret_cast<LPARAM>(bar));
    }
  }
}

LRESULT CSplitterWnd::OnHelpHitTest(CPoint) { return 0; }

// A null window yields kOtherClass, since dynamic_cast of null is null. A CSizeBox counts as a
// scroll bar because it derives from CScrollBar.
std::string GetWindowClassName(const CWnd* wnd) {
  return dynamic_cast<const CScrollBar*>(wnd) ? kScrollBarClass : kOtherClass;
}

DWORD GetWindowStyle(const CWnd* wnd) {
  if (!wnd) return 0;
  DWORD style = wnd->GetStyle();
  if (const auto* bar = dynamic_cast<const CScrollBar*>(wnd);
      bar && bar->orientation() == Qt::Vertical) {
    style |= SBS_VERT;
  }
  return style;
}
