/*
 * Works through the widgets Qt builds inside its font dialog. The constructor finds the lists and
 * fields among the direct children, relabels them and hooks the signals after which Qt refills its
 * lists. DoModal turns m_lf into a QFont, selects it and the wanted style, and runs the dialog; on
 * each refill AfterDialogUpdate rewrites the style text and trims the sizes. accept reads the
 * choice back into m_lf and m_cf. The limits in m_cf start at 0, which allows no size, so they
 * have to be set before DoModal.
 */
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
#include <cmath>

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

// Indexes into m_lists, in the order findChildren returns Qt's list views.
enum List { kFamilies, kStyles, kSizes };
constexpr int kTenths = 10;
constexpr int kPointsPerInch = 72;
constexpr char kSample[] = "AaBbｱｧ亜宇";
constexpr int kSampleLines = 5;  // of the dialog's font

// The names users know for the usual styles' names in the families.
constexpr std::pair<const char*, const char*> kStyleNames[] = {
    {"標準", "|regular|normal|book|roman|"},
    {"斜体", "|italic|oblique|regular italic|book oblique|"},
    {"太字", "|bold|"},
    {"太字 斜体", "|bold italic|bold oblique|"}};

int DisplayDpi() {
  CDC ic;
  ic.CreateIC("DISPLAY");
  return ic.GetDeviceCaps(LOGPIXELSY);
}

// Reads the model, so the result is Qt's own name and not the one the delegate paints. A missing
// list or no current row gives an empty string, which accept refuses.
QString Chosen(const QListView* list) {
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

// The em height is the cell without its internal leading. A cell of 16 with a leading of 3 has an
// em of 13; at 96 dpi that is 13 * 72 / 96 = 9.75 points, rounded to 10 and returned as 100.
int LogFontPointSize10(const LOGFONT& lf) {
  CFont font;
  font.CreateFontIndirect(&lf);
  const TEXTMETRIC& tm = font.GetTextMetrics();
  const int dpi = std::max(1, DisplayDpi());
  const double points =
      static_cast<double>(tm.tmHeight - tm.tmInternalLeading) * kPointsPerInch / dpi;
  return static_cast<int>(std::lround(points)) * kTenths;
}

// The bars around the key make only whole names match: "Bold" becomes "|bold|", which is not found
// in "|bold italic|". A name already translated matches nothing and comes back unchanged, so
// applying this twice does no harm.
QString DisplayStyleName(const QString& style) {
  const QString key = u'|' + style.toLower() + u'|';
  for (const auto& [shown, names] : kStyleNames) {
    if (QLatin1String(names).contains(key)) return QString::fromUtf8(shown);
  }
  return style;
}

CFontDialog::CFontDialog(const LOGFONT* initial, CWnd* parent)
    : QFontDialog(parent ? parent->GetWidget() : nullptr) {
  setOption(QFontDialog::DontUseNativeDialog);
  m_cf.lpszStyle = m_szStyleName;
  m_lf = initial ? *initial : QFontToLogFont(QApplication::font());
  // Qt's lists in their order; without all three only OK's checks hold.
  const QList<QListView*> lists = findChildren<QListView*>(Qt::FindDirectChildrenOnly);
  // With any other number of lists m_lists stays null throughout, which is why later uses test for
  // it.
  if (lists.size() == 3) std::copy(lists.begin(), lists.end(), m_lists);
  for (QLineEdit* field : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    // The size field is known by its integer validator, the style field by passing its focus to
    // the style list.
    if (qobject_cast<const QIntValidator*>(field->validator())) m_sizeField = field;
    if (m_lists[kStyles] && field->focusProxy() == m_lists[kStyles]) m_styleField = field;
  }
  if (m_lists[kStyles]) {
    m_lists[kStyles]->setItemDelegate(new StyleNameDelegate(m_lists[kStyles]));
    // After the dialog's own refill of the styles and sizes.
    for (QListView* list : {m_lists[kFamilies], m_lists[kStyles]}) {
      // Slots run in the order of connection, so this one follows the view's own. The size list is
      // left out because AfterDialogUpdate itself moves its current row.
      connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
              &CFontDialog::AfterDialogUpdate);
    }
  }
  auto* systems = findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly);
  if (systems) connect(systems, &QComboBox::activated, this, &CFontDialog::AfterDialogUpdate);
  setWindowTitle(QString::fromUtf8("フォント"));
  const std::pair<const QWidget*, const char*> names[] = {{m_lists[kFamilies], "フォント名(&F):"},
                                                          {m_lists[kStyles], "スタイル(&Y):"},
                                                          {m_sizeField, "サイズ(&S):"},
                                                          {systems, "文字体系(&R):"}};
  for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    for (const auto& [buddy, text] : names) {
      // Labels are matched by buddy, whatever language Qt wrote them in. Without the null test, a
      // label that has no buddy would match a widget that was not found and take its text.
      if (buddy && label->buddy() == buddy) label->setText(QString::fromUtf8(text));
    }
  }
  for (QGroupBox* group : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (group->findChild<QLineEdit*>()) {
      group->setTitle(QString::fromUtf8("サンプル"));
      // The room the hidden effects' box leaves.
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

int CFontDialog::DoModal() {
  QFont font = LogFontToQFont(m_lf);
  // The initial family as named, else as the system resolves it.
  if (::GetFaceName(m_lf).isEmpty()) font.setFamily(QFontInfo(font).family());
  int points = LogFontPointSize10(m_lf) / kTenths;
  // Needs nSizeMin <= nSizeMax, as std::clamp does. With limits 6 and 24, an initial 30 points
  // opens at 24; the floor of 1 is there because setPointSize takes only positive sizes.
  font.setPointSize(std::max(1, std::clamp(points, m_cf.nSizeMin, m_cf.nSizeMax)));
  // Qt selects the family's style nearest to the font's weight and italic.
  setCurrentFont(font);
  // Either form of the name is accepted, so the shown name that accept stores can be passed in
  // again. This has to follow setCurrentFont, which picks a style of its own.
  const QString wanted = QString::fromUtf8(m_cf.lpszStyle);
  const QAbstractItemModel* styles = m_lists[kStyles] ? m_lists[kStyles]->model() : nullptr;
  for (int row = 0; styles && !wanted.isEmpty() && row < styles->rowCount(); ++row) {
    const QString style = styles->index(row, 0).data().toString();
    if (style == wanted || DisplayStyleName(style) == wanted) {
      m_lists[kStyles]->setCurrentIndex(styles->index(row, 0));
      break;
    }
  }
  // The hooks fire only when a current row changes, which the selections above need not have
  // caused.
  AfterDialogUpdate();
  if (auto* sample = findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
    sample->setText(QString::fromUtf8(kSample));
  }
  return ExecModal(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Zero is refused even when nSizeMin is 0; that also covers text which is no number, for which
// toInt gives 0.
bool CFontDialog::SizeAllowed(int points) const {
  return points > 0 && points >= m_cf.nSizeMin && points <= m_cf.nSizeMax;
}

void CFontDialog::AfterDialogUpdate() {
  if (m_styleField) m_styleField->setText(DisplayStyleName(m_styleField->text()));
  QListView* sizes = m_lists[kSizes];
  auto* model = sizes ? qobject_cast<QStringListModel*>(sizes->model()) : nullptr;
  if (!model) return;
  QStringList kept;
  for (const QString& size : model->stringList()) {
    if (SizeAllowed(size.toInt())) kept << size;
  }
  // A scalable face has every size: the limits themselves are offered too.
  if (QFontDatabase::isSmoothlyScalable(Chosen(m_lists[kFamilies]), Chosen(m_lists[kStyles]))) {
    // With limits 5 and 50, a list of 6, 8, 48, 72 is first cut to 6, 8, 48 and then becomes 5, 6,
    // 8, 48, 50. If nothing was kept, the prepended minimum is what makes back() valid; equal
    // limits give one entry.
    const QString least = QString::number(m_cf.nSizeMin), most = QString::number(m_cf.nSizeMax);
    if (kept.isEmpty() || kept.front() != least) kept.prepend(least);
    if (kept.back() != most) kept.append(most);
  }
  // The dialog hears nothing of this: its size stays the field's.
  const QSignalBlocker blocker(sizes);
  if (kept != model->stringList()) model->setStringList(kept);
  // Setting the strings resets the model and loses the current row, so it is found again from the
  // field. A typed size that is not in the list leaves no row selected.
  const int row = m_sizeField ? kept.indexOf(m_sizeField->text()) : -1;
  sizes->setCurrentIndex(row >= 0 ? model->index(row) : QModelIndex());
}

void CFontDialog::accept() {
  // The early returns below leave the dialog open with m_lf and m_cf untouched. A missing size
  // field counts as 0 and is refused.
  const int points = m_sizeField ? m_sizeField->text().toInt() : 0;
  const QString family = Chosen(m_lists[kFamilies]), style = Chosen(m_lists[kStyles]);
  if (family.isEmpty() || style.isEmpty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (!SizeAllowed(points)) {
    MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(FormatMessage2(IDS_PARSE_INTEGER_RANGE, std::to_string(m_cf.nSizeMin),
                                 std::to_string(m_cf.nSizeMax)),
                  MB_OK | MB_ICONEXCLAMATION);
    if (m_sizeField) {
      m_sizeField->setFocus();
      m_sizeField->selectAll();
    }
    return;
  }
  QFont font = QFontDatabase::font(family, style, points);
  // A QFont holds either a point or a pixel size; pixelSize() would be -1 for lfHeight below if
  // only points were set.
  font.setPixelSize(PointsToPixels(points, DisplayDpi()));
  m_lf = QFontToLogFont(font);
  m_lf.lfHeight = static_cast<int16_t>(-font.pixelSize());
  m_lf.lfWeight = static_cast<int16_t>(font.weight());
  m_lf.lfItalic = font.italic() ? 1 : 0;
  m_lf.lfCharSet = FamilyCoversJapanese(family) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  SetFaceName(m_lf, family);
  m_cf.iPointSize = points * kTenths;
  // The buffer must hold LF_FACESIZE bytes; a longer name is cut.
  if (m_cf.lpszStyle)
    CopyUtf8Cut(m_cf.lpszStyle, LF_FACESIZE, DisplayStyleName(style).toStdString());
  QFontDialog::accept();
}

void CFontDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    AfxWinHelp(static_cast<DWORD>(HID_BASE_RESOURCE + IDD_FONT));
    return;
  }
  QFontDialog::keyPressEvent(event);
}
