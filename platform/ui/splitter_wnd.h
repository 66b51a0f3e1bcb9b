#pragma once
// CSplitterWnd: a dynamic splitter, the client pane of a frame: one view, or
// two rows of views of the first one's class on the same document. Each row
// has its own vertical bar (AFX_IDW_VSCROLL_FIRST + row) at the right, the
// rows share one horizontal bar (AFX_IDW_HSCROLL_FIRST) at the bottom, and a
// size box fills the corner.
//
// Unsplit, a split box sits above the vertical bar; dragging it splits. A
// split bar of SplitBarSize pixels lies between the rows; dropping it where
// a pane would be below the minimum height removes that pane. After a
// removal the pane left takes the first place, its id and that place's bar
// id (it keeps its own bar), and is told again that it is active.
//
// Tracking runs from a press on the box or bar until the release, or from
// StartTracking: mouse and keyboard grabbed, the arrows move KeyboardStep
// pixels (one with Ctrl), Enter or a click accepts, Escape cancels, as do
// hiding the splitter and deactivating its window.

#include <QPointer>
#include <QWidget>

#include "platform/ui/create_context.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd.h"
#include "res/resource_ids.h"

// Splitter style: panes are added and removed by the user.
constexpr DWORD SPLS_DYNAMIC_SPLIT = 0x0001;

// What a tracking is about. The column kinds are named for the split
// command's choice; a splitter of one column never tracks them.
enum class SplitterHit {
  None,
  RowSplitBox,       // above the vertical bar: splits into rows
  ColumnSplitBox,    // left of the horizontal bar: splits into columns
  BothSplitBoxes,    // keyboard only: both at once
  RowSplitBar,       // between the rows
  ColumnSplitBar,    // between the columns
  SplitBarCrossing,  // where the two split bars cross
};

// The corner where the vertical and the horizontal bars meet; it never
// scrolls.
class CSizeBox : public CScrollBar {
 public:
  explicit CSizeBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class CSplitterWnd : public QWidget, public CWnd {
 public:
  static constexpr int SplitBarSize = 7;
  // Pixels an arrow key moves the tracker (1 with Ctrl).
  static constexpr int KeyboardStep = 16;
  static constexpr int MaxRows = 2;

  CSplitterWnd();
  ~CSplitterWnd() override;

  // A child `id` of `parent` for up to maxRows (at most 2) rows of one
  // column of panes at least `minSize` high, with the bars the style asks
  // for (WS_HSCROLL, WS_VSCROLL); the first pane is a view of the context's
  // class on its document. FALSE when that view cannot be made.
  BOOL Create(CWnd* parent, int maxRows, int maxCols, CSize minSize, CCreateContext* context,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
              UINT id = AFX_IDW_PANE_FIRST);

  int GetRowCount() const { return m_rowCount; }
  int GetColumnCount() const { return 1; }
  int GetMaxRowCount() const { return m_maxRows; }
  int GetMaxColumnCount() const { return 1; }
  // The pane of `row`, or null.
  CView* GetPane(int row) const;
  // Whether `wnd` is one of the panes; its row if so.
  BOOL IsChildPane(const CWnd* wnd, int* row) const;

  // Splits off a second row; the first keeps `cyBefore` pixels. FALSE when
  // either would be lower than the minimum, or the view cannot be made.
  BOOL SplitRow(int cyBefore);
  // Removes a row of panes; one must remain.
  void DeleteRow(int row);
  // Places the panes, bars and boxes for the current size.
  void RecalcLayout();

  // The frame's active view, when it is one of the panes; its row if so.
  CView* GetActivePane(int* row = nullptr) const;
  void SetActivePane(int row);
  // Whether there is another pane to go to.
  BOOL CanActivateNext(BOOL prev = FALSE) const;
  // The next (previous) pane, round to the first (last); the first when
  // none is active.
  void ActivateNext(BOOL prev = FALSE);

  // Keyboard tracking of `hit` (a row kind) from where the pointer is now.
  void StartTracking(SplitterHit hit);
  // Ends tracking; with `accept` the tracker's place is applied.
  void StopTracking(BOOL accept);
  BOOL IsTracking() const { return m_trackHit != SplitterHit::None; }

  // The visible child window at a client point, the splitter itself where
  // none is (its bars and boxes), null outside the splitter.
  CWnd* ChildWindowFromPoint(CPoint point) const;

  // A vertical bar's notification goes to the pane of its row. A derived
  // splitter decides how the shared horizontal bar reaches the panes; the
  // base passes it on to none.
  virtual void OnHScroll(UINT, UINT, CScrollBar*) {}
  virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

 protected:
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
    QRect panes[MaxRows];
    QRect vertBars[MaxRows];
    QRect horzBar, sizeBox, rowBox, rowBar;
    int paneBottom = 0;  // of the panes and the split bar between them
  };
  Layout ComputeLayout() const;
  SplitterHit HitTest(QPoint point) const;
  void BeginTracking(SplitterHit hit, QPoint point, bool keyboard);
  void MoveTracker(QPoint point);
  // The tracker dropped with its top at `top`.
  void ApplyTracking(int top);
  // A view for `row` with that row's bars, on the context's document; null
  // when it cannot be made.
  CView* CreateView(int row, CCreateContext* context);
  CScrollBar* NewBar(Qt::Orientation orientation, UINT id);

  QPointer<CView> m_panes[MaxRows];
  // By row: a pane's bar moves with it when it takes the other row.
  CScrollBar* m_vertBars[MaxRows] = {};
  CScrollBar* m_horzBar = nullptr;
  CSizeBox* m_sizeBox = nullptr;
  ViewFactory m_dynamicViewClass;
  int m_maxRows = 0;
  int m_rowCount = 0;
  // Height of the first row while split.
  int m_firstRowSize = 0;
  int m_minHeight = 0;

  SplitterHit m_trackHit = SplitterHit::None;
  bool m_keyboardTracking = false;
  QPoint m_trackPoint;    // the pointer, client coordinates
  int m_trackOffset = 0;  // from the tracker's top to the pointer
  QWidget* m_tracker = nullptr;
};
