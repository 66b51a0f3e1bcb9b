#pragma once
// MyCSplitterWnd: the main frame's client area, the frame's first pane
// (AFX_IDW_PANE_FIRST) holding the text views. It is created for at most
// two rows and one column, but shows one pane for now: its first view, with
// the id of the first pane as well and its own scroll bars. Splitting,
// the shared horizontal bar and the split tracking come later.

#include <QPointer>
#include <QWidget>

#include "platform/ui/create_context.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd.h"
#include "res/resource_ids.h"

class QVBoxLayout;

class MyCSplitterWnd : public QWidget, public CWnd {
 public:
  MyCSplitterWnd();
  ~MyCSplitterWnd() override;

  // A child `id` of `parent` for up to maxRows x maxCols panes of at least
  // `minSize` pixels; its first pane is a view of the context's class on the
  // context's document. FALSE when the view cannot be made.
  BOOL Create(CWnd* parent, int maxRows, int maxCols, CSize minSize, CCreateContext* context,
              UINT id = AFX_IDW_PANE_FIRST);

  int GetRowCount() const { return m_rows; }
  int GetColumnCount() const { return m_columns; }
  int GetMaxRowCount() const { return m_maxRows; }
  int GetMaxColumnCount() const { return m_maxColumns; }
  // The pane at (row, col), or null.
  CWnd* GetPane(int row, int col) const;
  // Whether `wnd` is one of the panes; its row and column if so.
  BOOL IsChildPane(const CWnd* wnd, int* row, int* col) const;
  // The id of the pane at (row, col): the first pane's, counted on by 16
  // per row.
  static UINT IdFromRowCol(int row, int col);

 private:
  QVBoxLayout* m_layout;
  QPointer<CView> m_firstPane;
  int m_rows = 0;
  int m_columns = 0;
  int m_maxRows = 0;
  int m_maxColumns = 0;
  CSize m_minSize;
};
