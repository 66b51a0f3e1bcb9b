#include "platform/ui/font_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/core/user_interface.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "res/dialog_templates.h"

namespace {

constexpr int kTenths = 10;
constexpr int kPointsPerInch = 72;
constexpr int kTenthsPerInch = kPointsPerInch * kTenths;
constexpr char kDisplayDriver[] = "DISPLAY";
// Replaced by a pixel size at once.
constexpr int kAnyPointSize = 12;

// The sizes offered for a scalable font, in tenths of a point.
constexpr std::array<int, 20> kScalableSizes = {50,  60,  70,  80,  90,  100, 105, 110, 120, 140,
                                                160, 180, 200, 220, 240, 260, 280, 360, 480, 600};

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

std::string SizeText(int tenths) {
  std::string text = std::to_string(tenths / kTenths);
  if (tenths % kTenths != 0) text += "." + std::to_string(tenths % kTenths);
  return text;
}

// The family's face in that style; oblique counts as italic.
QFont StyleFont(const QString& family, const QString& style) {
  return QFontDatabase::font(family, style, kAnyPointSize);
}
int StyleWeight(const QString& family, const QString& style) {
  return StyleFont(family, style).weight();
}
bool StyleItalic(const QString& family, const QString& style) {
  return StyleFont(family, style).italic();
}

QListWidget* List(const CDialog& dialog, UINT id) { return dialog.DlgItem<QListWidget>(id); }

// The selected row, -1 for none.
int Selected(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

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
    : CDialog(IDD_FONT, parent) {
  m_cf.Flags = flags;
  m_cf.lpszStyle = m_szStyleName;
  m_initial = initial ? *initial : QFontToLogFont(QApplication::font());
  if (initial) m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  m_lf = m_initial;
  AddCommand(IDC_FONT_FAMILIES, &CFontDialog::OnFamilyChanged);
  AddCommand(IDC_FONT_STYLES, &CFontDialog::OnStyleOrSizeChanged);
  AddCommand(IDC_FONT_SIZES, &CFontDialog::OnStyleOrSizeChanged);
}

std::string CFontDialog::GetFaceName() const { return ::GetFaceName(m_lf).toStdString(); }

void CFontDialog::GetCurrentFont(LOGFONT* lf) const {
  assert(lf);
  *lf = m_lf;
}

BOOL CFontDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  QListWidget* families = List(*this, IDC_FONT_FAMILIES);
  assert(families);
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isPrivateFamily(family)) families->addItem(family);
  }
  // The initial family as named, else as the system resolves it.
  QString family = ::GetFaceName(m_initial);
  if (family.isEmpty()) family = QFontInfo(LogFontToQFont(m_initial)).family();
  int index = 0;
  for (int i = 0; i < families->count(); ++i) {
    if (families->item(i)->text().compare(family, Qt::CaseInsensitive) == 0) {
      index = i;
      break;
    }
  }
  families->setCurrentRow(index);
  const QString style =
      (m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle ? QString::fromUtf8(m_cf.lpszStyle) : QString();
  const int weight = m_initial.lfWeight == FW_DONTCARE ? int{FW_NORMAL} : int{m_initial.lfWeight};
  FillStyles(style, weight, m_initial.lfItalic != 0);
  FillSizes(LogFontPointSize10(m_initial));
  ShowSample();
  return TRUE;
}

void CFontDialog::OnFamilyChanged() {
  // The style and size carry over as far as the new family has them.
  const QString style = SelectedStyle();
  const QString shown = style.isEmpty() ? QString() : DisplayStyleName(style);
  const int weight = style.isEmpty() ? int{FW_NORMAL} : StyleWeight(m_stylesFamily, style);
  const int tenths = SelectedTenths();
  FillStyles(shown, weight, !style.isEmpty() && StyleItalic(m_stylesFamily, style));
  FillSizes(tenths);
  ShowSample();
}

void CFontDialog::OnStyleOrSizeChanged() { ShowSample(); }

void CFontDialog::FillStyles(const QString& styleName, int weight, bool italic) {
  QListWidget* list = List(*this, IDC_FONT_STYLES);
  list->clear();
  m_styles.clear();
  const QString family = SelectedFamily();
  m_stylesFamily = family;
  if (family.isEmpty()) return;
  int chosen = -1, nearest = -1, nearestDistance = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    const QString shown = DisplayStyleName(style);
    const int index = list->count();
    list->addItem(shown);
    m_styles.push_back(style);
    if (chosen < 0 && !styleName.isEmpty() && shown == styleName) chosen = index;
    const int distance = std::abs(StyleWeight(family, style) - weight) +
                         (StyleItalic(family, style) != italic ? FW_BOLD : 0);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  list->setCurrentRow(chosen >= 0 ? chosen : nearest);
}

void CFontDialog::FillSizes(int tenths) {
  QListWidget* list = List(*this, IDC_FONT_SIZES);
  list->clear();
  m_sizes.clear();
  const QString family = SelectedFamily(), style = SelectedStyle();
  const bool limited = (m_cf.Flags & CF_LIMITSIZE) != 0;
  const auto allowed = [&](int t) {
    return !limited || (t >= m_cf.nSizeMin * kTenths && t <= m_cf.nSizeMax * kTenths);
  };
  std::vector<int> sizes;
  if (!family.isEmpty() && !QFontDatabase::isSmoothlyScalable(family, style)) {
    for (int points : QFontDatabase::pointSizes(family, style)) sizes.push_back(points * kTenths);
  }
  if (sizes.empty()) sizes.assign(kScalableSizes.begin(), kScalableSizes.end());
  if (allowed(tenths) && QFontDatabase::isSmoothlyScalable(family, style) &&
      std::find(sizes.begin(), sizes.end(), tenths) == sizes.end()) {
    sizes.insert(std::upper_bound(sizes.begin(), sizes.end(), tenths), tenths);
  }
  int nearest = -1;
  for (int t : sizes) {
    if (!allowed(t)) continue;
    const int index = list->count();
    list->addItem(QString::fromStdString(SizeText(t)));
    m_sizes.push_back(t);
    if (nearest < 0 ||
        std::abs(t - tenths) < std::abs(m_sizes[static_cast<size_t>(nearest)] - tenths)) {
      nearest = index;
    }
  }
  list->setCurrentRow(nearest);
}

bool CFontDialog::HasChoice() const {
  return !SelectedFamily().isEmpty() && !SelectedStyle().isEmpty() && SelectedTenths() > 0;
}

QString CFontDialog::SelectedFamily() const {
  const QListWidget* list = List(*this, IDC_FONT_FAMILIES);
  const int index = list ? Selected(list) : -1;
  return index >= 0 ? list->item(index)->text() : QString();
}

QString CFontDialog::SelectedStyle() const {
  const QListWidget* list = List(*this, IDC_FONT_STYLES);
  const int index = list ? Selected(list) : -1;
  return index >= 0 && static_cast<size_t>(index) < m_styles.size()
             ? m_styles[static_cast<size_t>(index)]
             : QString();
}

int CFontDialog::SelectedTenths() const {
  const QListWidget* list = List(*this, IDC_FONT_SIZES);
  const int index = list ? Selected(list) : -1;
  return index >= 0 && static_cast<size_t>(index) < m_sizes.size()
             ? m_sizes[static_cast<size_t>(index)]
             : 0;
}

QFont CFontDialog::ChosenFont() const {
  QFont font = StyleFont(SelectedFamily(), SelectedStyle());
  font.setPixelSize(std::max(1, MulDiv(SelectedTenths(), DisplayDpi(), kTenthsPerInch)));
  return font;
}

void CFontDialog::ShowSample() {
  QWidget* sample = GetDlgItem(IDC_FONT_SAMPLE);
  if (!sample || !HasChoice()) return;
  sample->setFont(ChosenFont());
}

void CFontDialog::OnOK() {
  if (!HasChoice()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const QString family = SelectedFamily(), style = SelectedStyle();
  const QFont font = ChosenFont();
  LOGFONT lf = QFontToLogFont(font);
  lf.lfHeight = static_cast<int16_t>(-font.pixelSize());
  lf.lfWidth = 0;
  lf.lfWeight = static_cast<int16_t>(StyleWeight(family, style));
  lf.lfItalic = StyleItalic(family, style) ? 1 : 0;
  lf.lfCharSet = FamilyCoversJapanese(family) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  SetFaceName(lf, family);
  m_lf = lf;
  m_cf.iPointSize = SelectedTenths();
  CopyCut(m_szStyleName, sizeof m_szStyleName, DisplayStyleName(style).toStdString());
  if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle && m_cf.lpszStyle != m_szStyleName) {
    CopyCut(m_cf.lpszStyle, LF_FACESIZE, m_szStyleName);
  }
  if (m_cf.lpLogFont) *m_cf.lpLogFont = m_lf;
  EndDialog(IDOK);
}
