#include "platform/ui/file_dialog.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/user_interface.h"
#include "platform/ui/file_places.h"

namespace fs = std::filesystem;

namespace {

using enum DialogControl;

#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

constexpr int16_t kOwnWidth = 275;
constexpr int16_t kOwnHeight = 128;
constexpr const char* kParentFolder = "..";
constexpr const char* kAllFiles = "*.*";
constexpr const char* kOpenCaption = "ファイルを開く";
constexpr const char* kSaveCaption = "名前を付けて保存";
constexpr const char* kOpenButton = "開く" MNEMONIC("O", "ﾋ");

// clang-format off
constexpr DialogItemTemplate kOwnItems[] = {
    {Static, IDC_FILE_NAME_LABEL, SS_LEFT, 6, 6, 90, 9, "ﾌｧｲﾙ名" MNEMONIC("N", "ﾌ") ":"},
    {Edit, IDC_FILE_NAME, WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, 6, 16, 90, 12, ""},
    {ListBox, IDC_FILE_LIST, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
     6, 32, 90, 68, ""},
    {Static, IDC_STATIC, SS_LEFT, 104, 6, 92, 9, "ﾌｫﾙﾀﾞ" MNEMONIC("D", "ﾌ") ":"},
    {Static, IDC_FILE_FOLDER, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 104, 18, 92, 9, ""},
    {ListBox, IDC_FOLDER_LIST, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
     104, 32, 92, 68, ""},
    {Static, IDC_FILE_TYPES_LABEL, SS_LEFT, 6, 104, 90, 9,
     "ﾌｧｲﾙの種類" MNEMONIC("T", "ｼ") ":"},
    {ComboBox, IDC_FILE_TYPES, WS_TABSTOP | WS_VSCROLL, 6, 114, 90, 60, ""},
    {Static, IDC_FILE_PLACES_LABEL, SS_LEFT, 104, 104, 92, 9, "場所" MNEMONIC("V", "ﾊ") ":"},
    {ComboBox, IDC_FILE_PLACES, WS_TABSTOP | WS_VSCROLL, 104, 114, 92, 60, ""},
    {DefPushButton, IDOK, WS_TABSTOP | WS_GROUP, 208, 6, 60, 14, "保存" MNEMONIC("S", "ﾎ")},
    {PushButton, IDCANCEL, WS_TABSTOP, 208, 24, 60, 14, "ｷｬﾝｾﾙ"},
};
// clang-format on

bool IsPattern(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' any run, '?' any one byte; single-byte letters without regard to case.
// Backtracks only to the last '*', so a typed pattern never takes long.
bool Matches(const char* pattern, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && (*pattern == '?' || Lower(*pattern) == Lower(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& name) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
    // "*.*" is every file, with or without a dot.
    return p == kAllFiles || Matches(p.c_str(), name.c_str());
  });
}

// The NUL-terminated pairs of `list` (its end: an empty description).
std::vector<std::pair<std::string, std::string>> SplitFilters(const std::string& list) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t at = 0;
  while (at < list.size()) {
    const size_t descEnd = list.find('\0', at);
    if (descEnd == std::string::npos || descEnd == at) break;
    const size_t patEnd = std::min(list.find('\0', descEnd + 1), list.size());
    pairs.emplace_back(list.substr(at, descEnd - at), list.substr(descEnd + 1, patEnd - descEnd - 1));
    at = patEnd + 1;
  }
  return pairs;
}

// Where the last confirmed chooser was: the next one without a folder of
// its own starts there, as the working directory a system chooser changes.
std::string& LastFolder() {
  static std::string folder;
  return folder;
}

QListWidget* ListOf(const CDialog& dialog, UINT id) { return dialog.DlgItem<QListWidget>(id); }

// The text of the selected item, empty for none.
std::string SelectedText(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>();
  return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                          Qt::CaseInsensitive) < 0;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, CWnd* parent)
    : CDialog(0, parent), m_bOpenFileDialog(openFileDialog) {
  m_ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  AddCommand(IDC_FILE_LIST, &CFileDialog::OnFileSelected);
  AddCommand(IDC_FILE_TYPES, &CFileDialog::OnTypeChanged);
  AddCommand(IDC_FILE_PLACES, &CFileDialog::OnPlaceChosen);
}

CFileDialog::~CFileDialog() = default;

int CFileDialog::DoModal() {
  m_items.assign(std::begin(kOwnItems), std::end(kOwnItems));
  if (m_bOpenFileDialog) {
    for (DialogItemTemplate& item : m_items) {
      if (item.id == IDOK) item.text = kOpenButton;
    }
  }
  m_template = {0, m_bOpenFileDialog ? kOpenCaption : kSaveCaption, kOwnWidth, kOwnHeight,
                "System", 10, nullptr, 0};
  if (const DialogTemplate* extra = ExtraTemplate()) {
    m_items.insert(m_items.end(), extra->items, extra->items + extra->count);
    m_template.id = extra->id;
    m_template.cx = std::max(m_template.cx, extra->cx);
    m_template.cy = std::max(m_template.cy, extra->cy);
  }
  if (!m_ofn.lpstrTitle.empty()) m_template.caption = m_ofn.lpstrTitle.c_str();
  m_template.items = m_items.data();
  m_template.count = m_items.size();
  InitModalIndirect(&m_template, nullptr);
  return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog() {
  std::error_code error;
  const fs::path proposed = fs::path(m_ofn.lpstrFile);
  m_folder = m_ofn.lpstrInitialDir;
  if (m_folder.empty() && proposed.has_parent_path()) m_folder = proposed.parent_path().string();
  if (m_folder.empty() || !fs::is_directory(fs::path(m_folder), error)) m_folder = LastFolder();
  if (m_folder.empty() || !fs::is_directory(fs::path(m_folder), error)) {
    m_folder = fs::current_path(error).string();
  }
  SetDlgItemText(IDC_FILE_NAME, proposed.filename().string());
  FillTypes();
  FillPlaces();
  FillLists();
  return CDialog::OnInitDialog();
}

bool CFileDialog::HasCustomType() const {
  return m_ofn.lpstrCustomFilter && m_ofn.nMaxCustFilter > 0 && m_ofn.lpstrCustomFilter[0] != '\0';
}

void CFileDialog::FillTypes() {
  m_filters = SplitFilters(m_ofn.lpstrFilter);
  if (HasCustomType()) {
    const char* buffer = m_ofn.lpstrCustomFilter;
    const size_t descLength = strnlen(buffer, m_ofn.nMaxCustFilter);
    std::string pattern;
    if (descLength + 1 < m_ofn.nMaxCustFilter) {
      pattern.assign(buffer + descLength + 1,
                     strnlen(buffer + descLength + 1, m_ofn.nMaxCustFilter - descLength - 1));
    }
    m_filters.insert(m_filters.begin(), {std::string(buffer, descLength), pattern});
  }
  auto* types = DlgItem<QComboBox>(IDC_FILE_TYPES);
  if (!types) return;
  types->clear();
  for (const auto& [description, pattern] : m_filters) {
    types->addItem(QString::fromStdString(description));
  }
  // Index 0 is the custom type; without one it falls to the first type.
  int selected = static_cast<int>(m_ofn.nFilterIndex);
  if (!HasCustomType()) selected = std::max(selected - 1, 0);
  if (selected >= types->count()) selected = 0;
  types->setCurrentIndex(types->count() > 0 ? selected : -1);
}

std::vector<std::string> CFileDialog::SelectedPatterns() const {
  std::string joined = kAllFiles;
  if (!m_typedPattern.empty()) {
    joined = m_typedPattern;
  } else if (auto* types = DlgItem<QComboBox>(IDC_FILE_TYPES)) {
    const int selected = types->currentIndex();
    if (selected >= 0 && selected < static_cast<int>(m_filters.size())) {
      joined = m_filters[static_cast<size_t>(selected)].second;
    }
  }
  std::vector<std::string> patterns;
  size_t at = 0;
  while (at <= joined.size()) {
    const size_t end = std::min(joined.find(';', at), joined.size());
    if (end > at) patterns.push_back(joined.substr(at, end - at));
    at = end + 1;
  }
  return patterns;
}

void CFileDialog::FillLists() {
  QListWidget* files = ListOf(*this, IDC_FILE_LIST);
  QListWidget* folders = ListOf(*this, IDC_FOLDER_LIST);
  if (!files || !folders) return;
  files->clear();
  folders->clear();
  SetDlgItemText(IDC_FILE_FOLDER, m_folder);
  const fs::path folder = fs::path(m_folder);
  if (folder.has_relative_path()) folders->addItem(kParentFolder);
  const std::vector<std::string> patterns = SelectedPatterns();
  std::vector<std::string> subfolders, names;
  std::error_code error;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Hidden, as in the desktop's own choosers; a typed name still reaches them.
    if (name.front() == '.') continue;
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      subfolders.push_back(name);
    } else if (MatchesAny(patterns, name)) {
      names.push_back(name);
    }
  }
  std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  for (const std::string& name : names) files->addItem(QString::fromStdString(name));
  std::sort(subfolders.begin(), subfolders.end());
  for (const std::string& name : subfolders) folders->addItem(QString::fromStdString(name));
}

void CFileDialog::FillPlaces() {
  auto* places = DlgItem<QComboBox>(IDC_FILE_PLACES);
  if (!places) return;
  m_places = FilePlaces();
  places->clear();
  for (const std::string& place : m_places) places->addItem(QString::fromStdString(place));
  places->setCurrentIndex(-1);
}

void CFileDialog::OnPlaceChosen() {
  auto* places = DlgItem<QComboBox>(IDC_FILE_PLACES);
  const int chosen = places ? places->currentIndex() : -1;
  if (chosen >= 0 && chosen < static_cast<int>(m_places.size())) {
    EnterFolder(m_places[static_cast<size_t>(chosen)]);
  }
}

void CFileDialog::EnterFolder(const std::string& folder) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(fs::path(folder), error);
  if (error || !fs::is_directory(canonical, error)) return;
  m_folder = canonical.string();
  FillLists();
}

void CFileDialog::OnFileSelected() {
  const std::string name = SelectedText(ListOf(*this, IDC_FILE_LIST));
  if (!name.empty()) SetDlgItemText(IDC_FILE_NAME, name);
}

void CFileDialog::OnTypeChanged() {
  m_typedPattern.clear();
  FillLists();
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_FILE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
    OnFileSelected();
    OnOK();
    return TRUE;
  }
  if (LOWORD(wParam) == IDC_FOLDER_LIST && HIWORD(wParam) == LBN_DBLCLK) {
    const std::string name = SelectedText(ListOf(*this, IDC_FOLDER_LIST));
    if (!name.empty()) {
      EnterFolder((fs::path(m_folder) / fs::path(name)).string());
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool CFileDialog::TakePattern(const std::string& pattern) {
  if (!IsPattern(pattern)) return false;
  m_typedPattern.clear();
  char* buffer = m_ofn.lpstrCustomFilter;
  const size_t size = m_ofn.nMaxCustFilter;
  const size_t descLength = buffer && size ? strnlen(buffer, size) : size;
  // The pattern goes after the description with its terminator and the
  // list's; one that does not fit is used but not kept.
  if (buffer && descLength + 1 + pattern.size() + 2 <= size) {
    std::memcpy(buffer + descLength + 1, pattern.c_str(), pattern.size() + 1);
    buffer[descLength + 1 + pattern.size() + 1] = '\0';
  }
  m_typedPattern = pattern;
  FillLists();
  return true;
}

bool CFileDialog::ConfirmName(std::string& path) {
  fs::path full = fs::path(path);
  if (full.is_relative()) full = fs::path(m_folder) / full;
  std::error_code error;
  if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !fs::is_directory(full.parent_path(), error)) {
    AfxMessageBox(full.string() + "\nﾊﾟｽが存在しません。\nﾊﾟｽ名が正しいかどうか確認してください。",
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!(m_bOpenFileDialog ? ConfirmOpenName(full) : ConfirmSaveName(full))) return false;
  path = full.string();
  return true;
}

bool CFileDialog::ConfirmOpenName(fs::path& full) {
  std::error_code error;
  // Files here often have no extension: the name as typed comes first.
  if (!fs::exists(full, error) && !full.has_extension() && !m_ofn.lpstrDefExt.empty()) {
    fs::path withExtension = full;
    withExtension += "." + m_ofn.lpstrDefExt;
    if (fs::exists(withExtension, error)) full = withExtension;
  }
  if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !fs::exists(full, error)) {
    AfxMessageBox(full.string() + "\nﾌｧｲﾙが見つかりません。\nﾌｧｲﾙ名が正しいかどうか確認してください。",
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

bool CFileDialog::ConfirmSaveName(fs::path& full) {
  if (!full.has_extension() && !m_ofn.lpstrDefExt.empty()) full += "." + m_ofn.lpstrDefExt;
  std::error_code error;
  return !(m_ofn.Flags & OFN_OVERWRITEPROMPT) || !fs::exists(full, error) ||
         AfxMessageBox(full.string() + " は既に存在します。\n上書きしますか?",
                       MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CFileDialog::OnOK() {
  std::string name = GetDlgItemText(IDC_FILE_NAME);
  if (name.empty() || TakePattern(name)) return;
  std::error_code error;
  const fs::path typed = fs::path(name);
  const fs::path asFolder = typed.is_relative() ? fs::path(m_folder) / typed : typed;
  if (fs::is_directory(asFolder, error)) {
    EnterFolder(asFolder.string());
    SetDlgItemText(IDC_FILE_NAME, "");
    return;
  }
  if (!ConfirmName(name)) {
    GotoDlgCtrl(GetDlgItem(IDC_FILE_NAME));
    return;
  }
  m_ofn.lpstrFile = name;
  if (auto* types = DlgItem<QComboBox>(IDC_FILE_TYPES)) {
    const int selected = std::max(types->currentIndex(), 0);
    m_ofn.nFilterIndex = static_cast<DWORD>(HasCustomType() ? selected : selected + 1);
  }
  LastFolder() = m_folder;
  EndDialog(IDOK);
}
