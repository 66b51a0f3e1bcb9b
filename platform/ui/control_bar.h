#pragma once
// CControlBar: a bar of a frame, placed by the frame (a tool bar at the top,
// the status bar at the bottom of its QMainWindow), found by its id, shown
// and hidden by the frame's bar commands, and updated when the program idles.

#include "platform/ui/wnd.h"

class FrameServices;

class CControlBar : public CWnd {
 public:
  explicit CControlBar(QWidget* self) : CWnd(self) {}

  // Runs the update handlers of the bar's own items (not command actions,
  // which the frame updates itself) through `target`.
  virtual void OnUpdateCmdUI(CCmdTarget*) {}

 protected:
  // Puts the bar into `parent` (a frame) with the id, shown with WS_VISIBLE.
  BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
  // The frame the bar was put into, or null.
  FrameServices* Frame() const;
};
