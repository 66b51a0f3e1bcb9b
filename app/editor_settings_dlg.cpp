#include "app/editor_settings_dlg.h"

#include <QWidget>
#include <QtGlobal>
#include <algorithm>

#include "app/editor_command.h"
#include "platform/core/user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/file_dialog.h"
#include "res/dialog_templates.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/profile_item.h"

namespace {

constexpr char kFilePlaceholder[] = "$file";
constexpr char kBrowseTitle[] = "ファイルの参照";
constexpr UINT kBrowseHelpId = 101;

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
    if (QWidget* control = GetDlgItem(id)) control->setEnabled(viaFile);
  }
}

void CEditorSettingsDlg::OnBrowse() {
  std::string path = CutToCharacters(GetDlgItemText(IDC_EDITOR_PATH), kMaxTextBytes);
  if (BrowseForProgram(path)) SetDlgItemText(IDC_EDITOR_PATH, path);
}

BOOL CEditorSettingsDlg::BrowseForProgram(std::string& path) {
  CFileDialog dialog(TRUE, this);
  OpenFileName& ofn = dialog.m_ofn;
  ofn.lpstrTitle = kBrowseTitle;
  ofn.lpstrFilter = LoadString(IDS_PROGRAM_FILTER);
  std::replace(ofn.lpstrFilter.begin(), ofn.lpstrFilter.end(), '|', '\0');
  ofn.nFilterIndex = 1;
  // A bare name is looked up as the launch would, so the chooser starts in
  // its folder.
  ofn.lpstrFile = FindProgram(path, qEnvironmentVariable("PATH").toStdString());
  ofn.Flags |= OFN_FILEMUSTEXIST;
  dialog.m_nIDHelp = kBrowseHelpId;
  if (dialog.DoModal() != IDOK) return FALSE;
  // The setting is split into words before it runs.
  path = QuoteShellWord(dialog.GetPathName());
  return TRUE;
}

void CEditorSettingsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_mode == kModeFile) {
    // Blanks alone, '' or a place holder would leave the program word to
    // the document: as good as no program.
    if (ProgramOf(m_path) == std::string()) {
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
