#include "app/editor_settings_dlg.h"

#include "app/editor_command.h"
#include "platform/core/user_interface.h"
#include "platform/ui/control_constants.h"
#include "platform/ui/data_exchange.h"
#include "res/dialog_templates.h"
#include "res/string_ids.h"
#include "settings/profile_item.h"

namespace {

constexpr char kFilePlaceholder[] = "$file";

// Compared as the editor launch replaces it: without regard to case.
bool HasFilePlaceholder(const std::string& arguments) {
  return ReplaceAll(arguments, kFilePlaceholder, "") != arguments;
}

void Refuse(uint32_t messageId) {
  MessageBeep(MB_ICONEXCLAMATION);
  AfxMessageBox(messageId, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CEditorSettingsDlg::CEditorSettingsDlg(CWnd* parent) : CDialog(IDD_EDITOR_SETTINGS, parent) {
  AddCommand(IDC_VIA_CLIPBOARD, &CEditorSettingsDlg::OnModeChanged);
  AddCommand(IDC_VIA_FILE, &CEditorSettingsDlg::OnModeChanged);
  AddCommand(IDC_BROWSE_EDITOR, &CEditorSettingsDlg::OnBrowse);
}

void CEditorSettingsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, IDC_VIA_CLIPBOARD, m_mode);
  DDX_Text(dx, IDC_ARGUMENTS, m_arguments);
  DDV_MaxChars(dx, m_arguments, kMaxTextBytes);
  DDX_Text(dx, IDC_EDITOR_PATH, m_path);
  DDV_MaxChars(dx, m_path, kMaxTextBytes);
}

BOOL CEditorSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  OnModeChanged();
  return TRUE;
}

void CEditorSettingsDlg::OnModeChanged() {
  const BOOL viaFile = IsDlgButtonChecked(IDC_VIA_FILE) == BST_CHECKED;
  for (UINT id : {IDC_ARGUMENTS_LABEL, IDC_ARGUMENTS}) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(viaFile);
  }
}

void CEditorSettingsDlg::OnBrowse() {
  std::string path = CutToCharacters(GetDlgItemText(IDC_EDITOR_PATH), kMaxTextBytes);
  if (BrowseForProgram(path)) SetDlgItemText(IDC_EDITOR_PATH, path);
}

BOOL CEditorSettingsDlg::BrowseForProgram(std::string&) { return FALSE; }

void CEditorSettingsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_mode == kModeFile) {
    if (m_path.empty()) {
      Refuse(IDS_EDITOR_PATH_MISSING);
      return;
    }
    if (!HasFilePlaceholder(m_arguments)) {
      Refuse(IDS_ARGUMENTS_WITHOUT_FILE);
      return;
    }
  }
  EndDialog(IDOK);
}
