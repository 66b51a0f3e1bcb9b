#pragma once
// CControlBar: a bar along an edge of a frame (CBRS_TOP or CBRS_BOTTOM),
// placed there by the frame (a tool bar or the status bar of its
// QMainWindow), found by its id, shown and hidden by the frame's bar
// commands, and updated when the program idles.

#include "platform/ui/wnd.h"

class FrameServices;

class CControlBar : public CWnd {
 public:
  explicit CControlBar(QWidget* self) : CWnd(self) {}

  DWORD GetBarStyle() const { return m_dwStyle; }
  DWORD GetStyle() const override { return CWnd::GetStyle() | m_dwStyle; }
  // Runs the update handlers of the bar's own items (not command actions,
  // which the frame updates itself) through `target`.
  virtual void OnUpdateCmdUI(CCmdTarget*) {}

 protected:
  // Puts the bar into `parent` (a frame) with the style and id.
  BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
  // The frame the bar was put into, or null.
  FrameServices* Frame() const;

  DWORD m_dwStyle = 0;
};
