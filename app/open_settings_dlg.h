#pragma once
// COpenSettingsDlg (dialog 107): whether the user is asked when detection is
// unsure, and which kind of text detection prefers when it is not asked. The
// two preferences are greyed while the check box is checked; their choice is
// still read on OK. A further check box turns the recognition of UTF-8 and
// UTF-16 before the detection on and off.

#include "platform/ui/dialog.h"

class COpenSettingsDlg : public CDialog {
 public:
  explicit COpenSettingsDlg(CWnd* parent = nullptr);

  BOOL m_inquire = FALSE;          // check box 1028
  int m_preference = 0;            // 0 Windows text (1029), 1 internet text (1030)
  BOOL m_recognizeUnicode = TRUE;  // check box 1031

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnInquireChanged();
};
