/*
 * Measures and draws code page 932 text with a Qt font. CreateFontIndirect builds a Measure, which
 * holds the font, its metrics and the caches filled during use; measuring and drawing assert that
 * it exists. GetTextExtent and DrawText take their widths from the same CharWidth, so text ends
 * where its measured extent says. GetStockFont makes two shared fonts on demand.
 */
#include "platform/ui/font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/ui/sjis_text.h"

namespace {

// One width slot for every UTF-16 code unit, so a decoded character can index the table directly.
constexpr int kCharCount = 0x10000;
constexpr int16_t kUnmeasured = -1;
constexpr int kMinSystemFontPixelSize = 12;

}  // namespace

struct CFont::Measure {
  explicit Measure(const QFont& f)
      : font(f), metrics(f), cell(IsFixedPitchFont(f) ? metrics.horizontalAdvance(u'M') : 0) {
    const QFontInfo info(font);
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the line height beyond the font's pixel size: ascent 14 and descent 4 with size
    // 16 give 2.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - info.pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = cell ? cell : metrics.horizontalAdvance(u'x');
    tm.tmMaxCharWidth = std::max(metrics.maxWidth(), 2 * cell);
  }

  // With a fixed pitch the byte count decides, not the glyph: at cell 8 a single-byte character
  // takes 8 pixels and a double-byte one 16. Otherwise the width is measured once and cached.
  int CharWidth(Cp932Char c) {
    if (cell) return cell * c.length;
    int16_t& w = widths[c.unicode];
    if (w == kUnmeasured) w = static_cast<int16_t>(metrics.horizontalAdvance(QChar(c.unicode)));
    return w;
  }

  // Glyphs of the family itself, then of the Japanese font Qt would use for it.
  const QRawFont& Primary() {
    if (!primary.isValid()) primary = QRawFont::fromFont(font);
    return primary;
  }
  const QRawFont& Japanese() {
    if (!japanese.isValid()) japanese = QRawFont::fromFont(font, QFontDatabase::Japanese);
    return japanese;
  }

  // The order of font, metrics and cell matters: members are initialised as declared, and cell is
  // computed from metrics.
  QFont font;
  QFontMetrics metrics;
  int cell;  // 0: proportional
  TEXTMETRIC tm;
  std::vector<int16_t> widths = std::vector<int16_t>(kCharCount, kUnmeasured);
  QRawFont primary, japanese;
};

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return FALSE;
  m_logFont = *lf;
  // Replacing the Measure invalidates references obtained earlier from GetQFont and
  // GetTextMetrics.
  m_measure = std::make_unique<Measure>(LogFontToQFont(*lf));
  return TRUE;
}

BOOL CFont::DeleteObject() {
  if (!m_measure) return FALSE;
  m_measure.reset();
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* lf) const {
  if (!m_measure || !lf) return 0;
  *lf = m_logFont;
  return static_cast<int>(sizeof(LOGFONT));
}

const QFont& CFont::GetQFont() const {
  assert(m_measure);
  return m_measure->font;
}

const TEXTMETRIC& CFont::GetTextMetrics() const {
  assert(m_measure);
  return m_measure->tm;
}

// The count is in bytes, not characters.
int CFont::GetTextExtent(const char* bytes, int count) const {
  assert(m_measure);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  int width = 0;
  for (int i = 0; i < count;) {
    const Cp932Char c = DecodeCp932Char(p + i, static_cast<size_t>(count - i));
    width += m_measure->CharWidth(c);
    i += c.length;
  }
  return width;
}

// Here y is the top of the line; the baseline lies tmAscent below it. Returns the advance width,
// as GetTextExtent would.
int CFont::DrawText(QPainter& painter, int x, int y, const char* bytes, int count) const {
  assert(m_measure);
  Measure& m = *m_measure;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  QString text;
  // Left edges come from CharWidth, not from glyph advances. At cell 8, a single-byte, a
  // double-byte and a single-byte character start at 0, 8 and 24, and the width is 32.
  std::vector<int> lefts;
  int width = 0;
  for (int i = 0; i < count;) {
    const Cp932Char c = DecodeCp932Char(p + i, static_cast<size_t>(count - i));
    text.append(QChar(c.unicode));
    lefts.push_back(width);
    width += m.CharWidth(c);
    i += c.length;
  }
  if (text.isEmpty()) return 0;

  // Each glyph from the first raw font that has it; the rest through Qt's own
  // fallback, one character at a time.
  const QRawFont* fonts[] = {&m.Primary(), &m.Japanese()};
  std::vector<bool> drawn(static_cast<size_t>(text.size()), false);
  const QPointF baseline(x, y + m.tm.tmAscent);
  for (const QRawFont* raw : fonts) {
    if (!raw->isValid()) continue;
    const QList<quint32> glyphs = raw->glyphIndexesForString(text);
    // Glyphs are matched to characters by index, so a font that does not return one per character
    // is passed over.
    if (glyphs.size() != text.size()) continue;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      // Glyph 0 means the font lacks the character, which is then left to the next font or the
      // fallback below.
      if (drawn[static_cast<size_t>(i)] || glyphs[i] == 0) continue;
      indexes.append(glyphs[i]);
      positions.append(QPointF(lefts[static_cast<size_t>(i)], 0));
      drawn[static_cast<size_t>(i)] = true;
    }
    if (indexes.isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(*raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    run.setUnderline(m.font.underline());
    run.setStrikeOut(m.font.strikeOut());
    painter.drawGlyphRun(baseline, run);
  }
  painter.save();
  painter.setFont(m.font);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (drawn[static_cast<size_t>(i)]) continue;
    painter.drawText(baseline + QPointF(lefts[static_cast<size_t>(i)], 0), QString(text[i]));
  }
  painter.restore();
  return width;
}

CFont* GetStockFont(int index) {
  static std::unique_ptr<CFont> stock[2];
  const bool fixed = index == SYSTEM_FIXED_FONT;
  // Any index other than SYSTEM_FIXED_FONT shares slot 0. The pointer returned stays owned by this
  // array.
  std::unique_ptr<CFont>& font = stock[fixed];
  if (!font) {
    LOGFONT lf;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lf.lfWeight = FW_NORMAL;
    SetFaceName(lf, FindJapaneseFixedFamily());
    const int appSize = QFontInfo(QApplication::font()).pixelSize();
    // Both stock fonts use the same face. An application font of 9 pixels gives -12, one of 15
    // gives -15; the minus sign asks for character height rather than cell height.
    lf.lfHeight = static_cast<int16_t>(fixed ? -kDefaultFontPixelSize
                                             : -std::max(appSize, kMinSystemFontPixelSize));
    font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
  }
  return font.get();
}
