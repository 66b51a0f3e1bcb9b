#pragma once
// LOGFONT, the font description the views keep in the profile, and its
// mapping onto QFont and back. Heights and widths are pixels: a negative
// lfHeight is the character (em) height, a positive one the cell height
// (ascent + descent), 0 the default. The face name is UTF-8, NUL-terminated,
// cut at a character boundary to fit. lfCharSet reports 128 (Shift_JIS) when
// the family covers Japanese; FIXED_PITCH also stands for the "dual" fonts
// whose double-byte characters are exactly two cells, as Japanese fixed fonts
// are.

#include <QFont>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  int16_t lfHeight = 0;
  int16_t lfWidth = 0;
  int16_t lfEscapement = 0;
  int16_t lfOrientation = 0;
  int16_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};

enum FontCharSet : uint8_t {
  ANSI_CHARSET = 0,
  SHIFTJIS_CHARSET = 128,
};

enum FontPitchAndFamily : uint8_t {
  DEFAULT_PITCH = 0x00,
  FIXED_PITCH = 0x01,
  VARIABLE_PITCH = 0x02,
  PITCH_MASK = 0x03,
  FF_DONTCARE = 0x00,
  FF_ROMAN = 0x10,
  FF_SWISS = 0x20,
  FF_MODERN = 0x30,
  FF_SCRIPT = 0x40,
  FF_DECORATIVE = 0x50,
  FAMILY_MASK = 0xF0,
};

enum FontWeight : int16_t { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };

// Em height of the stock fonts and of a LOGFONT with lfHeight 0.
constexpr int kDefaultFontPixelSize = 16;

// The sizes the font dialog offers for the view's font, in points.
constexpr int kMinViewFontPoints = 5;
constexpr int kMaxViewFontPoints = 60;

// `points` in pixels at `dpi` dots per inch, rounded as the font dialog
// rounds (at least 1).
int PointsToPixels(int points, int dpi);
// Brings a LOGFONT from the profile within the view's sizes at `dpi`: a
// negative (em) height into the pixels of kMinViewFontPoints to
// kMaxViewFontPoints. A positive (cell) height is never smaller than its em:
// below the least size it becomes the least em, above the greatest size it
// becomes that size as a cell (its em then smaller still). A positive width
// goes into the same pixel range. Height 0 and width 0 (the defaults) stay.
void LimitLogFontSize(LOGFONT& lf, int dpi);

// `text` (UTF-8) into a NUL-terminated buffer of `size` bytes, never ending
// inside a character.
void CopyUtf8Cut(char* buffer, size_t size, std::string_view text);
void SetFaceName(LOGFONT& lf, const QString& family);
QString GetFaceName(const LOGFONT& lf);

QFont LogFontToQFont(const LOGFONT& lf);
// The description of what `font` resolves to on this system.
LOGFONT QFontToLogFont(const QFont& font);

bool FamilyCoversJapanese(const QString& family);
// All of ASCII's printable characters advance alike.
bool IsFixedPitchFont(const QFont& font);
// The first installed Japanese family with fixed-pitch Latin letters, from a
// list of the usual ones and then from the font database; empty if none.
QString FindJapaneseFixedFamily();
