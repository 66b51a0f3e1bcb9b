#include "app/my_splitter_wnd.h"

#include <QVBoxLayout>
#include <cassert>

#include "res/resource_ids.h"

namespace {

constexpr UINT kPaneIdsPerRow = 16;

}  // namespace

MyCSplitterWnd::MyCSplitterWnd() : QWidget(nullptr), CWnd(this), m_layout(new QVBoxLayout(this)) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

MyCSplitterWnd::~MyCSplitterWnd() = default;

UINT MyCSplitterWnd::IdFromRowCol(int row, int col) {
  assert(row >= 0 && col >= 0);
  return AFX_IDW_PANE_FIRST + static_cast<UINT>(row) * kPaneIdsPerRow + static_cast<UINT>(col);
}

BOOL MyCSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, CSize minSize,
                            CCreateContext* context, UINT id) {
  assert(maxRows >= 1 && maxCols >= 1);
  if (!parent || !context || !context->m_pNewViewClass) return FALSE;
  m_maxRows = maxRows;
  m_maxColumns = maxCols;
  m_minSize = minSize;
  setParent(parent->GetWidget());
  SetDlgCtrlID(id);
  CView* view = context->m_pNewViewClass(this);
  if (!view) return FALSE;
  if (!view->Create(IdFromRowCol(0, 0), context)) {
    delete view;
    return FALSE;
  }
  m_layout->addWidget(view);
  m_firstPane = view;
  m_rows = 1;
  m_columns = 1;
  show();
  return TRUE;
}

CWnd* MyCSplitterWnd::GetPane(int row, int col) const {
  if (row == 0 && col == 0) return m_firstPane.data();
  return nullptr;
}

BOOL MyCSplitterWnd::IsChildPane(const CWnd* wnd, int* row, int* col) const {
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      if (wnd && GetPane(r, c) == wnd) {
        if (row) *row = r;
        if (col) *col = c;
        return TRUE;
      }
    }
  }
  return FALSE;
}
