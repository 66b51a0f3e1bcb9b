#include "dialogs/open_file_dialog.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <span>
#include <system_error>

#include "platform/core/user_interface.h"
#include "platform/ui/control_constants.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/sjis_text.h"
#include "settings/profile_item.h"

namespace fs = std::filesystem;

namespace {

using enum DialogControl;

#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

constexpr const char* kShowPreview = "ﾌﾟﾚﾋﾞｭｰ >>";
constexpr const char* kHidePreview = "ﾌﾟﾚﾋﾞｭｰ <<";
constexpr int kNameBoxChars = 259;

// The panel below the chooser's rows: the button, and the preview that
// shows only while the chooser is grown.
// clang-format off
constexpr DialogItemTemplate kPreviewItems[] = {
    {PushButton, IDC_PREVIEW_TOGGLE, WS_TABSTOP, 218, 110, 50, 14, kShowPreview},
    {Static, IDC_PREVIEW_LABEL, SS_LEFT, 8, 133, 24, 8, "表示:"},
    {RadioButton, IDC_PREVIEW_HEAD, WS_TABSTOP | WS_GROUP, 32, 132, 40, 10, "先頭" MNEMONIC("A", "ｾ")},
    {RadioButton, IDC_PREVIEW_TAIL, 0, 72, 132, 40, 10, "末尾" MNEMONIC("I", "ﾏ")},
    {CheckBox, IDC_NOT_SHOWN_CORRECTLY, WS_TABSTOP | WS_GROUP, 160, 132, 112, 10,
     "正しく表示されていない" MNEMONIC("B", "ﾀ")},
    {Edit, IDC_PREVIEW_TEXT,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
     4, 144, 268, 28, ""},
};
// clang-format on

constexpr DialogTemplate kOpenFileTemplate = {
    IDD_OPEN_FILE, "ファイルを開く",        276, kOpenDialogHeight, "System", 10,
    kPreviewItems, std::size(kPreviewItems)};

const UINT kPreviewControls[] = {IDC_PREVIEW_LABEL, IDC_PREVIEW_HEAD, IDC_PREVIEW_TAIL,
                                 IDC_NOT_SHOWN_CORRECTLY, IDC_PREVIEW_TEXT};
const UINT kExcerptChoice[] = {IDC_PREVIEW_LABEL, IDC_PREVIEW_HEAD, IDC_PREVIEW_TAIL};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The one place that reaches individual controls: shows or hides them
// (show -1: as they are) and enables or disables them.
void SetControls(const CDialog& dialog, std::span<const UINT> ids, int show, bool enable) {
  for (UINT id : ids) {
    QWidget* widget = dialog.GetDlgItem(id);
    if (!widget) continue;
    if (show >= 0) widget->setVisible(show != 0);
    widget->setEnabled(enable);
  }
}

}  // namespace

COpenFileDialog::COpenFileDialog(CWnd* parent) : CFileDialog(TRUE, parent) {
  m_ofn.Flags |= OFN_FILEMUSTEXIST;
  m_nIDHelp = IDD_OPEN_FILE;
  AddCommand(IDC_PREVIEW_TOGGLE, &COpenFileDialog::OnPreviewToggle);
  AddCommand(IDC_PREVIEW_HEAD, &COpenFileDialog::ShowSelectedExcerpt);
  AddCommand(IDC_PREVIEW_TAIL, &COpenFileDialog::ShowSelectedExcerpt);
}

const DialogTemplate* COpenFileDialog::ExtraTemplate() const { return &kOpenFileTemplate; }

void COpenFileDialog::DoDataExchange(CDataExchange* dx) {
  CFileDialog::DoDataExchange(dx);
  DDX_Radio(dx, IDC_PREVIEW_HEAD, m_tailSelected);
  DDX_Check(dx, IDC_NOT_SHOWN_CORRECTLY, m_notShownCorrectly);
}

BOOL COpenFileDialog::OnInitDialog() {
  CFileDialog::OnInitDialog();
  m_previewShown = !m_previewShown;
  OnPreviewToggle();
  return TRUE;
}

void COpenFileDialog::OnOK() {
  SetControls(*this, kExcerptChoice, 1, true);
  if (!UpdateData(TRUE)) return;
  CFileDialog::OnOK();
  // Still open (a folder entered, a pattern typed, a name refused): the
  // controls look as the preview left them.
  if (IsWindowVisible()) {
    SetControls(*this, kExcerptChoice, m_previewShown, true);
    EnablePreviewControls();
  }
}

BOOL COpenFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_FILE_NAME && HIWORD(wParam) == EN_CHANGE) RefreshPreview();
  return CFileDialog::OnCommand(wParam, lParam);
}

void COpenFileDialog::OnPreviewToggle() {
  if (m_previewShown) {
    SetDlgItemText(IDC_PREVIEW_TEXT, "");
    SetControls(*this, kPreviewControls, 0, m_previewReadable);
    SetTemplateHeight(kOpenDialogHeight);
    SetDlgItemText(IDC_PREVIEW_TOGGLE, kShowPreview);
    m_previewShown = 0;
    return;
  }
  SetTemplateHeight(kOpenDialogGrownHeight);
  SetControls(*this, kPreviewControls, 1, m_previewReadable);
  SetDlgItemText(IDC_PREVIEW_TOGGLE, kHidePreview);
  m_previewShown = 1;
  RefreshPreview();
}

void COpenFileDialog::EnablePreviewControls() {
  SetControls(*this, kPreviewControls, -1, m_previewReadable);
  // Head and tail are the same text.
  if (m_previewReadable && m_tailIsWholeFile) SetControls(*this, kExcerptChoice, -1, false);
}

void COpenFileDialog::RefreshPreview() {
  if (!m_previewShown || !GetChooser()) return;
  CWaitCursor wait;
  SetDlgItemText(IDC_PREVIEW_TEXT, "");

  m_previewReadable = false;
  const std::string name = GetFileNameText();
  // A longer name is not previewed: cut, it could name another file.
  const bool fits = CutToCharacters(name, kNameBoxChars) == name;
  fs::path path = fs::path(name);
  if (path.is_relative()) path = fs::path(GetFolder()) / path;
  std::error_code error;
  // Only a plain file: opening a pipe or a device could wait for ever.
  std::unique_ptr<std::FILE, FileCloser> file;
  if (fits && !name.empty() && fs::is_regular_file(path, error)) {
    file.reset(std::fopen(path.c_str(), "rb"));
  }
  if (!file) {
    EnablePreviewControls();
    return;
  }
  // Without the recognition a byte-order mark is text like any other.
  const int utf16Kind = m_recognizeUnicode ? Utf16KindOfFile(file.get()) : -1;
  ReadHeadExcerpt(file.get(), m_headText, utf16Kind);
  m_tailIsWholeFile = ReadTailExcerpt(file.get(), m_tailText, utf16Kind);
  file.reset();
  m_previewReadable = true;
  EnablePreviewControls();
  DecodeExcerpts(m_headText, m_tailText, m_preferWindowsText, utf16Kind, m_recognizeUnicode);
  ShowSelectedExcerpt();
}

void COpenFileDialog::ShowSelectedExcerpt() {
  const char* excerpt = IsDlgButtonChecked(IDC_PREVIEW_TAIL) ? m_tailText : m_headText;
  SetDlgItemText(IDC_PREVIEW_TEXT, Cp932ToUtf8(excerpt));
}
