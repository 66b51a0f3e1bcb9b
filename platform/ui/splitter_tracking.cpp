// CSplitterWnd: what its box and bar do under the mouse and the keys, and
// how they look.

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/cursors.h"
#include "platform/ui/splitter_wnd.h"

namespace {

// Where the split bar would go while the user moves it.
class SplitTracker : public QWidget {
 public:
  // The mouse passes through to the splitter, which does the tracking. It stays hidden until
  // BeginTracking has placed it.
  explicit SplitTracker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(palette().color(QPalette::Text), Qt::Dense4Pattern));
  }
};

// Keeps StartTracking from acting on None and on the column kinds.
bool TracksRows(SplitterHit hit) {
  return hit == SplitterHit::RowSplitBox || hit == SplitterHit::RowSplitBar ||
         hit == SplitterHit::BothSplitBoxes || hit == SplitterHit::SplitBarCrossing;
}

HCURSOR TrackingCursor(SplitterHit hit) {
  return hit == SplitterHit::None ? LoadStandardCursor(IDC_ARROW)
                                  : LoadCursorResource(AFX_IDC_VSPLITBAR);
}

// The dark lines are drawn last, so the two corners they share with the light ones end up dark.
void DrawRaised(QPainter& painter, const QRect& r, const QPalette& palette) {
  if (r.isEmpty()) return;
  painter.fillRect(r, palette.button());
  painter.setPen(palette.color(QPalette::Light));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(palette.color(QPalette::Dark));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

// ComputeLayout fills rowBox only while unsplit and rowBar only while split. The other stays an
// empty rectangle, which contains no point.
SplitterHit CSplitterWnd::HitTest(QPoint point) const {
  const Layout layout = ComputeLayout();
  if (layout.rowBox.contains(point)) return SplitterHit::RowSplitBox;
  if (layout.rowBar.contains(point)) return SplitterHit::RowSplitBar;
  return SplitterHit::None;
}

void CSplitterWnd::StartTracking(SplitterHit hit) {
  if (TracksRows(hit)) BeginTracking(hit, mapFromGlobal(QCursor::pos()), true);
}

void CSplitterWnd::BeginTracking(SplitterHit hit, QPoint point, bool keyboard) {
  if (IsTracking()) StopTracking(FALSE);
  // The tracker starts on the split bar, or centred on the pointer when it
  // comes out of the box.
  const int start = m_rowCount > 1 ? ComputeLayout().rowBar.top() : point.y() - SplitBarSize / 2;
  m_trackHit = hit;
  m_keyboardTracking = keyboard;
  m_trackOffset = point.y() - start;
  // Made on first use, then kept for later trackings; the splitter owns it as its Qt parent.
  if (!m_tracker) m_tracker = new SplitTracker(this);
  // Placed before it is shown, so that it does not flash up where the last tracking left it.
  MoveTracker(point);
  m_tracker->show();
  m_tracker->raise();
  if (keyboard) {
    // The pointer may lie over a pane: every mouse event comes here, with
    // the cursor the split command chose.
    if (HCURSOR cursor = GetCursor()) {
      grabMouse(*cursor);
    } else {
      grabMouse();
    }
  }
  // Needed for a drag too, so that Escape can cancel it though the splitter takes no focus.
  grabKeyboard();
}

// The pointer is held inside the client area, then the tracker inside the pane area: with
// paneBottom 300 its top stays within 0 to 293. The inner max calls keep the upper bound from
// falling below 0, which std::clamp does not allow. The clamped point is what the next arrow key
// starts from.
void CSplitterWnd::MoveTracker(QPoint point) {
  m_trackPoint = QPoint(std::clamp(point.x(), 0, std::max(0, width() - 1)),
                        std::clamp(point.y(), 0, std::max(0, height() - 1)));
  const int lowest = std::max(0, ComputeLayout().paneBottom - SplitBarSize);
  m_tracker->setGeometry(0, std::clamp(m_trackPoint.y() - m_trackOffset, 0, lowest), width(),
                         SplitBarSize);
}

void CSplitterWnd::StopTracking(BOOL accept) {
  // Makes the call harmless when nothing is tracked; hideEvent and changeEvent rely on this.
  if (!IsTracking()) return;
  m_trackHit = SplitterHit::None;
  m_keyboardTracking = false;
  releaseMouse();
  releaseKeyboard();
  m_tracker->hide();
  SetCursorWindow(this);
  SetCursor(LoadStandardCursor(IDC_ARROW));
  // Comes last, when the grabs are gone and IsTracking() is already false, because it may create
  // or delete a pane. Hiding the tracker has not changed its y().
  if (accept) ApplyTracking(m_tracker->y());
}

void CSplitterWnd::ApplyTracking(int top) {
  if (m_rowCount == 1) {
    // SplitRow refuses a place that leaves either row too low; its result is dropped and the
    // single pane simply stays.
    if (m_maxRows > 1) SplitRow(top);
    return;
  }
  const bool firstGoes = top < m_minHeight;
  // With a minimum of 40 and paneBottom 300, top 30 removes row 0, top 260 leaves 300 - 260 - 7 =
  // 33 and removes row 1, and top 100 only moves the bar. If both rows are too low, row 0 goes.
  if (firstGoes || ComputeLayout().paneBottom - top - SplitBarSize < m_minHeight) {
    DeleteRow(firstGoes ? 0 : 1);
  } else {
    m_firstRowSize = top;
    RecalcLayout();
  }
}

void CSplitterWnd::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  event->accept();
  if (IsTracking()) {
    // A click ends keyboard tracking where it is.
    if (m_keyboardTracking) {
      MoveTracker(point);
      StopTracking(TRUE);
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const SplitterHit hit = HitTest(point);
  if (hit == SplitterHit::None) return;
  SetCursorWindow(this);
  SetCursor(TrackingCursor(hit));
  BeginTracking(hit, point, false);
}

void CSplitterWnd::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  event->accept();
  if (IsTracking()) {
    MoveTracker(point);
    return;
  }
  SetCursorWindow(this);
  SetCursor(TrackingCursor(HitTest(point)));
}

void CSplitterWnd::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Keyboard tracking ends on the press, not the release. Letting go of another button does not
  // end a drag.
  if (!IsTracking() || m_keyboardTracking || event->button() != Qt::LeftButton) return;
  MoveTracker(event->position().toPoint());
  StopTracking(TRUE);
}

void CSplitterWnd::keyPressEvent(QKeyEvent* event) {
  if (!IsTracking()) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  const int step = (event->modifiers() & Qt::ControlModifier) ? 1 : KeyboardStep;
  QPoint point = m_trackPoint;
  switch (event->key()) {
    case Qt::Key_Escape: StopTracking(FALSE); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: StopTracking(TRUE); return;
    case Qt::Key_Up: point.ry() -= step; break;
    case Qt::Key_Down: point.ry() += step; break;
    case Qt::Key_Left: point.rx() -= step; break;
    case Qt::Key_Right: point.rx() += step; break;
    // Other keys are swallowed while tracking, as the event is already accepted.
    default: return;
  }
  MoveTracker(point);
  // The pointer goes along, so that the mouse carries on from the tracker.
  QCursor::setPos(mapToGlobal(m_trackPoint));
}

void CSplitterWnd::hideEvent(QHideEvent* event) {
  StopTracking(FALSE);
  QWidget::hideEvent(event);
}

void CSplitterWnd::changeEvent(QEvent* event) {
  // Qt sends this event on gaining activation as well as on losing it, hence the second test.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) StopTracking(FALSE);
  QWidget::changeEvent(event);
}

void CSplitterWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  const Layout layout = ComputeLayout();
  // One of the two rectangles is always empty, and DrawRaised skips it.
  DrawRaised(painter, layout.rowBox, palette());
  DrawRaised(painter, layout.rowBar, palette());
}

void CSplitterWnd::resizeEvent(QResizeEvent*) { RecalcLayout(); }
