#pragma once
// CView: a window showing a document. Qt's events become the handlers the
// view code overrides, in the viewport's coordinates (view_events.cpp): the
// wheel gives three line steps a notch; a key gives OnKeyDown with its Qt
// key, then OnChar for each code page 932 byte typed, nothing with Alt
// held; a button press first makes the view its frame's active view, and a
// double click's second press is only a press; every move asks OnSetCursor
// first. While a handler runs, GetKeyState answers the Ctrl key of its
// event.
//
// Nothing erases the window but OnEraseBkgnd, which the base leaves to the
// view: a window class here has no background brush. The scroll bars are
// the view's own or those the splitter supplies; ranges and positions are
// 16-bit.

#include <QAbstractScrollArea>

#include "platform/core/document.h"
#include "platform/ui/create_context.h"
#include "platform/ui/dc.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/wnd.h"

class CView : public QAbstractScrollArea, public CWnd, public CDocumentView {
 public:
  explicit CView(QWidget* parent = nullptr);
  ~CView() override;

  // Joins the context's document and calls OnCreate; FALSE (and the view
  // detached) when OnCreate answers -1.
  BOOL Create(UINT id, CCreateContext* context, DWORD style = WS_CHILD | WS_VISIBLE);
  CDocument* GetDocument() const { return m_pDocument; }
  // Leaves the document (the frame does this before the document goes).
  void DetachFromDocument();

  // The view, then its document's command table, then its template.
  BOOL OnCmdMsg(UINT id, int code, CCmdUI* cmdUI = nullptr, BOOL probeOnly = FALSE) override;

  // CDocumentView. The default OnUpdate invalidates the whole view.
  void OnUpdate(CDocumentView* sender, intptr_t hint) override;
  void OnDocumentTitleChanged() override;

  // Called once per document shown; the default calls OnUpdate(null, 0).
  virtual void OnInitialUpdate();
  // The default gives the view the focus when it becomes active.
  virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
  virtual void OnDraw(CDC* dc) = 0;

  // Scroll bars: nBar is SB_HORZ or SB_VERT.
  void SetScrollRange(int nBar, int minPos, int maxPos, BOOL redraw = TRUE);
  int SetScrollPos(int nBar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int nBar) const;
  // A supplied control is enabled or disabled; the own bar shown or hidden
  // (WS_HSCROLL / WS_VSCROLL follow).
  void EnableScrollBarCtrl(int nBar, BOOL enable = TRUE);
  // The control a parent supplies for the bar, or null.
  virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
  // Used by the parent that supplies controls; null goes back to the own bar.
  void SetScrollBarCtrl(int nBar, CScrollBar* bar);

  DWORD GetStyle() const override;
  // Handlers; the defaults do nothing.
  virtual int OnCreate(LPCREATESTRUCT);
  virtual void OnSize(UINT, int, int) {}
  virtual void OnHScroll(UINT, UINT, CScrollBar*) {}
  virtual void OnVScroll(UINT, UINT, CScrollBar*) {}
  virtual void OnKeyDown(UINT, UINT, UINT) {}
  virtual void OnChar(UINT, UINT, UINT) {}
  virtual void OnLButtonDown(UINT, CPoint) {}
  virtual void OnLButtonUp(UINT, CPoint) {}
  virtual void OnRButtonDown(UINT, CPoint) {}
  virtual void OnMouseMove(UINT, CPoint) {}
  // FALSE lets the class cursor (the arrow) show.
  virtual BOOL OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
  virtual BOOL OnEraseBkgnd(CDC*) { return FALSE; }
  virtual void OnDestroy() {}

 protected:
  QWidget* ClientWidget() const override { return viewport(); }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // The view scrolls its pixels itself (ScrollWindow); a bar's value change
  // repaints nothing.
  void scrollContentsBy(int, int) override {}

  CDocument* m_pDocument = nullptr;

 private:
  CScrollBar* Bar(int nBar) const;
  CScrollBar* OwnBar(int nBar) const { return m_ownBars[nBar == SB_VERT ? 1 : 0]; }
  void ShowOwnBar(int nBar, bool show);
  void DispatchButton(QMouseEvent* event, bool down);

  CScrollBar* m_ownBars[2];
  CScrollBar* m_suppliedBars[2] = {nullptr, nullptr};
  int m_wheelRemainder[2] = {0, 0};
};
