// Qt's events of a CView turned into its handlers.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "platform/ui/cursors.h"
#include "platform/ui/frame_services.h"
#include "platform/ui/key_state.h"
#include "platform/ui/sjis_text.h"
#include "platform/ui/view.h"

namespace {

constexpr char kDeleteChar = 0x7F;

// The handlers read only the modifiers, never the buttons held.
UINT MouseFlags(Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

CPoint PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return CPoint(p.x(), p.y());
}

}  // namespace

void CView::paintEvent(QPaintEvent* event) {
  CPaintDC dc(viewport(), event->region());
  if (!dc.GetPainter()) return;
  // The state is put back after OnEraseBkgnd, so that a colour or clip it selected does not carry
  // over into OnDraw.
  dc.SaveDC();
  OnEraseBkgnd(&dc);
  dc.RestoreDC(-1);
  OnDraw(&dc);
}

void CView::resizeEvent(QResizeEvent* event) {
  // For a scroll area this event carries the viewport's size, so the handler gets the area left
  // beside any bars shown.
  OnSize(SIZE_RESTORED, event->size().width(), event->size().height());
}

void CView::DispatchButton(QMouseEvent* event, bool down) {
  SetCursorWindow(viewport());
  // Must be a named local: a temporary would be gone before the handlers below run.
  const MessageKeyState keys(event->modifiers());
  if (down) {
    // The view is activated before its handler runs, so OnLButtonDown already works in the active
    // view. A release leaves the active view as it is.
    FrameServices* frame = GetParentFrameServices();
    if (frame && frame->GetActiveView() != this) frame->SetActiveView(this);
  }
  const UINT flags = MouseFlags(event->modifiers());
  const CPoint point = PointOf(event);
  switch (event->button()) {
    case Qt::LeftButton:
      if (down) {
        OnLButtonDown(flags, point);
      } else {
        OnLButtonUp(flags, point);
      }
      break;
    case Qt::RightButton:
      if (down) OnRButtonDown(flags, point);
      break;
    // The other buttons still activate the view on a press, but reach no handler.
    default: break;
  }
  event->accept();
}

void CView::mousePressEvent(QMouseEvent* event) { DispatchButton(event, true); }
void CView::mouseReleaseEvent(QMouseEvent* event) { DispatchButton(event, false); }
// The second press came as a press already; the default would repeat it.
void CView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CView::mouseMoveEvent(QMouseEvent* event) {
  SetCursorWindow(viewport());
  const DeferredCursor cursor;
  const MessageKeyState keys(event->modifiers());
  // The cursor is settled before OnMouseMove, so that handler can still choose another.
  if (!OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE)) SetCursor(LoadStandardCursor(IDC_ARROW));
  OnMouseMove(MouseFlags(event->modifiers()), PointOf(event));
  event->accept();
}

void CView::wheelEvent(QWheelEvent* event) {
  const MessageKeyState keys(event->modifiers());
  const QPoint delta = event->angleDelta();
  for (int nBar : {SB_VERT, SB_HORZ}) {
    // Each direction keeps its own remainder, so sideways movement does not add to vertical steps.
    // One notch up gives OnVScroll three SB_LINEUP calls.
    const int notches = TakeWheelNotches(m_wheelRemainder[nBar == SB_VERT ? 1 : 0],
                                         nBar == SB_VERT ? delta.y() : delta.x());
    for (int i = 0; i < std::abs(notches) * kWheelLines; ++i) {
      const UINT code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
      // Read again for each step, because the handler just called may have moved the bar.
      const UINT pos = static_cast<UINT>(GetScrollPos(nBar));
      if (nBar == SB_VERT) {
        // The control is null for the view's own bar, so the handler sees the same arguments as
        // when that bar itself reports.
        OnVScroll(code, pos, GetScrollBarCtrl(nBar));
      } else {
        OnHScroll(code, pos, GetScrollBarCtrl(nBar));
      }
    }
  }
  event->accept();
}

void CView::keyPressEvent(QKeyEvent* event) {
  const MessageKeyState keys(event->modifiers());
  const UINT flags = event->isAutoRepeat() ? KF_REPEAT : 0;
  // Alt keys are the menu's and the frame's, never the view's.
  const bool alt = event->modifiers() & Qt::AltModifier;
  if (alt) {
    event->accept();
    return;
  }
  if (event->key() != Qt::Key_unknown) OnKeyDown(static_cast<UINT>(event->key()), 1, flags);
  if (!event->text().isEmpty()) {
    // Characters arrive as the bytes of code page 932, lead byte first.
    for (char byte : QStringToCp932(event->text())) {
      if (byte == kDeleteChar) continue;  // Delete is a key, not a character
      // The cast keeps bytes from 0x80 up positive where char is signed: a character with the
      // bytes 82 A0 arrives as 0x82 and then 0xA0, not as 0xFFFFFF82 first.
      OnChar(static_cast<uint8_t>(byte), 1, flags);
    }
  }
  event->accept();
}

void CView::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void CView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// Qt tries to move the focus on Tab before it delivers the key. The false answer lets Tab and
// Shift+Tab go on to keyPressEvent.
bool CView::focusNextPrevChild(bool) { return false; }
