/*
 * Hands a bar to the frame that will hold it and later finds that frame again as the parent of the
 * bar's widget.
 */
#include "platform/ui/control_bar.h"

#include <QWidget>

#include "platform/ui/frame_services.h"

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id) {
  auto* frame = dynamic_cast<FrameServices*>(parent);
  if (!frame) return FALSE;
  SetDlgCtrlID(id);
  if (!frame->AddControlBar(this)) return FALSE;
  GetWidget()->setVisible(style & WS_VISIBLE);
  return TRUE;
}

FrameServices* CControlBar::Frame() const {
  return dynamic_cast<FrameServices*>(GetWidget()->parentWidget());
}
