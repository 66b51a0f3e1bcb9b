// CSplitterWnd: what its boxes and bars do under the mouse and the keys,
// and how they look.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cassert>

#include "platform/ui/cursors.h"
#include "platform/ui/qt_convert.h"
#include "platform/ui/splitter_wnd.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/sys_metrics.h"

namespace {

// Where a split bar would go while the user moves it.
class SplitTracker : public QWidget {
 public:
  explicit SplitTracker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(),
                     QBrush(ColorRefToQColor(GetSysColor(COLOR_WINDOWTEXT)), Qt::Dense4Pattern));
  }
};

HCURSOR TrackingCursor(SplitterHit hit) {
  switch (hit) {
    case SplitterHit::RowSplitBox:
    case SplitterHit::RowSplitBar: return LoadCursorResource(AFX_IDC_VSPLITBAR);
    case SplitterHit::ColumnSplitBox:
    case SplitterHit::ColumnSplitBar: return LoadCursorResource(AFX_IDC_HSPLITBAR);
    case SplitterHit::BothSplitBoxes:
    case SplitterHit::SplitBarCrossing: return LoadCursorResource(AFX_IDC_SMALLARROWS);
    case SplitterHit::None: break;
  }
  return LoadStandardCursor(IDC_ARROW);
}

void DrawRaised(QPainter& painter, const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  const QRect r = ToQRect(rect);
  painter.fillRect(r, ColorRefToQColor(GetSysColor(COLOR_BTNFACE)));
  painter.setPen(ColorRefToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(ColorRefToQColor(GetSysColor(COLOR_BTNSHADOW)));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

bool CSplitterWnd::TracksRows(SplitterHit hit) {
  return hit == SplitterHit::RowSplitBox || hit == SplitterHit::RowSplitBar ||
         hit == SplitterHit::BothSplitBoxes || hit == SplitterHit::SplitBarCrossing;
}

bool CSplitterWnd::TracksColumns(SplitterHit hit) {
  return hit == SplitterHit::ColumnSplitBox || hit == SplitterHit::ColumnSplitBar ||
         hit == SplitterHit::BothSplitBoxes || hit == SplitterHit::SplitBarCrossing;
}

SplitterHit CSplitterWnd::HitTest(CPoint point) const {
  const Layout layout = ComputeLayout();
  if (layout.rowBox.PtInRect(point)) return SplitterHit::RowSplitBox;
  if (layout.columnBox.PtInRect(point)) return SplitterHit::ColumnSplitBox;
  const bool onRowBar = layout.rowBar.PtInRect(point);
  const bool onColumnBar = layout.columnBar.PtInRect(point);
  if (onRowBar && onColumnBar) return SplitterHit::SplitBarCrossing;
  if (onRowBar) return SplitterHit::RowSplitBar;
  if (onColumnBar) return SplitterHit::ColumnSplitBar;
  return SplitterHit::None;
}

void CSplitterWnd::StartTracking(SplitterHit hit) {
  CPoint pointer;
  GetCursorPos(&pointer);
  ScreenToClient(&pointer);
  BeginTracking(hit, pointer, true);
}

void CSplitterWnd::BeginTracking(SplitterHit hit, CPoint point, bool keyboard) {
  assert(hit != SplitterHit::None);
  if (IsTracking()) StopTracking(FALSE);
  const Layout layout = ComputeLayout();
  // A tracker starts on its split bar, or centred on the pointer when it
  // comes out of a box.
  CPoint start;
  if (TracksRows(hit)) {
    start.y = m_rowCount > 1 ? layout.rowBar.top : point.y - SplitBarSize / 2;
  }
  if (TracksColumns(hit)) {
    start.x = m_columnCount > 1 ? layout.columnBar.left : point.x - SplitBarSize / 2;
  }
  m_trackHit = hit;
  m_keyboardTracking = keyboard;
  m_trackOffset = CPoint(point.x - start.x, point.y - start.y);
  if (!m_rowTracker) m_rowTracker = new SplitTracker(this);
  if (!m_columnTracker) m_columnTracker = new SplitTracker(this);
  MoveTracker(point);
  for (auto [tracker, shown] :
       {std::pair{m_rowTracker, TracksRows(hit)}, std::pair{m_columnTracker, TracksColumns(hit)}}) {
    tracker->setVisible(shown);
    tracker->raise();
  }
  if (keyboard) {
    // The pointer may lie over a pane: every mouse event comes here, with
    // the cursor the split command chose.
    if (HCURSOR cursor = GetCursor()) {
      grabMouse(*cursor);
    } else {
      grabMouse();
    }
  }
  grabKeyboard();
}

void CSplitterWnd::MoveTracker(CPoint point) {
  assert(IsTracking());
  m_trackPoint = CPoint(std::clamp(point.x, 0, std::max(0, width() - 1)),
                        std::clamp(point.y, 0, std::max(0, height() - 1)));
  const CRect area = ComputeLayout().paneArea;
  if (TracksRows(m_trackHit)) {
    const int top =
        std::clamp(m_trackPoint.y - m_trackOffset.y, 0, std::max(0, area.bottom - SplitBarSize));
    m_rowTracker->setGeometry(0, top, width(), SplitBarSize);
  }
  if (TracksColumns(m_trackHit)) {
    const int left =
        std::clamp(m_trackPoint.x - m_trackOffset.x, 0, std::max(0, area.right - SplitBarSize));
    m_columnTracker->setGeometry(left, 0, SplitBarSize, height());
  }
}

void CSplitterWnd::StopTracking(BOOL accept) {
  if (!IsTracking()) return;
  const SplitterHit hit = m_trackHit;
  m_trackHit = SplitterHit::None;
  m_keyboardTracking = false;
  releaseMouse();
  releaseKeyboard();
  const int top = m_rowTracker->y();
  const int left = m_columnTracker->x();
  m_rowTracker->hide();
  m_columnTracker->hide();
  SetCursorWindow(this);
  SetCursor(LoadStandardCursor(IDC_ARROW));
  if (!accept) return;
  if (TracksRows(hit)) ApplyTracking(true, top);
  if (TracksColumns(hit)) ApplyTracking(false, left);
}

void CSplitterWnd::ApplyTracking(bool rows, int at) {
  if ((rows ? m_rowCount : m_columnCount) == 1) {
    if (rows && m_maxRows > 1) SplitRow(at);
    if (!rows && m_maxColumns > 1) SplitColumn(at);
    return;
  }
  const CRect area = ComputeLayout().paneArea;
  const int least = rows ? m_minSize.cy : m_minSize.cx;
  const bool firstGoes = at < least;
  if (firstGoes || (rows ? area.bottom : area.right) - at - SplitBarSize < least) {
    if (rows) {
      DeleteRow(firstGoes ? 0 : 1);
    } else {
      DeleteColumn(firstGoes ? 0 : 1);
    }
  } else {
    (rows ? m_firstRowSize : m_firstColumnSize) = at;
    RecalcLayout();
  }
}

void CSplitterWnd::mousePressEvent(QMouseEvent* event) {
  const CPoint point = ToCPoint(event->position().toPoint());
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
  const CPoint point = ToCPoint(event->position().toPoint());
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
  if (!IsTracking() || m_keyboardTracking || event->button() != Qt::LeftButton) return;
  MoveTracker(ToCPoint(event->position().toPoint()));
  StopTracking(TRUE);
}

void CSplitterWnd::keyPressEvent(QKeyEvent* event) {
  if (!IsTracking()) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  const int step = (event->modifiers() & Qt::ControlModifier) ? 1 : KeyboardStep;
  CPoint point = m_trackPoint;
  switch (event->key()) {
    case Qt::Key_Escape: StopTracking(FALSE); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: StopTracking(TRUE); return;
    case Qt::Key_Up: point.y -= step; break;
    case Qt::Key_Down: point.y += step; break;
    case Qt::Key_Left: point.x -= step; break;
    case Qt::Key_Right: point.x += step; break;
    default: return;
  }
  MoveTracker(point);
  // The pointer goes along, so that the mouse carries on from the tracker.
  CPoint screen = m_trackPoint;
  ClientToScreen(&screen);
  SetCursorPos(screen.x, screen.y);
}

void CSplitterWnd::hideEvent(QHideEvent* event) {
  StopTracking(FALSE);
  QWidget::hideEvent(event);
}

void CSplitterWnd::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) StopTracking(FALSE);
  QWidget::changeEvent(event);
}

void CSplitterWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorRefToQColor(GetSysColor(COLOR_BTNFACE)));
  const Layout layout = ComputeLayout();
  for (const CRect* part : {&layout.rowBox, &layout.columnBox, &layout.rowBar, &layout.columnBar}) {
    DrawRaised(painter, *part);
  }
}

void CSplitterWnd::resizeEvent(QResizeEvent*) { RecalcLayout(); }
