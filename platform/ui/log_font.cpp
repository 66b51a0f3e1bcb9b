/*
 * Converts between the fixed-size font record and QFont, working in pixels both ways.
 * LimitLogFontSize changes only the record, so it takes effect when called before LogFontToQFont.
 * QFontToLogFont stores what the system resolved, as an em height that LogFontToQFont later takes
 * over without scaling. The database lookups and width measurements below serve both directions,
 * and they need a QGuiApplication to exist.
 */
#include "platform/ui/log_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<const char*, 9> kJapaneseFixedFamilies = {
    "IPAGothic",  "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic", "IPAMincho",
    "Ume Gothic", "Sazanami Gothic",       "M+ 1m",     "MS Gothic",
};

constexpr int kMinStretch = 1;
constexpr int kMaxStretch = 4000;
constexpr int kPercent = 100;
constexpr int kPointsPerInch = 72;

// The pitch sits in the low bits of the same byte, so it is masked off first: 0x31 (fixed, modern)
// gives 0x30 and so Monospace.
QFont::StyleHint StyleHintOfFamily(uint8_t family) {
  switch (family & FAMILY_MASK) {
    case FF_ROMAN: return QFont::Serif;
    case FF_SWISS: return QFont::SansSerif;
    case FF_MODERN: return QFont::Monospace;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    default: return QFont::AnyStyle;
  }
}

}  // namespace

// `size` must be at least 1, since size - 1 would wrap at 0. text[n] is the first byte left out;
// while it is a continuation byte, the cut moves back. Eleven 3-byte characters into 32 bytes: n
// starts at 31, inside the last character, and ends at 30.
void CopyUtf8Cut(char* buffer, size_t size, std::string_view text) {
  size_t n = std::min(text.size(), size - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void SetFaceName(LOGFONT& lf, const QString& family) {
  // CopyUtf8Cut ends the name but leaves the bytes after it, so the rest of a longer earlier name
  // is cleared here.
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  CopyUtf8Cut(lf.lfFaceName, LF_FACESIZE, family.toStdString());
}

// strnlen keeps the read inside the array even when a stored name fills it without a NUL.
QString GetFaceName(const LOGFONT& lf) {
  return QString::fromUtf8(lf.lfFaceName,
                           static_cast<qsizetype>(strnlen(lf.lfFaceName, LF_FACESIZE)));
}

// Adding half the divisor rounds to the nearest pixel: 5 points at 96 dpi are 516 / 72 = 7, 60
// points are 5796 / 72 = 80.
int PointsToPixels(int points, int dpi) {
  return std::max(1, (points * dpi + kPointsPerInch / 2) / kPointsPerInch);
}

// At 96 dpi the limits are 7 and 80: -3 becomes -7, -100 becomes -80, a cell height of 5 becomes
// an em of -7, and one of 100 becomes 80.
void LimitLogFontSize(LOGFONT& lf, int dpi) {
  const int least = PointsToPixels(kMinViewFontPoints, dpi);
  const int greatest = PointsToPixels(kMaxViewFontPoints, dpi);
  if (lf.lfHeight < 0) {
    lf.lfHeight = static_cast<int16_t>(-std::clamp(-int{lf.lfHeight}, least, greatest));
  } else if (lf.lfHeight > 0 && lf.lfHeight < least) {
    lf.lfHeight = static_cast<int16_t>(-least);
  } else if (lf.lfHeight > greatest) {
    lf.lfHeight = static_cast<int16_t>(greatest);
  }
  if (lf.lfWidth > 0)
    lf.lfWidth = static_cast<int16_t>(std::clamp(int{lf.lfWidth}, least, greatest));
}

bool FamilyCoversJapanese(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

bool IsFixedPitchFont(const QFont& font) {
  const QFontMetrics m(font);
  const int width = m.horizontalAdvance(u'M');
  for (char16_t c : {u'i', u'l', u'W', u'm', u'.', u' ', u'0'}) {
    if (m.horizontalAdvance(QChar(c)) != width) return false;
  }
  // A font that reports no advance for these characters is not taken as fixed.
  return width > 0;
}

QString FindJapaneseFixedFamily() {
  // The search runs once per process; fonts installed later are not seen until the next start.
  static const QString found = [] {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    for (const char* name : kJapaneseFixedFamilies) {
      if (installed.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) {
        return QString::fromLatin1(name);
      }
    }
    for (const QString& family : installed) {
      QFont probe(family);
      probe.setPixelSize(kDefaultFontPixelSize);
      if (IsFixedPitchFont(probe)) return family;
    }
    return QString();
  }();
  return found;
}

QFont LogFontToQFont(const LOGFONT& lf) {
  QFont font;
  QString family = GetFaceName(lf);
  const bool fixed = (lf.lfPitchAndFamily & PITCH_MASK) == FIXED_PITCH;
  // Only an unnamed fixed Shift_JIS record gets a family searched for it; any other unnamed one is
  // left to the style hint.
  if (family.isEmpty() && fixed && lf.lfCharSet == SHIFTJIS_CHARSET) {
    family = FindJapaneseFixedFamily();
  }
  if (!family.isEmpty()) font.setFamily(family);
  font.setStyleHint(StyleHintOfFamily(lf.lfPitchAndFamily));
  if (fixed) font.setFixedPitch(true);
  font.setKerning(false);

  if (lf.lfHeight < 0) {
    font.setPixelSize(-lf.lfHeight);
  } else if (lf.lfHeight > 0) {
    // Scale the em so that ascent plus descent come out at the cell height.
    font.setPixelSize(lf.lfHeight);
    const int cell = QFontMetrics(font).height();
    if (cell > 0 && cell != lf.lfHeight) {
      // Scales in proportion, rounded: if an em of 20 gives a cell of 24, the em for a cell of 20
      // is (400 + 12) / 24 = 17.
      font.setPixelSize(std::max(1, (lf.lfHeight * lf.lfHeight + cell / 2) / cell));
    }
  } else {
    font.setPixelSize(kDefaultFontPixelSize);
  }
  if (lf.lfWidth > 0) {
    // Measured only now because the natural width depends on the pixel size set above. A wanted
    // width of 8 against a natural 10 gives a stretch of 80 percent.
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) {
      font.setStretch(std::clamp(lf.lfWidth * kPercent / natural, kMinStretch, kMaxStretch));
    }
  }
  const int weight = lf.lfWeight == FW_DONTCARE ? int{FW_NORMAL} : int{lf.lfWeight};
  // QFont's weights run from 1 to 1000, so a stray value from the record is brought into that
  // range.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  return font;
}

LOGFONT QFontToLogFont(const QFont& font) {
  LOGFONT lf;
  const QFontInfo info(font);
  // Negative marks an em height. lfWidth stays 0, so converting back keeps the natural width.
  lf.lfHeight = static_cast<int16_t>(-std::max(1, info.pixelSize()));
  lf.lfWeight = static_cast<int16_t>(info.weight());
  lf.lfItalic = info.italic() ? 1 : 0;
  lf.lfUnderline = font.underline() ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  lf.lfCharSet = FamilyCoversJapanese(info.family()) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  // The toolkit knows a font's generic family only as the hint it was asked
  // for with, which the fonts chosen here never carry.
  lf.lfPitchAndFamily = IsFixedPitchFont(font) ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH;
  SetFaceName(lf, info.family());
  return lf;
}
