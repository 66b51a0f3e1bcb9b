#pragma once
// CFont: a font made from a LOGFONT, measuring and drawing code page 932
// byte runs. An extent is the sum of whole-pixel advances of the
// characters, so the width of a run is the sum of the widths of its parts;
// in a fixed-pitch font every single-byte character is one cell and every
// double-byte character two. Glyphs are drawn at exactly those positions,
// so what is measured is what is painted.

#include <QFont>
#include <cstdint>
#include <memory>

#include "platform/ui/log_font.h"
#include "platform/ui/win_types.h"

class QPainter;

struct TEXTMETRIC {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // tmHeight - em
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;  // one cell in a fixed-pitch font, else the width of "x"
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  uint8_t tmItalic = 0;
  uint8_t tmUnderlined = 0;
  uint8_t tmStruckOut = 0;
  uint8_t tmFirstChar = 0x20;
  uint8_t tmLastChar = 0xFC;
  uint8_t tmDefaultChar = 0x81;
  uint8_t tmBreakChar = 0x20;
  // TMPF_FIXED_PITCH set means variable pitch, as the field has always meant.
  uint8_t tmPitchAndFamily = 0;
  uint8_t tmCharSet = 0;
  int tmOverhang = 0;
};

enum TextMetricPitch : uint8_t {
  TMPF_FIXED_PITCH = 0x01,
  TMPF_VECTOR = 0x02,
  TMPF_TRUETYPE = 0x04
};

class CFont {
 public:
  CFont();
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  BOOL CreateFontIndirect(const LOGFONT* lf);
  BOOL DeleteObject();
  // Whether a font was created (and not deleted).
  BOOL IsCreated() const { return m_measure != nullptr; }
  // Copies the LOGFONT the font was made from; the size copied, 0 when none.
  int GetLogFont(LOGFONT* lf) const;

  // What follows needs a created font.
  const QFont& GetQFont() const;
  const TEXTMETRIC& GetTextMetrics() const;
  // Width in pixels of `count` code page 932 bytes.
  int GetTextExtent(const char* bytes, int count) const;
  // Draws the bytes with the cell's top-left corner at (x, y) in the
  // painter's current pen colour. Returns the width drawn.
  int DrawText(QPainter& painter, int x, int y, const char* bytes, int count) const;

 private:
  struct Measure;
  LOGFONT m_logFont;
  std::unique_ptr<Measure> m_measure;
};

// Stock fonts.
enum StockFont : int {
  ANSI_FIXED_FONT = 11,
  ANSI_VAR_FONT = 12,
  SYSTEM_FONT = 13,
  DEVICE_DEFAULT_FONT = 14,
  SYSTEM_FIXED_FONT = 16,
  DEFAULT_GUI_FONT = 17,
};

// The stock font `index`; unknown indexes give SYSTEM_FONT. The stock fixed
// fonts use the Japanese fixed-pitch family FindJapaneseFixedFamily finds,
// at kDefaultFontPixelSize; SYSTEM_FONT the same family at the size of the
// application's font. They live for the whole run (a QApplication must exist).
CFont* GetStockFont(int index);
