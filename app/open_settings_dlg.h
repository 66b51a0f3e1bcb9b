#pragma once
// COpenSettingsDlg (dialog 107): whether the user is asked when detection is
// unsure, and which kind of text detection prefers when it is not asked. The
// two preferences are greyed while the check box is checked; their choice is
// still read on OK.

#include "platform/ui/dialog.h"

class COpenSettingsDlg : public CDialog {
 public:
  explicit COpenSettingsDlg(CWnd* parent = nullptr);

  BOOL m_inquire = FALSE;  // check box 1028
  int m_preference = 0;    // 0 Windows text (1029), 1 internet text (1030)

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnInquireChanged();
};
