#pragma once
// CControlBar: a bar along an edge of a frame (CBRS_TOP or CBRS_BOTTOM),
// laid out by the frame in creation order, found by its id, shown and
// hidden by the frame's bar commands, and updated when the program idles.

#include <QPointer>

#include "platform/ui/wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
 public:
  explicit CControlBar(QWidget* self) : CWnd(self) {}
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwStyle; }
  DWORD GetStyle() const override { return CWnd::GetStyle() | m_dwStyle; }
  // Runs the update handlers of the bar's items through `target`.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
  // The frame is going; the bar forgets it.
  void DetachFromFrame() { m_pDockSite = nullptr; }

 protected:
  // Puts the bar into `parent` (a frame) with the style and id.
  BOOL CreateBar(CWnd* parent, DWORD style, UINT id);

  DWORD m_dwStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
};
