#pragma once
// What the parts of a frame (its menus, bars and recent-file items), the
// windows inside it and the application ask of the frame. CFrameWnd
// implements this interface; the others find it as a widget's ancestor or
// as the main window, so none of them includes the frame's header.

#include "platform/ui/win_types.h"

class QAction;
class QMenu;
class QWidget;
class CControlBar;
class CFrameWnd;
class CView;

class FrameServices {
 public:
  virtual CFrameWnd* GetFrameWnd() = 0;
  // The frame's window, the context of connections to it.
  virtual QWidget* GetFrameWidget() = 0;
  // The one action of command `id`, shared by menu, toolbar and keys.
  virtual QAction* GetCommandAction(UINT id) = 0;
  // Executes `id` unless its update handlers disable it.
  virtual BOOL OnCommand(UINT id) = 0;
  // Update handlers of the items of `menu`, before it opens.
  virtual void OnInitMenuPopup(QMenu* menu) = 0;
  // The message pane shows the string `stringId`.
  virtual void SetMessageText(UINT stringId) = 0;
  // Every command action and status pane is brought up to date.
  virtual void OnIdleUpdateCmdUI() = 0;
  virtual CView* GetActiveView() const = 0;
  virtual void SetActiveView(CView* view, BOOL notify = TRUE) = 0;
  // "title - document title" with FWS_ADDTOTITLE and a document, else the
  // title alone.
  virtual void OnUpdateFrameTitle(BOOL addToTitle) = 0;
  // Places the bar along its edge; FALSE when the frame cannot take it.
  virtual BOOL AddControlBar(CControlBar* bar) = 0;

 protected:
  ~FrameServices() = default;
};
