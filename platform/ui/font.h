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

enum StockFont : int { SYSTEM_FONT = 13, SYSTEM_FIXED_FONT = 16 };

// SYSTEM_FIXED_FONT: the family FindJapaneseFixedFamily finds at
// kDefaultFontPixelSize; SYSTEM_FONT (any other index) the same family at the
// size of the application's font. They live for the whole run (a
// QApplication must exist).
CFont* GetStockFont(int index);
