#pragma once
// CEtcSettingsDlg (dialog 108): three switches, the less-like keys, keeping
// the window's placement, and asking before a paste replaces the text.

#include "platform/ui/dialog.h"

class CEtcSettingsDlg : public CDialog {
 public:
  explicit CEtcSettingsDlg(CWnd* parent = nullptr);

  BOOL m_resembleLess = FALSE;  // 1032
  BOOL m_saveFramePos = FALSE;  // 1033
  BOOL m_inquirePaste = FALSE;  // 1040

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
