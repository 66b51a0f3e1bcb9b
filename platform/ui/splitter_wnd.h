#pragma once
// CSplitterWnd: a dynamic splitter, the client pane of a frame: one view, or
// up to two rows and two columns of views of the first one's class on the
// same document. Each row has its own vertical bar (AFX_IDW_VSCROLL_FIRST +
// row), each column a horizontal bar its panes share (AFX_IDW_HSCROLL_FIRST +
// col), supplied to the panes, and a size box fills the corner. The bars'
// notifications come back as WM_HSCROLL / WM_VSCROLL and go on to the panes.
//
// The panes lie left and top, the vertical bars at the right, the horizontal
// ones at the bottom. Unsplit, a split box sits above the vertical bar (left
// of the horizontal one); dragging it splits. A split bar of SplitBarSize
// pixels lies between rows (columns); dropping it where a pane would be below
// the minimum size removes that pane. Pane (row, col) has the id
// IdFromRowCol(row, col); after a removal the others take the places, ids and
// bars left (a pane keeps its own vertical bar), the active pane is told again
// when its place changes, and a removed active pane's neighbour takes over.
//
// Tracking runs from a press on a box or bar until the release, or from
// DoKeyboardSplit: mouse and keyboard grabbed, the arrows move KeyboardStep
// pixels (one with Ctrl), Enter or a click accepts, Escape cancels, as do
// hiding the splitter and deactivating its window.

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/ui/create_context.h"
#include "platform/ui/help.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd.h"
#include "res/resource_ids.h"

// Splitter style: panes are added and removed by the user.
constexpr DWORD SPLS_DYNAMIC_SPLIT = 0x0001;

// Scroll-bar styles, as GetWindowStyle reports them for a scroll bar.
enum ScrollBarStyle : DWORD { SBS_HORZ = 0x0000, SBS_VERT = 0x0001, SBS_SIZEBOX = 0x0008 };

// What a point of the splitter, or a tracking, is about.
enum class SplitterHit {
  None,
  RowSplitBox,       // above the vertical bar: splits into rows
  ColumnSplitBox,    // left of the horizontal bar: splits into columns
  BothSplitBoxes,    // keyboard only: both at once
  RowSplitBar,       // between the rows
  ColumnSplitBar,    // between the columns
  SplitBarCrossing,  // where the two split bars cross
};

// The corner where the vertical and the horizontal bars meet. A scroll bar
// of style SBS_SIZEBOX, as the window class goes; it never scrolls.
class CSizeBox : public CScrollBar {
 public:
  explicit CSizeBox(QWidget* parent);
  DWORD GetStyle() const override { return CScrollBar::GetStyle() | SBS_SIZEBOX; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class CSplitterWnd : public QWidget, public CWnd {
 public:
  // Width of the split bars and of the split boxes' short side.
  static constexpr int SplitBarSize = 7;
  // Pixels an arrow key moves the tracker (1 with Ctrl).
  static constexpr int KeyboardStep = 16;
  static constexpr int MaxRows = 2;
  static constexpr int MaxColumns = 2;

  CSplitterWnd();
  ~CSplitterWnd() override;

  // A child `id` of `parent` for up to maxRows x maxCols panes (at most 2 x
  // 2) of at least `minSize` pixels, with the bars the style asks for
  // (WS_HSCROLL, WS_VSCROLL); the first pane is a view of the context's
  // class on its document. FALSE when that view cannot be made.
  BOOL Create(CWnd* parent, int maxRows, int maxCols, CSize minSize, CCreateContext* context,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
              UINT id = AFX_IDW_PANE_FIRST);

  int GetRowCount() const { return m_rowCount; }
  int GetColumnCount() const { return m_columnCount; }
  int GetMaxRowCount() const { return m_maxRows; }
  int GetMaxColumnCount() const { return m_maxColumns; }
  // The pane at (row, col), or null.
  CWnd* GetPane(int row, int col) const;
  // Whether `wnd` is one of the panes; its row and column if so.
  BOOL IsChildPane(const CWnd* wnd, int* row, int* col) const;
  // The id of the pane at (row, col): the first pane's, counted on by 16
  // per row.
  static UINT IdFromRowCol(int row, int col);

  // Splits off a row (column) of panes below (right of) the last one; the
  // panes before it keep `before` pixels. FALSE when either side would be
  // smaller than the minimum, or a view cannot be made.
  virtual BOOL SplitRow(int cyBefore);
  virtual BOOL SplitColumn(int cxBefore);
  // Removes a row (column) of panes; at least one must remain.
  virtual void DeleteRow(int row);
  virtual void DeleteColumn(int col);
  // Places the panes, bars and boxes for the current size.
  void RecalcLayout();

  // The frame's active view, when it is one of the panes; its place if so.
  CWnd* GetActivePane(int* row = nullptr, int* col = nullptr) const;
  void SetActivePane(int row, int col);
  // Whether there is another pane to go to.
  virtual BOOL CanActivateNext(BOOL prev = FALSE);
  // The next (previous) pane, row by row, round to the first (last).
  virtual void ActivateNext(BOOL prev = FALSE);

  // The split command: starts keyboard tracking of the split bar when split,
  // else of a split box; FALSE when the splitter cannot split at all.
  virtual BOOL DoKeyboardSplit();
  // Keyboard tracking of `hit` from where the pointer is now.
  void StartTracking(SplitterHit hit);
  // Ends tracking; with `accept` the tracker's place is applied.
  void StopTracking(BOOL accept);
  BOOL IsTracking() const { return m_trackHit != SplitterHit::None; }
  // The box or bar under a client point.
  SplitterHit HitTest(CPoint point) const;

  // The visible child window at a client point, the splitter itself where
  // none is (its bars and boxes), null outside the splitter.
  CWnd* ChildWindowFromPoint(CPoint point) const;

  DWORD GetStyle() const override;
  // WM_HSCROLL, WM_VSCROLL (lParam the CScrollBar*), WM_HELPHITTEST.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Pass the notification on to the bar's panes (PassScroll).
  virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  // No help context of its own: 0.
  virtual LRESULT OnHelpHitTest(CPoint point);

 protected:
  // A view for (row, col) from the context, with that place's bars; null
  // when it cannot be made.
  CView* CreateView(int row, int col, CCreateContext* context);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tracking ends, cancelled, when the splitter is hidden or its window
  // loses the activation: the grabs must not outlive the user's attention.
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Where everything goes, in client pixels.
  struct Layout {
    CRect panes[MaxRows][MaxColumns];
    CRect vertBars[MaxRows];
    CRect horzBars[MaxColumns];
    CRect sizeBox, rowBox, columnBox, rowBar, columnBar;
    CRect paneArea;  // the panes and the split bars between them
  };
  Layout ComputeLayout() const;
  // Whether `hit` moves the split between the rows (the columns).
  static bool TracksRows(SplitterHit hit);
  static bool TracksColumns(SplitterHit hit);
  void BeginTracking(SplitterHit hit, CPoint point, bool keyboard);
  void MoveTracker(CPoint point);
  // A dropped split bar (box) of the rows or the columns at `at` pixels.
  void ApplyTracking(bool rows, int at);
  // SplitRow and DeleteRow with `rows`, else their column forms: a line is a
  // row or a column, `across` a place along it.
  BOOL Split(bool rows, int before);
  void Remove(bool rows, int line);
  QPointer<CView>& PaneAt(bool rows, int line, int across);
  // After panes went or moved: ids, bars, layout and the active pane.
  void AfterPanesRemoved(CView* active, int activeRow, int activeCol, bool activeRemoved);
  CView* NewPane(int row, int col);
  // The bar of a row (WM_VSCROLL) or a column (WM_HSCROLL), reporting to the splitter.
  CScrollBar* NewBar(UINT message, int place);
  // Passes a bar's notification to every pane of its row or column, each
  // seeing the thumb where it was before the first.
  void PassScroll(UINT message, UINT code, UINT pos, CScrollBar* bar);

  QPointer<CView> m_panes[MaxRows][MaxColumns];
  // By place: a pane's bars move with it when it takes another place.
  CScrollBar* m_vertBars[MaxRows] = {};
  CScrollBar* m_horzBars[MaxColumns] = {};
  CSizeBox* m_sizeBox = nullptr;
  ViewFactory m_dynamicViewClass;
  DWORD m_dwStyle = 0;
  int m_maxRows = 0;
  int m_maxColumns = 0;
  int m_rowCount = 0;
  int m_columnCount = 0;
  // Height of the first row (width of the first column) while split.
  int m_firstRowSize = 0;
  int m_firstColumnSize = 0;
  CSize m_minSize;

  SplitterHit m_trackHit = SplitterHit::None;
  bool m_keyboardTracking = false;
  CPoint m_trackPoint;   // the pointer, client coordinates
  CPoint m_trackOffset;  // from the trackers' top left to the pointer
  QWidget* m_rowTracker = nullptr;
  QWidget* m_columnTracker = nullptr;
};

// How the help hit test tells windows apart: "ScrollBar" for scroll bars and
// size boxes, "AfxWnd" for the other windows.
std::string GetWindowClassName(const CWnd* wnd);
// The window's style, with SBS_VERT for a vertical scroll bar.
DWORD GetWindowStyle(const CWnd* wnd);
