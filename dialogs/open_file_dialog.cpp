#include "dialogs/open_file_dialog.h"

#include <QWidget>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/core/user_interface.h"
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

// Below the chooser's own controls; all but the button show only while the
// dialog is grown.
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
    IDD_OPEN_FILE, "ファイルを開く", 276, kOpenDialogHeight, "System", 10,
    kPreviewItems, std::size(kPreviewItems)};

const UINT kPreviewControls[] = {IDC_PREVIEW_LABEL, IDC_PREVIEW_HEAD, IDC_PREVIEW_TAIL,
                                 IDC_NOT_SHOWN_CORRECTLY, IDC_PREVIEW_TEXT};
const UINT kExcerptChoice[] = {IDC_PREVIEW_LABEL, IDC_PREVIEW_HEAD, IDC_PREVIEW_TAIL};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

CRect GrowWithinDesktop(const CRect& window, int height, const CRect& desktop) {
  CRect grown(window.left, window.top, window.right, window.top + height);
  if (grown.bottom > desktop.bottom) {
    grown.top -= grown.bottom - desktop.bottom;
    grown.bottom = desktop.bottom;
  }
  if (grown.top < desktop.top) {
    grown.bottom += desktop.top - grown.top;
    grown.top = desktop.top;
  }
  return grown;
}

COpenFileDialog::COpenFileDialog(CWnd* parent) : CFileDialog(TRUE, parent) {
  m_ofn.Flags |= OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE;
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

int COpenFileDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CFileDialog::OnCreate(cs) == -1) return -1;
  MeasureFrame();
  m_creating = 1;
  return 0;
}

void COpenFileDialog::MeasureFrame() {
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  m_frameHeight = static_cast<int16_t>(window.Height() - client.Height());
}

BOOL COpenFileDialog::OnInitDialog() {
  CFileDialog::OnInitDialog();
  m_creating = 0;
  m_previewShown = !m_previewShown;
  OnPreviewToggle();
  return TRUE;
}

void COpenFileDialog::OnOK() {
  for (UINT id : kExcerptChoice) {
    if (QWidget* control = GetDlgItem(id)) {
      control->show();
      control->setEnabled(true);
    }
  }
  if (!UpdateData(TRUE)) return;
  CFileDialog::OnOK();
  // Still open (a folder entered, a pattern typed, a name refused): the
  // controls look as the preview left them.
  if (IsWindowVisible()) {
    for (UINT id : kExcerptChoice) {
      if (QWidget* control = GetDlgItem(id)) control->setVisible(m_previewShown);
    }
    EnablePreviewControls();
  }
}

BOOL COpenFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_FILE_NAME && HIWORD(wParam) == EN_CHANGE) RefreshPreview();
  return CFileDialog::OnCommand(wParam, lParam);
}

void COpenFileDialog::OnPreviewToggle() {
  CRect window;
  GetWindowRect(&window);
  // The frame is known only once the window manager has framed the window.
  if (IsWindowVisible()) MeasureFrame();
  const int by = GetBaseUnits().cy;
  if (m_previewShown) {
    SetDlgItemText(IDC_PREVIEW_TEXT, "");
    for (UINT id : kPreviewControls) {
      if (QWidget* control = GetDlgItem(id)) control->hide();
    }
    MoveWindow(window.left, window.top, window.Width(), by * kOpenDialogHeight / 8 + m_frameHeight);
    SetDlgItemText(IDC_PREVIEW_TOGGLE, kShowPreview);
    m_previewShown = 0;
    return;
  }
  const int grownHeight = m_frameHeight + by * kOpenDialogGrownHeight / 8;
  CRect desktop;
  GetDesktopWindowRect(&desktop);
  // A window not shown yet is placed by the toolkit, on the screen.
  MoveWindow(IsWindowVisible() ? GrowWithinDesktop(window, grownHeight, desktop)
                               : CRect(window.left, window.top, window.right, window.top + grownHeight));
  for (UINT id : kPreviewControls) {
    if (QWidget* control = GetDlgItem(id)) control->show();
  }
  SetDlgItemText(IDC_PREVIEW_TOGGLE, kHidePreview);
  m_previewShown = 1;
  RefreshPreview();
}

void COpenFileDialog::EnablePreviewControls() {
  for (UINT id : kPreviewControls) {
    if (QWidget* control = GetDlgItem(id)) control->setEnabled(m_previewReadable);
  }
  if (!m_previewReadable || !m_tailIsWholeFile) return;
  // Head and tail are the same text.
  for (UINT id : kExcerptChoice) {
    if (QWidget* control = GetDlgItem(id)) control->setEnabled(false);
  }
}

void COpenFileDialog::RefreshPreview() {
  if (!m_previewShown || m_creating) return;
  CWaitCursor wait;
  SetDlgItemText(IDC_PREVIEW_TEXT, "");
  if (QWidget* text = GetDlgItem(IDC_PREVIEW_TEXT)) text->repaint();

  m_previewReadable = false;
  const std::string name = GetDlgItemText(IDC_FILE_NAME);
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
  const int utf16Kind = Utf16KindOfFile(file.get());
  ReadHeadExcerpt(file.get(), m_headText, utf16Kind);
  m_tailIsWholeFile = ReadTailExcerpt(file.get(), m_tailText, utf16Kind);
  file.reset();
  m_previewReadable = true;
  EnablePreviewControls();
  DecodeExcerpts(m_headText, m_tailText, m_preferWindowsText, utf16Kind);
  ShowSelectedExcerpt();
}

void COpenFileDialog::ShowSelectedExcerpt() {
  const char* excerpt = IsDlgButtonChecked(IDC_PREVIEW_TAIL) ? m_tailText : m_headText;
  SetDlgItemText(IDC_PREVIEW_TEXT, Cp932ToUtf8(excerpt));
}
