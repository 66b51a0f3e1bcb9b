#include "platform/ui/file_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/core/user_interface.h"
#include "platform/ui/control_constants.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal_scope.h"
#include "platform/ui/win_app.h"

namespace fs = std::filesystem;

#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

namespace {

constexpr const char* kAllFiles = "*.*";
constexpr const char* kOpenCaption = "ファイルを開く";
constexpr const char* kSaveCaption = "名前を付けて保存";
// Each type as the chooser is given it: the description, then a pattern
// that lists every file.
const QString kAnyFile = QStringLiteral(" (*)");
constexpr int16_t kPanelMargin = 4;  // dialog units above the panel's topmost control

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

std::vector<std::string> SplitPatterns(const std::string& joined) {
  std::vector<std::string> patterns;
  size_t at = 0;
  while (at <= joined.size()) {
    const size_t end = std::min(joined.find(';', at), joined.size());
    if (end > at) patterns.push_back(joined.substr(at, end - at));
    at = end + 1;
  }
  return patterns;
}

// Where the last confirmed chooser was: the next one without a folder of
// its own starts there, as the working directory a system chooser changes.
std::string& LastFolder() {
  static std::string folder;
  return folder;
}

std::string Bytes(const QString& name) { return QFile::encodeName(name).toStdString(); }
QString Text(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// The files of the chosen type, with the program's own matching: "*.*" is
// every file, with or without a dot, and patterns are separated by ';'.
class TypeFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetPatterns(std::vector<std::string> patterns) {
    m_patterns = std::move(patterns);
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!model) return true;
    const QModelIndex index = model->index(row, 0, parent);
    if (model->isDir(index)) return true;
    const std::string name = Bytes(model->fileName(index));
    return std::any_of(m_patterns.begin(), m_patterns.end(), [&](const std::string& p) {
      return p == kAllFiles || Matches(p.c_str(), name.c_str());
    });
  }

 private:
  std::vector<std::string> m_patterns{kAllFiles};
};

// Qt's chooser judges some typed names against the process's working folder
// and may then keep its button disabled for a file that is there. The dialog
// checks every name on OK itself, so a typed name always leaves the button
// enabled.
class KeepButtonEnabled : public QObject {
 public:
  KeepButtonEnabled(QAbstractButton* button, const QLineEdit* box)
      : QObject(button), m_button(button), m_box(box) {
    button->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && !m_button->isEnabled() &&
        !m_box->text().isEmpty()) {
      QMetaObject::invokeMethod(
          m_button,
          [button = m_button, box = m_box] {
            if (!box->text().isEmpty()) button->setEnabled(true);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QAbstractButton* m_button;
  const QLineEdit* m_box;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> SplitFilters(const std::string& list) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t at = 0;
  while (at < list.size()) {
    const size_t descEnd = list.find('\0', at);
    if (descEnd == std::string::npos || descEnd == at) break;
    const size_t patEnd = std::min(list.find('\0', descEnd + 1), list.size());
    pairs.emplace_back(list.substr(at, descEnd - at),
                       list.substr(descEnd + 1, patEnd - descEnd - 1));
    at = patEnd + 1;
  }
  return pairs;
}

// The chooser's own ways to end go through the dialog's OnOK and OnCancel.
class FileChooser : public QFileDialog {
 public:
  FileChooser(CFileDialog& dialog, QWidget* parent) : QFileDialog(parent), m_dialog(dialog) {
    // Before any widget is made: the controls must be Qt's own.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setOption(QFileDialog::HideNameFilterDetails);
    setFileMode(QFileDialog::AnyFile);
  }
  void accept() override { m_dialog.OnOK(); }
  void reject() override { m_dialog.OnCancel(); }
  void End(int result) { QFileDialog::done(result); }

  TypeFilter* filter = nullptr;

 private:
  CFileDialog& m_dialog;
};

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

CFileDialog::CFileDialog(BOOL openFileDialog, CWnd* parent)
    : CDialog(0, parent), m_bOpenFileDialog(openFileDialog) {}

int CFileDialog::DoModal() {
  m_items.clear();
  m_template = {0, "", 0, 0, "System", 10, nullptr, 0};
  m_panelTop = 0;
  if (const DialogTemplate* extra = ExtraTemplate(); extra && extra->count > 0) {
    m_items.assign(extra->items, extra->items + extra->count);
    const auto top = std::min_element(m_items.begin(), m_items.end(),
                                      [](const auto& a, const auto& b) { return a.y < b.y; });
    m_panelTop = std::max(top->y - kPanelMargin, 0);
    for (DialogItemTemplate& item : m_items) item.y = static_cast<int16_t>(item.y - m_panelTop);
    m_template = {extra->id,       extra->caption,
                  extra->cx,       static_cast<int16_t>(std::max(extra->cy - m_panelTop, 0)),
                  extra->fontName, extra->fontPointSize,
                  m_items.data(),  m_items.size()};
  }
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  auto chooser =
      std::make_unique<FileChooser>(*this, owner ? owner->GetWidget()->window() : nullptr);
  m_chooser = chooser.get();
  m_confirmed = false;
  if (!CreateIndirect(&m_template)) {
    m_chooser = nullptr;
    return -1;
  }
  setVisible(m_template.count > 0);
  if (QLineEdit* box = NameBox()) box->setFocus();
  ExecModal(*chooser);
  DestroyWindow();
  // The chooser must not delete an object that its caller keeps.
  setParent(nullptr);
  m_chooser = nullptr;
  chooser.reset();
  return m_confirmed ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetFolder() const {
  return m_chooser ? Bytes(m_chooser->directory().absolutePath()) : std::string();
}

QLineEdit* CFileDialog::NameBox() const {
  return m_chooser ? m_chooser->findChild<QLineEdit*>("fileNameEdit") : nullptr;
}

std::string CFileDialog::GetFileNameText() const {
  const QLineEdit* box = NameBox();
  return box ? Bytes(box->text()) : std::string();
}

void CFileDialog::SetTemplateHeight(int height) {
  if (!m_chooser || m_template.count == 0) return;
  const int panel = DialogRect(0, 0, 0, std::max(height - m_panelTop, 0)).height();
  const int delta = panel - this->height();
  setFixedHeight(panel);
  if (delta == 0) return;
  const QRect frame = m_chooser->frameGeometry();
  const CRect window(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1);
  CRect desktop;
  GetDesktopWindowRect(&desktop);
  // A window not shown yet is placed by the toolkit, on the screen.
  const CRect target = delta > 0 && m_chooser->isVisible()
                           ? GrowWithinDesktop(window, window.Height() + delta, desktop)
                           : window;
  m_chooser->resize(m_chooser->width(), m_chooser->height() + delta);
  if (m_chooser->isVisible()) m_chooser->move(target.left, target.top);
}

BOOL CFileDialog::OnInitDialog() {
  SetUpChooser();
  return CDialog::OnInitDialog();
}

void CFileDialog::SetUpChooser() {
  auto* chooser = static_cast<FileChooser*>(m_chooser);
  chooser->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  const std::string title = !m_ofn.lpstrTitle.empty() ? m_ofn.lpstrTitle
                            : m_bOpenFileDialog       ? kOpenCaption
                                                      : kSaveCaption;
  chooser->setWindowTitle(QString::fromStdString(title));
  // Only the name box's label leads to its control by a mnemonic.
  chooser->setLabelText(QFileDialog::LookIn, QString::fromUtf8("ﾌｫﾙﾀﾞ:"));
  chooser->setLabelText(QFileDialog::FileName, MenuTextToQt("ﾌｧｲﾙ名" MNEMONIC("N", "ﾌ") ":"));
  chooser->setLabelText(QFileDialog::FileType, QString::fromUtf8("ﾌｧｲﾙの種類:"));
  chooser->setLabelText(
      QFileDialog::Accept,
      MenuTextToQt(m_bOpenFileDialog ? "開く" MNEMONIC("O", "ﾋ") : "保存" MNEMONIC("S", "ﾎ")));
  chooser->setLabelText(QFileDialog::Reject, QString::fromUtf8("ｷｬﾝｾﾙ"));
  chooser->filter = new TypeFilter(chooser);
  chooser->setProxyModel(chooser->filter);

  std::error_code error;
  const fs::path proposed = fs::path(m_ofn.lpstrFile);
  // The proposed name's folder, else that of the last confirmed chooser,
  // else the working one.
  std::string folder = proposed.parent_path().string();
  if (folder.empty() || !fs::is_directory(fs::path(folder), error)) folder = LastFolder();
  if (folder.empty() || !fs::is_directory(fs::path(folder), error)) {
    folder = fs::current_path(error).string();
  }
  chooser->setDirectory(Text(folder));
  SetUpTypes();
  QLineEdit* box = NameBox();
  if (box) box->setText(Text(proposed.filename().string()));
  m_typedName = box ? box->text() : QString();

  if (auto* buttons = chooser->findChild<QDialogButtonBox*>("buttonBox"); buttons && box) {
    for (QAbstractButton* button : buttons->buttons()) {
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
        new KeepButtonEnabled(button, box);
      }
    }
  }
  // The name changes as it is typed and as a file is chosen in the list.
  if (box) {
    QObject::connect(box, &QLineEdit::textChanged, this, [this] {
      KeepTypedFolder();
      NotifyNameChanged();
    });
  }
  QObject::connect(chooser, &QFileDialog::currentChanged, this, [this] { NotifyNameChanged(); });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), chooser);
  QObject::connect(help, &QShortcut::activated, this, [this] { OnHelp(); });
  QObject::connect(chooser, &QFileDialog::filterSelected, this, [this] {
    m_typedPattern.clear();
    ApplyTypePatterns();
  });
  // The panel sits below the chooser's rows, as wide as they are.
  setParent(chooser, Qt::Widget);
  if (auto* grid = qobject_cast<QGridLayout*>(chooser->layout())) {
    grid->addWidget(this, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
  }
}

bool CFileDialog::HasCustomType() const {
  return m_ofn.lpstrCustomFilter && m_ofn.nMaxCustFilter > 0 && m_ofn.lpstrCustomFilter[0] != '\0';
}

void CFileDialog::SetUpTypes() {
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
  // The chooser lists every file ("*") and shows the description alone; the
  // type's own patterns go to the filter, which matches them as this
  // program always has.
  QStringList types;
  for (const auto& [description, pattern] : m_filters) {
    types << QString::fromStdString(description) + kAnyFile;
  }
  if (types.isEmpty()) types << kAnyFile;
  m_chooser->setNameFilters(types);
  // Index 0 is the custom type; without one it falls to the first type.
  int selected = static_cast<int>(m_ofn.nFilterIndex);
  if (!HasCustomType()) selected = std::max(selected - 1, 0);
  if (selected >= types.size()) selected = 0;
  m_chooser->selectNameFilter(types[selected]);
  ApplyTypePatterns();
}

int CFileDialog::SelectedType() const {
  // The chooser answers with the type as given or as shown, by its version.
  const QString selected = m_chooser->selectedNameFilter();
  const QStringList types = m_chooser->nameFilters();
  for (qsizetype i = 0; i < types.size(); ++i) {
    if (types[i] == selected || types[i].chopped(kAnyFile.size()).simplified() == selected) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CFileDialog::ApplyTypePatterns() {
  auto* chooser = static_cast<FileChooser*>(m_chooser);
  if (!chooser || !chooser->filter) return;
  std::string joined = kAllFiles;
  const int selected = SelectedType();
  if (!m_typedPattern.empty()) {
    joined = m_typedPattern;
  } else if (selected >= 0 && selected < static_cast<int>(m_filters.size())) {
    joined = m_filters[static_cast<size_t>(selected)].second;
  }
  chooser->filter->SetPatterns(SplitPatterns(joined));
}

void CFileDialog::KeepTypedFolder() {
  QLineEdit* box = NameBox();
  if (!box) return;
  if (box->hasFocus() || box->text() == m_typedName || !IsEchoOfTypedName()) {
    m_typedName = box->text();
    return;
  }
  // The chooser marks a typed file of another folder as chosen and, when
  // its list changes with the focus elsewhere (a folder read late or
  // changed on disk), names the chosen files by their bare names, which
  // in its own folder are other files: the name goes back as typed.
  box->setText(m_typedName);
}

bool CFileDialog::IsEchoOfTypedName() const {
  if (!m_typedName.contains(QLatin1Char('/'))) return false;
  const QFileInfo typed(QDir(m_chooser->directory()), m_typedName);
  const QStringList chosen = m_chooser->selectedFiles();
  return std::any_of(chosen.begin(), chosen.end(), [&](const QString& file) {
    return QFileInfo(file).absoluteFilePath() == typed.absoluteFilePath();
  });
}

void CFileDialog::NotifyNameChanged() {
  if (m_chooser && IsWindowCreated()) OnCommand(MAKELONG(IDC_FILE_NAME, EN_CHANGE), 0);
}

bool CFileDialog::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

bool CFileDialog::TakePattern(const std::string& pattern) {
  if (!IsPattern(pattern)) return false;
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
  ApplyTypePatterns();
  return true;
}

bool CFileDialog::ConfirmName(std::string& path) {
  fs::path full = fs::path(path);
  if (full.is_relative()) full = fs::path(GetFolder()) / full;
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
    AfxMessageBox(
        full.string() + "\nﾌｧｲﾙが見つかりません。\nﾌｧｲﾙ名が正しいかどうか確認してください。",
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

bool CFileDialog::ConfirmSaveName(fs::path& full) {
  if (!full.has_extension() && !m_ofn.lpstrDefExt.empty()) full += "." + m_ofn.lpstrDefExt;
  std::error_code error;
  return !fs::exists(full, error) ||
         AfxMessageBox(full.string() + " は既に存在します。\n上書きしますか?",
                       MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CFileDialog::OnOK() {
  if (!m_chooser) return;
  std::string name = GetFileNameText();
  if (name.empty() || TakePattern(name)) return;
  std::error_code error;
  const fs::path typed = fs::path(name);
  const fs::path asFolder = typed.is_relative() ? fs::path(GetFolder()) / typed : typed;
  if (fs::is_directory(asFolder, error)) {
    m_chooser->setDirectory(Text(fs::weakly_canonical(asFolder, error).string()));
    if (QLineEdit* box = NameBox()) box->clear();
    return;
  }
  if (!ConfirmName(name)) {
    if (QLineEdit* box = NameBox()) box->setFocus();
    return;
  }
  m_ofn.lpstrFile = name;
  const int selected = std::max(SelectedType(), 0);
  m_ofn.nFilterIndex = static_cast<DWORD>(HasCustomType() ? selected : selected + 1);
  LastFolder() = GetFolder();
  m_confirmed = true;
  EndDialog(IDOK);
  static_cast<FileChooser*>(m_chooser)->End(QDialog::Accepted);
}

void CFileDialog::OnCancel() {
  EndDialog(IDCANCEL);
  if (m_chooser) static_cast<FileChooser*>(m_chooser)->End(QDialog::Rejected);
}
