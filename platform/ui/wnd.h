#pragma once
// CWnd: what every window of the program offers its code, whatever Qt widget
// it is. A class derives from its Qt widget class first and from CWnd (or a
// CWnd class) second, handing the widget to CWnd's constructor; CWnd never
// owns the widget. Texts are UTF-8. Mouse capture is the toolkit's: a window
// gets the mouse while a button pressed in it is held.

#include <map>
#include <string>

#include "platform/ui/cmd_target.h"
#include "platform/ui/win_constants.h"

class QTimer;
class QWidget;
class CFrameWnd;
class FrameServices;

class CWnd : public CCmdTarget {
 public:
  explicit CWnd(QWidget* self);

  QWidget* GetWidget() const { return m_self; }
  // The CWnd of a widget, or null.
  static CWnd* FromWidget(QWidget* widget);

  UINT GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(UINT id) { m_nID = id; }
  // The nearest frame among the ancestors, or null.
  CFrameWnd* GetParentFrame() const;
  FrameServices* GetParentFrameServices() const;
  // The child with the id, or null.
  CWnd* GetDlgItem(UINT id) const;

  // WS_VISIBLE while shown; derived windows add their own bits.
  virtual DWORD GetStyle() const;
  BOOL ShowWindow(int showCommand);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  void SetWindowText(const std::string& text);

  // The client area: where the window paints and its mouse points lie.
  void GetClientRect(CRect* rect) const;
  void ClientToScreen(CPoint* point) const;
  void ScreenToClient(CPoint* point) const;

  // The erase flag is kept for the callers' sake: a repaint always starts
  // with OnEraseBkgnd (see CView).
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
  // Paints every invalid part of the window's top-level window now.
  void UpdateWindow();
  // Moves the pixels of `rect` (or the client area) by (dx, dy), only inside
  // `clip` when given, and invalidates what they uncover.
  void ScrollWindow(int dx, int dy, const CRect* rect = nullptr, const CRect* clip = nullptr);

  void SetFocus();

  // A timer that calls OnTimer(id) every `elapse` ms (at least 10). Setting
  // an id again restarts it. Returns the id, or 0 for id 0.
  UINT SetTimer(UINT id, UINT elapse);
  BOOL KillTimer(UINT id);

  // WM_CLOSE -> OnClose; nothing else is sent.
  void SendMessage(UINT message);
  // Queued; dropped if the window is gone by then.
  BOOL PostMessage(UINT message);

  // Hides the window and deletes it once control is back in the event loop.
  virtual BOOL DestroyWindow();

  virtual void OnTimer(UINT) {}
  // The base destroys the window.
  virtual void OnClose();
  // The context-help topic of a client point; 0 for none.
  virtual LRESULT OnHelpHitTest(CPoint) { return 0; }

 protected:
  // The widget whose area is the client area (a view's viewport).
  virtual QWidget* ClientWidget() const { return m_self; }

 private:
  QWidget* m_self;
  UINT m_nID = 0;
  std::map<UINT, QTimer*> m_timers;  // children of m_self
};

// The desktop: the part of the screen that windows may cover, in screen
// coordinates.
void GetDesktopWindowRect(CRect* rect);
