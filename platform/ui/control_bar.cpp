#include "platform/ui/control_bar.h"

#include <QWidget>

#include "platform/ui/frame_wnd.h"

CControlBar::~CControlBar() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id) {
  auto* frame = dynamic_cast<CFrameWnd*>(parent);
  if (!frame) return FALSE;
  m_dwStyle = style & (CBRS_TOP | CBRS_BOTTOM);
  SetDlgCtrlID(id);
  GetWidget()->setParent(frame);
  m_pDockSite = frame;
  frame->AddControlBar(this);
  GetWidget()->setVisible(style & WS_VISIBLE);
  frame->RecalcLayout();
  return TRUE;
}
