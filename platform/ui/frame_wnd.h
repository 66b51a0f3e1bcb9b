#pragma once
// CFrameWnd: a QMainWindow with the menu bar of its menu resource, its
// control bars and, as the central widget, the client pane (the child with
// id AFX_IDW_PANE_FIRST). One QAction per command id serves menu, toolbar
// and accelerators alike; a command runs only if its update handlers still
// enable it, routed to the active view, the frame, then the application.
//
// Help (frame_help.cpp): F1 asks for the highlighted menu item's topic, else
// the frame's. In the context-help mode (Shift+F1) the next click asks for
// the topic of the window hit (OnHelpHitTest, then of its parents); Esc,
// another button or another program becoming active ends it without help.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/create_context.h"
#include "platform/ui/frame_services.h"
#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"
#include "res/resource_ids.h"

class QAction;
class QMenu;
class CControlBar;
class CView;
class CDocument;

class CFrameWnd : public QMainWindow, public CWnd, public FrameServices {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Position and size left to the system.
  static const CRect rectDefault;

  // Title (field 0 of string `resourceId`), menu, icon and accelerators of
  // the resource, then OnCreate; FALSE when OnCreate answers -1. In `rect`,
  // left or top CW_USEDEFAULT leaves the position to the system, a width
  // (right - left) of 0 or less the size.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CCreateContext* context = nullptr, const CRect& rect = rectDefault);

  virtual int OnCreate(LPCREATESTRUCT cs);
  // Makes the client pane (the child with id AFX_IDW_PANE_FIRST) from the
  // context; the base makes none.
  virtual BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }
  // Makes the first pane active if none is, and with `makeVisible` gives
  // every view its initial update, shows and activates the frame and tells
  // the active view; then updates the title.
  virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
  // -1: the application's show command the first time, else show normally.
  virtual void ActivateFrame(int showCommand = -1);

  CView* GetActiveView() const override;
  void SetActiveView(CView* view, BOOL notify = TRUE) override;
  virtual CDocument* GetActiveDocument();

  void OnUpdateFrameTitle(BOOL addToTitle) override;
  // The title, then " - " and `documentName` when one is given.
  void UpdateFrameTitleForDocument(const std::string* documentName);

  // Control bars. The client pane becomes the central widget; Qt lays out
  // the rest.
  void RecalcLayout();
  // The bar with that id among the frame's children, or null.
  CControlBar* GetControlBar(UINT id) const;
  // Shows the bar with that id if hidden and hides it if shown; FALSE when
  // there is no such bar.
  virtual BOOL OnBarCheck(UINT id);
  void OnUpdateControlBarMenu(CCmdUI* cmdUI);
  // A tool bar goes to its edge, the status bar to the bottom; a frame has
  // one status bar.
  BOOL AddControlBar(CControlBar* bar) override;

  void SetMessageText(const std::string& text);
  void SetMessageText(UINT stringId) override;

  // Normal rectangle = the client-area geometry when restored; flags carry
  // WPF_RESTORETOMAXIMIZED while the frame is maximised.
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;

  // Commands.
  CFrameWnd* GetFrameWnd() override { return this; }
  QWidget* GetFrameWidget() override { return this; }
  QAction* GetCommandAction(UINT id) override;
  // Executes `id` unless its update handlers disable it; TRUE when taken.
  BOOL OnCommand(UINT id) override;
  BOOL OnCmdMsg(UINT id, int code, CCmdUI* cmdUI = nullptr, BOOL probeOnly = FALSE) override;
  void OnInitMenuPopup(QMenu* menu) override;
  void OnIdleUpdateCmdUI() override;

  // Help.
  void OnHelpIndex();
  void OnHelpUsing();
  void OnHelp();
  void OnContextHelp();
  void ExitHelpMode();
  // The topic of the point (screen coordinates) of `widget`, one of this
  // frame's widgets.
  LRESULT HelpContextAt(QWidget* widget, QPoint globalPoint);

  // Whether files dropped from a file manager are taken.
  void DragAcceptFiles(BOOL accept = TRUE);
  // The base activates the frame and opens each file through the
  // application, in order. Paths are the file system's bytes, UTF-8 or not.
  virtual void OnDropFiles(const std::vector<std::string>& files);

  DWORD GetStyle() const override;
  void OnClose() override;
  // OnDestroy, the views leave their documents (a document left without
  // views is closed when it deletes itself automatically), the application
  // ends when this was its main window, and the window goes.
  BOOL DestroyWindow() override;
  virtual void OnDestroy() {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The prompts reach the message pane through SetMessageText; Qt's status
  // tips would hide the panes.
  bool event(QEvent* event) override;
  // No menu of Qt's for showing and hiding the bars: the View menu does that.
  QMenu* createPopupMenu() override { return nullptr; }
  // Files are taken as a copy (or a link), never as a move.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  std::string m_strTitle;
  UINT m_nIDHelp = 0;

 private:
  class HelpEvents;
  bool IsMainWnd() const;
  std::vector<CView*> Views() const;
  std::vector<CControlBar*> ControlBars() const;
  BOOL LoadAccelTable(UINT resourceId);
  HelpEvents* Help();
  // F1 on a highlighted item of `menu` asks for that command's topic.
  void WatchMenuForHelp(QMenu* menu);

  DWORD m_dwStyle = 0;
  bool m_destroying = false;
  QPointer<CView> m_pViewActive;
  std::map<UINT, QAction*> m_actions;
  HelpEvents* m_helpEvents = nullptr;  // a child
  BOOL m_bHelpMode = FALSE;
  CMenu m_menu;
};
