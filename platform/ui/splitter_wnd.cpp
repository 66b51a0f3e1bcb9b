// CSplitterWnd: panes, bars, layout, splitting and removing, and the active
// pane. Tracking and painting: splitter_tracking.cpp; messages and the
// window under a point: splitter_messages.cpp.

#include "platform/ui/splitter_wnd.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/qt_convert.h"
#include "platform/ui/sys_metrics.h"

namespace {

constexpr UINT kPaneIdsPerRow = 16;

void Place(QWidget* widget, const CRect& rect, bool show) {
  if (!widget) return;
  if (show && !rect.IsRectEmpty()) {
    widget->setGeometry(ToQRect(rect));
    widget->show();
  } else {
    widget->hide();
  }
}

}  // namespace

CSplitterWnd::CSplitterWnd() : QWidget(nullptr), CWnd(this) {
  setFocusPolicy(Qt::NoFocus);
  // The cursor changes over the boxes and bars, and keyboard tracking
  // follows the pointer without a button held.
  setMouseTracking(true);
}

CSplitterWnd::~CSplitterWnd() {
  if (IsTracking()) StopTracking(FALSE);
}

UINT CSplitterWnd::IdFromRowCol(int row, int col) {
  assert(row >= 0 && col >= 0 && col < static_cast<int>(kPaneIdsPerRow));
  return AFX_IDW_PANE_FIRST + static_cast<UINT>(row) * kPaneIdsPerRow + static_cast<UINT>(col);
}

BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, CSize minSize,
                          CCreateContext* context, DWORD style, UINT id) {
  assert(maxRows >= 1 && maxRows <= MaxRows && maxCols >= 1 && maxCols <= MaxColumns);
  assert(m_rowCount == 0);
  if (!parent || !context || !context->m_pNewViewClass) return FALSE;
  m_maxRows = maxRows;
  m_maxColumns = maxCols;
  m_minSize = minSize;
  m_dwStyle = style & ~(WS_VISIBLE | WS_CHILD);
  m_dynamicViewClass = context->m_pNewViewClass;
  setParent(parent->GetWidget());
  SetDlgCtrlID(id);

  for (int row = 0; (style & WS_VSCROLL) && row < maxRows; ++row) {
    m_vertBars[row] = NewBar(WM_VSCROLL, row);
  }
  for (int col = 0; (style & WS_HSCROLL) && col < maxCols; ++col) {
    m_horzBars[col] = NewBar(WM_HSCROLL, col);
  }
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    m_sizeBox = new CSizeBox(this);
    m_sizeBox->SetDlgCtrlID(AFX_IDW_SIZE_BOX);
  }

  if (!CreateView(0, 0, context)) return FALSE;
  m_rowCount = m_columnCount = 1;
  RecalcLayout();
  if (style & WS_VISIBLE) show();
  return TRUE;
}

CScrollBar* CSplitterWnd::NewBar(UINT message, int place) {
  const bool vert = message == WM_VSCROLL;
  auto* bar = new CScrollBar(vert ? Qt::Vertical : Qt::Horizontal, this);
  bar->SetDlgCtrlID((vert ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) +
                    static_cast<UINT>(place));
  bar->SetNotify([this, message](UINT code, UINT pos, CScrollBar* from) {
    SendMessage(message, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)),
                reinterpret_cast<LPARAM>(from));
  });
  return bar;
}

CView* CSplitterWnd::CreateView(int row, int col, CCreateContext* context) {
  assert(row < m_maxRows && col < m_maxColumns && !m_panes[row][col]);
  if (!context || !context->m_pNewViewClass) return nullptr;
  CView* view = context->m_pNewViewClass(this);
  if (!view) return nullptr;
  // Before OnCreate, so that the view sizes itself with the splitter's bars.
  if (m_horzBars[col]) view->SetScrollBarCtrl(SB_HORZ, m_horzBars[col]);
  if (m_vertBars[row]) view->SetScrollBarCtrl(SB_VERT, m_vertBars[row]);
  if (!view->Create(IdFromRowCol(row, col), context)) {
    delete view;
    return nullptr;
  }
  m_panes[row][col] = view;
  return view;
}

CView* CSplitterWnd::NewPane(int row, int col) {
  // A view of the first one's class on the document of its neighbour.
  CView* source = row > 0 ? m_panes[row - 1][col].data() : m_panes[row][col - 1].data();
  CCreateContext context;
  context.m_pNewViewClass = m_dynamicViewClass;
  context.m_pLastView = source;
  context.m_pCurrentDoc = source ? source->GetDocument() : nullptr;
  context.m_pNewDocTemplate =
      context.m_pCurrentDoc ? context.m_pCurrentDoc->GetDocTemplate() : nullptr;
  context.m_pCurrentFrame = GetParentFrame();
  return CreateView(row, col, &context);
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (row < 0 || row >= m_rowCount || col < 0 || col >= m_columnCount) return nullptr;
  return m_panes[row][col].data();
}

BOOL CSplitterWnd::IsChildPane(const CWnd* wnd, int* row, int* col) const {
  if (!wnd) return FALSE;
  for (int r = 0; r < m_rowCount; ++r) {
    for (int c = 0; c < m_columnCount; ++c) {
      if (GetPane(r, c) != wnd) continue;
      if (row) *row = r;
      if (col) *col = c;
      return TRUE;
    }
  }
  return FALSE;
}

CSplitterWnd::Layout CSplitterWnd::ComputeLayout() const {
  Layout layout;
  const int width = this->width();
  const int height = this->height();
  const int barWidth = m_vertBars[0] ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int barHeight = m_horzBars[0] ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  layout.paneArea = CRect(0, 0, std::max(0, width - barWidth), std::max(0, height - barHeight));
  const CRect& area = layout.paneArea;

  // Edges of the rows and the columns: [start, end) of each.
  int rowStart[MaxRows] = {0, 0}, rowEnd[MaxRows] = {area.bottom, area.bottom};
  if (m_rowCount > 1) {
    const int first = std::clamp(m_firstRowSize, 0, std::max(0, area.bottom - SplitBarSize));
    rowEnd[0] = first;
    rowStart[1] = first + SplitBarSize;
    layout.rowBar = CRect(0, first, width, first + SplitBarSize);
  }
  int colStart[MaxColumns] = {0, 0}, colEnd[MaxColumns] = {area.right, area.right};
  if (m_columnCount > 1) {
    const int first = std::clamp(m_firstColumnSize, 0, std::max(0, area.right - SplitBarSize));
    colEnd[0] = first;
    colStart[1] = first + SplitBarSize;
    layout.columnBar = CRect(first, 0, first + SplitBarSize, height);
  }
  if (barWidth > 0 && m_maxRows > 1 && m_rowCount == 1) {
    layout.rowBox = CRect(area.right, 0, width, std::min(SplitBarSize, area.bottom));
  }
  if (barHeight > 0 && m_maxColumns > 1 && m_columnCount == 1) {
    layout.columnBox = CRect(0, area.bottom, std::min(SplitBarSize, area.right), height);
  }
  for (int r = 0; r < m_rowCount; ++r) {
    const int top = rowStart[r] + (r == 0 ? layout.rowBox.Height() : 0);
    if (barWidth > 0) layout.vertBars[r] = CRect(area.right, top, width, rowEnd[r]);
    for (int c = 0; c < m_columnCount; ++c) {
      layout.panes[r][c] = CRect(colStart[c], rowStart[r], colEnd[c], rowEnd[r]);
    }
  }
  for (int c = 0; c < m_columnCount; ++c) {
    const int left = colStart[c] + (c == 0 ? layout.columnBox.Width() : 0);
    if (barHeight > 0) layout.horzBars[c] = CRect(left, area.bottom, colEnd[c], height);
  }
  if (barWidth > 0 && barHeight > 0) layout.sizeBox = CRect(area.right, area.bottom, width, height);
  return layout;
}

void CSplitterWnd::RecalcLayout() {
  const Layout layout = ComputeLayout();
  for (int r = 0; r < m_maxRows; ++r) {
    Place(m_vertBars[r], layout.vertBars[r], r < m_rowCount);
    for (int c = 0; c < m_maxColumns; ++c) {
      const CRect& pane = layout.panes[r][c];
      // A window too small for two panes squeezes them to nothing, never less.
      if (m_panes[r][c]) {
        m_panes[r][c]->setGeometry(pane.left, pane.top, std::max(0, pane.Width()),
                                   std::max(0, pane.Height()));
      }
    }
  }
  for (int c = 0; c < m_maxColumns; ++c)
    Place(m_horzBars[c], layout.horzBars[c], c < m_columnCount);
  Place(m_sizeBox, layout.sizeBox, true);
  update();
}

BOOL CSplitterWnd::SplitRow(int cyBefore) { return Split(true, cyBefore); }
BOOL CSplitterWnd::SplitColumn(int cxBefore) { return Split(false, cxBefore); }
void CSplitterWnd::DeleteRow(int row) { Remove(true, row); }
void CSplitterWnd::DeleteColumn(int col) { Remove(false, col); }

QPointer<CView>& CSplitterWnd::PaneAt(bool rows, int line, int across) {
  return rows ? m_panes[line][across] : m_panes[across][line];
}

BOOL CSplitterWnd::Split(bool rows, int before) {
  int& count = rows ? m_rowCount : m_columnCount;
  assert(count >= 1 && count < (rows ? m_maxRows : m_maxColumns));
  const CRect area = ComputeLayout().paneArea;
  const int least = rows ? m_minSize.cy : m_minSize.cx;
  if (before < least || (rows ? area.bottom : area.right) - before - SplitBarSize < least) {
    return FALSE;
  }
  const int line = count;
  const int across = rows ? m_columnCount : m_rowCount;
  for (int i = 0; i < across; ++i) {
    if (rows ? NewPane(line, i) : NewPane(i, line)) continue;
    for (int made = 0; made < i; ++made) delete PaneAt(rows, line, made).data();
    return FALSE;
  }
  count = line + 1;
  (rows ? m_firstRowSize : m_firstColumnSize) = before;
  RecalcLayout();
  for (int i = 0; i < across; ++i) PaneAt(rows, line, i)->OnInitialUpdate();
  return TRUE;
}

void CSplitterWnd::Remove(bool rows, int line) {
  int& count = rows ? m_rowCount : m_columnCount;
  assert(count > 1 && line >= 0 && line < count);
  const int lines = rows ? m_maxRows : m_maxColumns;
  const int across = rows ? m_maxColumns : m_maxRows;
  int activeRow = -1, activeCol = -1;
  auto* active = dynamic_cast<CView*>(GetActivePane(&activeRow, &activeCol));
  std::vector<CView*> removed;
  for (int i = 0; i < (rows ? m_columnCount : m_rowCount); ++i) {
    removed.push_back(PaneAt(rows, line, i).data());
  }
  // The lines after it move up with their bars; the removed line's bar waits
  // at the end for the next split.
  CScrollBar** bars = rows ? m_vertBars : m_horzBars;
  for (int l = line; l + 1 < lines; ++l) {
    for (int i = 0; i < across; ++i) PaneAt(rows, l, i) = PaneAt(rows, l + 1, i);
    std::swap(bars[l], bars[l + 1]);
  }
  for (int i = 0; i < across; ++i) PaneAt(rows, lines - 1, i) = nullptr;
  --count;
  int& activeLine = rows ? activeRow : activeCol;
  const bool activeRemoved = active && activeLine == line;
  if (active && activeLine > line) --activeLine;
  activeLine = std::min(activeLine, count - 1);
  AfterPanesRemoved(active, activeRow, activeCol, activeRemoved);
  for (CView* view : removed) delete view;
}

void CSplitterWnd::AfterPanesRemoved(CView* active, int activeRow, int activeCol,
                                     bool activeRemoved) {
  for (int r = 0; r < m_maxRows; ++r) {
    if (m_vertBars[r]) m_vertBars[r]->SetDlgCtrlID(AFX_IDW_VSCROLL_FIRST + static_cast<UINT>(r));
    for (int c = 0; c < m_maxColumns; ++c) {
      if (m_panes[r][c]) m_panes[r][c]->SetDlgCtrlID(IdFromRowCol(r, c));
    }
  }
  for (int c = 0; c < m_maxColumns; ++c) {
    if (m_horzBars[c]) m_horzBars[c]->SetDlgCtrlID(AFX_IDW_HSCROLL_FIRST + static_cast<UINT>(c));
  }
  RecalcLayout();
  if (!active) return;
  if (activeRemoved) {
    // Its neighbour takes over, while the removed pane still exists to be
    // told that it is no longer active.
    SetActivePane(activeRow, activeCol);
  } else {
    // Whatever the pane reports about its place is out of date.
    active->OnActivateView(TRUE, active, active);
  }
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* col) const {
  CFrameWnd* frame = GetParentFrame();
  CView* view = frame ? frame->GetActiveView() : nullptr;
  return IsChildPane(view, row, col) ? view : nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col) {
  auto* view = dynamic_cast<CView*>(GetPane(row, col));
  if (!view) return;
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->SetActiveView(view);
  } else {
    view->SetFocus();
  }
}

BOOL CSplitterWnd::CanActivateNext(BOOL) { return m_rowCount * m_columnCount > 1; }

void CSplitterWnd::ActivateNext(BOOL prev) {
  const int count = m_rowCount * m_columnCount;
  int row = 0, col = 0;
  if (!GetActivePane(&row, &col)) {
    SetActivePane(0, 0);
    return;
  }
  const int next = (row * m_columnCount + col + (prev ? count - 1 : 1)) % count;
  SetActivePane(next / m_columnCount, next % m_columnCount);
}

BOOL CSplitterWnd::DoKeyboardSplit() {
  SplitterHit hit = SplitterHit::None;
  if (m_rowCount > 1) {
    hit = SplitterHit::RowSplitBar;
  } else if (m_columnCount > 1) {
    hit = SplitterHit::ColumnSplitBar;
  } else if (m_maxRows > 1) {
    hit = SplitterHit::RowSplitBox;
  } else if (m_maxColumns > 1) {
    hit = SplitterHit::ColumnSplitBox;
  }
  if (hit == SplitterHit::None) return FALSE;
  StartTracking(hit);
  return TRUE;
}
