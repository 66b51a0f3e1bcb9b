#include "platform/ui/font_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QValidator>
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/core/user_interface.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/help.h"
#include "platform/ui/modal_scope.h"
#include "platform/ui/wnd.h"
#include "res/dialog_templates.h"
#include "res/string_ids.h"
#include "res/string_table.h"

namespace {

constexpr int kTenths = 10;
constexpr int kPointsPerInch = 72;
constexpr char kDisplayDriver[] = "DISPLAY";
// Replaced by a pixel size at once.
constexpr int kAnyPointSize = 12;
constexpr char kSample[] = "AaBbｱｧ亜宇";
constexpr int kSampleLines = 5;  // of the dialog's font

struct StyleAlias {
  const char* shown;
  std::array<const char*, 4> names;  // the families' names, compared without case
};
const StyleAlias kStyleAliases[] = {
    {"標準", {"Regular", "Normal", "Book", "Roman"}},
    {"斜体", {"Italic", "Oblique", "Regular Italic", "Book Oblique"}},
    {"太字", {"Bold", "", "", ""}},
    {"太字 斜体", {"Bold Italic", "Bold Oblique", "", ""}},
};

// a * b / c rounded half away from zero; 0 for c == 0.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const long long product = static_cast<long long>(a) * b;
  long long quotient = product / c;
  if (2 * std::llabs(product % c) >= std::llabs(c)) quotient += (product < 0) != (c < 0) ? -1 : 1;
  return static_cast<int>(quotient);
}

int DisplayDpi() {
  CDC ic;
  ic.CreateIC(kDisplayDriver);
  return ic.GetDeviceCaps(LOGPIXELSY);
}

// A UTF-8 text into a NUL-terminated buffer, never ending inside a character.
void CopyCut(char* buffer, size_t size, const std::string& text) {
  assert(size > 0);
  size_t n = std::min(text.size(), size - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// The family's face in that style; oblique counts as italic.
QFont StyleFont(const QString& family, const QString& style) {
  return QFontDatabase::font(family, style, kAnyPointSize);
}

QString CurrentText(const QListView* list) {
  return list ? list->currentIndex().data().toString() : QString();
}

// The style list shows the names users know; the model keeps Qt's.
class StyleNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale&) const override {
    return DisplayStyleName(value.toString());
  }
};

}  // namespace

int LogFontPointSize10(const LOGFONT& lf) {
  CFont font;
  font.CreateFontIndirect(&lf);
  const TEXTMETRIC& tm = font.GetTextMetrics();
  return MulDiv(tm.tmHeight - tm.tmInternalLeading, kPointsPerInch, DisplayDpi()) * kTenths;
}

QString DisplayStyleName(const QString& style) {
  for (const StyleAlias& alias : kStyleAliases) {
    for (const char* name : alias.names) {
      if (*name && style.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
        return QString::fromUtf8(alias.shown);
      }
    }
  }
  return style;
}

CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CWnd* parent)
    : QFontDialog(parent ? parent->GetWidget() : nullptr) {
  setOption(QFontDialog::DontUseNativeDialog);
  m_cf.Flags = flags;
  m_cf.lpszStyle = m_szStyleName;
  m_initial = initial ? *initial : QFontToLogFont(QApplication::font());
  if (initial) m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  m_lf = m_initial;
  FindParts();
  ShowProgramTexts();
}

void CFontDialog::FindParts() {
  const QList<QListView*> lists = findChildren<QListView*>(Qt::FindDirectChildrenOnly);
  if (lists.size() == 3) {
    m_families = lists[0];
    m_styles = lists[1];
    m_sizes = lists[2];
  }
  for (QLineEdit* field : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<const QIntValidator*>(field->validator())) m_sizeField = field;
    if (m_styles && field->focusProxy() == m_styles) m_styleField = field;
  }
  if (!m_families || !qobject_cast<QStringListModel*>(m_sizes->model())) {
    m_families = m_styles = m_sizes = nullptr;
  }
  if (m_styles) m_styles->setItemDelegate(new StyleNameDelegate(m_styles));
  // Each runs after the dialog has shown a new family, style or writing
  // system, and so after its own refill of the sizes.
  if (m_families) {
    for (QListView* list : {m_families, m_styles}) {
      connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
              &CFontDialog::AfterDialogUpdate);
    }
  }
  if (auto* systems = findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly)) {
    connect(systems, &QComboBox::activated, this, &CFontDialog::AfterDialogUpdate);
  }
}

void CFontDialog::AfterDialogUpdate() {
  if (m_styleField) m_styleField->setText(DisplayStyleName(m_styleField->text()));
  LimitSizes();
}

void CFontDialog::ShowProgramTexts() {
  setWindowTitle(QString::fromUtf8("フォント"));
  for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QWidget* buddy = label->buddy();
    if (!buddy) continue;
    if (buddy == m_families) label->setText(QString::fromUtf8("フォント名(&F):"));
    if (buddy == m_styles) label->setText(QString::fromUtf8("スタイル(&Y):"));
    if (buddy == m_sizeField) label->setText(QString::fromUtf8("サイズ(&S):"));
    if (qobject_cast<const QComboBox*>(buddy)) label->setText(QString::fromUtf8("文字体系(&R):"));
  }
  for (QGroupBox* group : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (group->findChild<QLineEdit*>()) {
      group->setTitle(QString::fromUtf8("サンプル"));
      // Room for the sample that the effects' box gave it.
      group->setMinimumHeight(kSampleLines * group->fontMetrics().height());
    } else {
      group->hide();  // strike-out and underline, which the program does not offer
    }
  }
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("OK");
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
      cancel->setText(QString::fromUtf8("ｷｬﾝｾﾙ"));
    }
  }
}

std::string CFontDialog::GetFaceName() const { return ::GetFaceName(m_lf).toStdString(); }

void CFontDialog::GetCurrentFont(LOGFONT* lf) const {
  assert(lf);
  *lf = m_lf;
}

int CFontDialog::DoModal() {
  StartFromInitial();
  // A pending wait cursor does not cover the dialog.
  const bool cursorOverridden = QApplication::overrideCursor() != nullptr;
  if (cursorOverridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
  int result = 0;
  {
    const ModalScope modal;
    result = exec();
  }
  if (cursorOverridden) QApplication::restoreOverrideCursor();
  return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CFontDialog::StartFromInitial() {
  QFont font = LogFontToQFont(m_initial);
  // The initial family as named, else as the system resolves it.
  if (::GetFaceName(m_initial).isEmpty()) font.setFamily(QFontInfo(font).family());
  int points = LogFontPointSize10(m_initial) / kTenths;
  if (m_cf.Flags & CF_LIMITSIZE) points = std::clamp(points, m_cf.nSizeMin, m_cf.nSizeMax);
  font.setPointSize(std::max(1, points));
  setCurrentFont(font);
  SelectInitialStyle();
  AfterDialogUpdate();
  if (auto* sample = findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
    sample->setText(QString::fromUtf8(kSample));
  }
}

void CFontDialog::SelectInitialStyle() {
  if (!m_styles) return;
  const QString wanted =
      (m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle ? QString::fromUtf8(m_cf.lpszStyle) : QString();
  const QString family = CurrentText(m_families);
  const int weight = m_initial.lfWeight == FW_DONTCARE ? int{FW_NORMAL} : int{m_initial.lfWeight};
  const bool italic = m_initial.lfItalic != 0;
  const QAbstractItemModel* model = m_styles->model();
  int chosen = -1, nearest = -1, nearestDistance = 0;
  for (int row = 0; row < model->rowCount() && chosen < 0; ++row) {
    const QString style = model->index(row, 0).data().toString();
    if (!wanted.isEmpty() && (DisplayStyleName(style) == wanted || style == wanted)) chosen = row;
    const QFont face = StyleFont(family, style);
    // Of equally near styles one of the usual four (not, say, a condensed one).
    const int distance = std::abs(face.weight() - weight) +
                         (face.italic() != italic ? FW_BOLD : 0) +
                         (DisplayStyleName(style) == style ? 1 : 0);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = row;
      nearestDistance = distance;
    }
  }
  const int row = chosen >= 0 ? chosen : nearest;
  if (row >= 0) m_styles->setCurrentIndex(model->index(row, 0));
}

bool CFontDialog::SizeAllowed(int points) const {
  if (points <= 0) return false;
  return !(m_cf.Flags & CF_LIMITSIZE) || (points >= m_cf.nSizeMin && points <= m_cf.nSizeMax);
}

void CFontDialog::LimitSizes() {
  if (!m_sizes || !(m_cf.Flags & CF_LIMITSIZE)) return;
  auto* model = static_cast<QStringListModel*>(m_sizes->model());
  QStringList kept;
  for (const QString& size : model->stringList()) {
    if (SizeAllowed(size.toInt())) kept << size;
  }
  // A scalable face has every size: the limits themselves are offered too.
  if (QFontDatabase::isSmoothlyScalable(ChosenFamily(), ChosenStyle())) {
    const QString least = QString::number(m_cf.nSizeMin), most = QString::number(m_cf.nSizeMax);
    if (kept.isEmpty() || kept.front() != least) kept.prepend(least);
    if (kept.back() != most) kept.append(most);
  }
  // The dialog hears nothing of this: its size stays the field's.
  const QSignalBlocker blocker(m_sizes);
  if (kept != model->stringList()) model->setStringList(kept);
  const int row = m_sizeField ? kept.indexOf(m_sizeField->text()) : -1;
  m_sizes->setCurrentIndex(row >= 0 ? model->index(row) : QModelIndex());
}

QString CFontDialog::ChosenFamily() const {
  return m_families ? CurrentText(m_families) : QFontInfo(currentFont()).family();
}

QString CFontDialog::ChosenStyle() const {
  return m_styles ? CurrentText(m_styles) : QFontDatabase::styleString(currentFont());
}

int CFontDialog::ChosenPoints() const {
  return m_sizeField ? m_sizeField->text().toInt() : currentFont().pointSize();
}

void CFontDialog::accept() {
  const int points = ChosenPoints();
  if (ChosenFamily().isEmpty() || ChosenStyle().isEmpty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (!SizeAllowed(points)) {
    MessageBeep(MB_ICONEXCLAMATION);
    if (m_cf.Flags & CF_LIMITSIZE) {
      AfxMessageBox(FormatMessage2(IDS_PARSE_INTEGER_RANGE, std::to_string(m_cf.nSizeMin),
                                   std::to_string(m_cf.nSizeMax)),
                    MB_OK | MB_ICONEXCLAMATION);
    } else {
      AfxMessageBox(IDS_PARSE_INTEGER, MB_OK | MB_ICONEXCLAMATION);
    }
    if (m_sizeField) {
      m_sizeField->setFocus();
      m_sizeField->selectAll();
    }
    return;
  }
  TakeChoice();
  QFontDialog::accept();
}

void CFontDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    AfxWinHelp(static_cast<DWORD>(HID_BASE_RESOURCE + IDD_FONT));
    return;
  }
  QFontDialog::keyPressEvent(event);
}

void CFontDialog::TakeChoice() {
  const QString family = ChosenFamily(), style = ChosenStyle();
  const int points = ChosenPoints();
  QFont font = StyleFont(family, style);
  font.setPixelSize(PointsToPixels(points, DisplayDpi()));
  LOGFONT lf = QFontToLogFont(font);
  lf.lfHeight = static_cast<int16_t>(-font.pixelSize());
  lf.lfWidth = 0;
  lf.lfWeight = static_cast<int16_t>(font.weight());
  lf.lfItalic = font.italic() ? 1 : 0;
  lf.lfCharSet = FamilyCoversJapanese(family) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  SetFaceName(lf, family);
  m_lf = lf;
  m_cf.iPointSize = points * kTenths;
  CopyCut(m_szStyleName, sizeof m_szStyleName, DisplayStyleName(style).toStdString());
  if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle && m_cf.lpszStyle != m_szStyleName) {
    CopyCut(m_cf.lpszStyle, LF_FACESIZE, m_szStyleName);
  }
  if (m_cf.lpLogFont) *m_cf.lpLogFont = m_lf;
}
