// CSplitterWnd: panes, bars, layout, splitting and removing, the active pane
// and the scroll relay. Tracking and painting: splitter_tracking.cpp.

#include "platform/ui/splitter_wnd.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cassert>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/qt_convert.h"

namespace {

constexpr UINT kPaneIdsPerRow = 16;

UINT PaneId(int row) { return AFX_IDW_PANE_FIRST + static_cast<UINT>(row) * kPaneIdsPerRow; }

int BarExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

void Place(QWidget* widget, const QRect& rect, bool show) {
  if (!widget) return;
  if (show && !rect.isEmpty()) {
    widget->setGeometry(rect);
    widget->show();
  } else {
    widget->hide();
  }
}

}  // namespace

CSizeBox::CSizeBox(QWidget* parent) : CScrollBar(Qt::Horizontal, parent) { setEnabled(false); }

void CSizeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
}

CSplitterWnd::CSplitterWnd() : QWidget(nullptr), CWnd(this) {
  setFocusPolicy(Qt::NoFocus);
  // The cursor changes over the box and the bar, and keyboard tracking
  // follows the pointer without a button held.
  setMouseTracking(true);
}

CSplitterWnd::~CSplitterWnd() {
  if (IsTracking()) StopTracking(FALSE);
}

BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, [[maybe_unused]] int maxCols, CSize minSize,
                          CCreateContext* context, DWORD style, UINT id) {
  assert(maxRows >= 1 && maxRows <= MaxRows && maxCols == 1);
  assert(m_rowCount == 0);
  if (!parent || !context || !context->m_pNewViewClass) return FALSE;
  m_maxRows = maxRows;
  m_minHeight = minSize.cy;
  m_dynamicViewClass = context->m_pNewViewClass;
  setParent(parent->GetWidget());
  SetDlgCtrlID(id);

  for (int row = 0; (style & WS_VSCROLL) && row < maxRows; ++row) {
    m_vertBars[row] = NewBar(Qt::Vertical, AFX_IDW_VSCROLL_FIRST + static_cast<UINT>(row));
  }
  if (style & WS_HSCROLL) m_horzBar = NewBar(Qt::Horizontal, AFX_IDW_HSCROLL_FIRST);
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    m_sizeBox = new CSizeBox(this);
    m_sizeBox->SetDlgCtrlID(AFX_IDW_SIZE_BOX);
  }

  if (!CreateView(0, context)) return FALSE;
  m_rowCount = 1;
  RecalcLayout();
  if (style & WS_VISIBLE) show();
  return TRUE;
}

CScrollBar* CSplitterWnd::NewBar(Qt::Orientation orientation, UINT id) {
  auto* bar = new CScrollBar(orientation, this);
  bar->SetDlgCtrlID(id);
  bar->SetNotify([this, orientation](UINT code, UINT pos, CScrollBar* from) {
    if (orientation == Qt::Vertical) {
      OnVScroll(code, pos, from);
    } else {
      OnHScroll(code, pos, from);
    }
  });
  return bar;
}

CView* CSplitterWnd::CreateView(int row, CCreateContext* context) {
  assert(row < m_maxRows && !m_panes[row]);
  CView* view = context->m_pNewViewClass(this);
  if (!view) return nullptr;
  // Before OnCreate, so that the view sizes itself with the splitter's bars.
  if (m_horzBar) view->SetScrollBarCtrl(SB_HORZ, m_horzBar);
  if (m_vertBars[row]) view->SetScrollBarCtrl(SB_VERT, m_vertBars[row]);
  if (!view->Create(PaneId(row), context)) {
    delete view;
    return nullptr;
  }
  m_panes[row] = view;
  return view;
}

CView* CSplitterWnd::GetPane(int row) const {
  return row >= 0 && row < m_rowCount ? m_panes[row].data() : nullptr;
}

BOOL CSplitterWnd::IsChildPane(const CWnd* wnd, int* row) const {
  for (int r = 0; wnd && r < m_rowCount; ++r) {
    if (GetPane(r) != wnd) continue;
    if (row) *row = r;
    return TRUE;
  }
  return FALSE;
}

CSplitterWnd::Layout CSplitterWnd::ComputeLayout() const {
  Layout layout;
  const int barWidth = m_vertBars[0] ? BarExtent() : 0;
  const int barHeight = m_horzBar ? BarExtent() : 0;
  const int paneWidth = std::max(0, width() - barWidth);
  const int bottom = std::max(0, height() - barHeight);
  layout.paneBottom = bottom;

  // Each row from its top to its end (exclusive).
  int rowTop[MaxRows] = {0, 0}, rowEnd[MaxRows] = {bottom, bottom};
  if (m_rowCount > 1) {
    const int first = std::clamp(m_firstRowSize, 0, std::max(0, bottom - SplitBarSize));
    rowEnd[0] = first;
    rowTop[1] = first + SplitBarSize;
    layout.rowBar = QRect(0, first, width(), SplitBarSize);
  } else if (barWidth > 0 && m_maxRows > 1) {
    layout.rowBox = QRect(paneWidth, 0, barWidth, std::min(SplitBarSize, bottom));
  }
  for (int r = 0; r < m_rowCount; ++r) {
    const int top = rowTop[r] + (r == 0 ? layout.rowBox.height() : 0);
    if (barWidth > 0) layout.vertBars[r] = QRect(paneWidth, top, barWidth, rowEnd[r] - top);
    // A window too small for two panes squeezes them to nothing, never less.
    layout.panes[r] = QRect(0, rowTop[r], paneWidth, std::max(0, rowEnd[r] - rowTop[r]));
  }
  if (barHeight > 0) layout.horzBar = QRect(0, bottom, paneWidth, barHeight);
  if (barWidth > 0 && barHeight > 0) layout.sizeBox = QRect(paneWidth, bottom, barWidth, barHeight);
  return layout;
}

void CSplitterWnd::RecalcLayout() {
  const Layout layout = ComputeLayout();
  for (int r = 0; r < m_maxRows; ++r) {
    Place(m_vertBars[r], layout.vertBars[r], r < m_rowCount);
    if (m_panes[r]) m_panes[r]->setGeometry(layout.panes[r]);
  }
  Place(m_horzBar, layout.horzBar, true);
  Place(m_sizeBox, layout.sizeBox, true);
  update();
}

BOOL CSplitterWnd::SplitRow(int cyBefore) {
  assert(m_rowCount == 1 && m_maxRows > 1);
  const int bottom = ComputeLayout().paneBottom;
  if (cyBefore < m_minHeight || bottom - cyBefore - SplitBarSize < m_minHeight) return FALSE;
  // A view of the first one's class on the document of the pane above.
  CView* above = m_panes[0].data();
  CCreateContext context;
  context.m_pNewViewClass = m_dynamicViewClass;
  context.m_pCurrentDoc = above ? above->GetDocument() : nullptr;
  CView* view = CreateView(1, &context);
  if (!view) return FALSE;
  m_rowCount = 2;
  m_firstRowSize = cyBefore;
  RecalcLayout();
  view->OnInitialUpdate();
  return TRUE;
}

void CSplitterWnd::DeleteRow(int row) {
  assert(m_rowCount == 2 && row >= 0 && row < m_rowCount);
  int activeRow = -1;
  CView* active = GetActivePane(&activeRow);
  CView* removed = m_panes[row].data();
  // The pane left moves up with its bar; the removed row's bar waits below
  // for the next split.
  if (row == 0) {
    m_panes[0] = m_panes[1];
    std::swap(m_vertBars[0], m_vertBars[1]);
  }
  m_panes[1] = nullptr;
  m_rowCount = 1;
  if (m_vertBars[0]) m_vertBars[0]->SetDlgCtrlID(AFX_IDW_VSCROLL_FIRST);
  if (m_vertBars[1]) m_vertBars[1]->SetDlgCtrlID(AFX_IDW_VSCROLL_FIRST + 1);
  if (m_panes[0]) m_panes[0]->SetDlgCtrlID(PaneId(0));
  RecalcLayout();
  if (active == removed) {
    // The pane left takes over, while the removed one still exists to be
    // told that it is no longer active.
    SetActivePane(0);
  } else if (active) {
    // Whatever the pane reports about its place is out of date.
    active->OnActivateView(TRUE, active, active);
  }
  delete removed;
}

CView* CSplitterWnd::GetActivePane(int* row) const {
  CFrameWnd* frame = GetParentFrame();
  CView* view = frame ? frame->GetActiveView() : nullptr;
  return IsChildPane(view, row) ? view : nullptr;
}

void CSplitterWnd::SetActivePane(int row) {
  CView* view = GetPane(row);
  if (!view) return;
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->SetActiveView(view);
  } else {
    view->SetFocus();
  }
}

BOOL CSplitterWnd::CanActivateNext(BOOL) const { return m_rowCount > 1; }

// Of at most two rows, the previous pane is the next one.
void CSplitterWnd::ActivateNext(BOOL) {
  int row = 0;
  SetActivePane(GetActivePane(&row) ? (row + 1) % m_rowCount : 0);
}

void CSplitterWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  for (int row = 0; bar && row < m_rowCount; ++row) {
    if (m_vertBars[row] == bar) m_panes[row]->OnVScroll(code, pos, bar);
  }
}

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
