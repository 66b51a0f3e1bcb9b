/*
 * Three settings travel between the controls and the public fields, and the two preference buttons
 * are enabled to suit the inquiry check box, once at the start and again on each change of the
 * box.
 */
#include "app/open_settings_dlg.h"

#include <QWidget>

#include "platform/ui/data_exchange.h"
#include "res/dialog_templates.h"

COpenSettingsDlg::COpenSettingsDlg(CWnd* parent) : CDialog(IDD_OPEN_SETTINGS, parent) {
  AddCommand(IDC_INQUIRE_WHEN_STRAYED, &COpenSettingsDlg::OnInquireChanged);
}

void COpenSettingsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_INQUIRE_WHEN_STRAYED, m_inquire);
  DDX_Radio(dx, IDC_PREFER_WIN_TEXT, m_preference);
  DDX_Check(dx, IDC_RECOGNIZE_UNICODE, m_recognizeUnicode);
}

BOOL COpenSettingsDlg::OnInitDialog() {
  // The base class goes first because the call below reads the check box as that step leaves it.
  CDialog::OnInitDialog();
  OnInquireChanged();
  return TRUE;
}

void COpenSettingsDlg::OnInquireChanged() {
  // A preference matters only when the user is not asked.
  const BOOL enable = IsDlgButtonChecked(IDC_INQUIRE_WHEN_STRAYED) == BST_UNCHECKED;
  for (UINT id : {IDC_PREFER_WIN_TEXT, IDC_PREFER_NET_TEXT}) {
    if (QWidget* button = GetDlgItem(id)) button->setEnabled(enable);
  }
}
