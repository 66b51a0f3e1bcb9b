// Fonts, text measuring and ExtTextOut on code page 932 bytes, read back
// from the pixels drawn; the DC's origin and clipping; system colours.

#include "platform/ui/dc.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include "platform/ui/font.h"
#include "platform/ui/log_font.h"
#include "platform/ui/sys_colors.h"
#include "test_application.h"

namespace {

// Tests fonts and the device context by measuring text and by counting pixels of known colours in
// a QImage. The drawing tests fill an image, draw through a DC in an inner block and read the
// pixels after the block, when the DC has let go of the image. Widths are expressed in cells of
// tmAveCharWidth, so the expectations hold for whichever Japanese fixed-pitch font is installed.
// The three colours differ, which tells untouched, filled and inked pixels apart.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBack = RGB(200, 230, 200);
constexpr COLORREF kText = RGB(0, 0, 160);

// Counts exact matches, so antialiased edges, which blend text and background, are left out.
// QRect's right() and bottom() name the last pixel inside, hence the <=: QRect(0, 0, 10, 20)
// covers x 0 to 9 and 200 pixels. The area must lie within the image.
int CountColor(const QImage& image, const QRect& area, COLORREF color) {
  int n = 0;
  const QRgb wanted = ColorRefToQColor(color).rgb();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == wanted;
  }
  return n;
}

// Pixels neither white nor the background: ink of glyphs (antialiased too).
int CountInk(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += p != ColorRefToQColor(kWhite).rgb() && p != ColorRefToQColor(kBack).rgb();
    }
  }
  return n;
}

class DcTest : public testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before fonts can be used, so this comes first.
    TestApplication();
    m_fixed = GetStockFont(SYSTEM_FIXED_FONT);
    ASSERT_TRUE(m_fixed->IsCreated());
  }
  CFont* m_fixed = nullptr;
};

TEST_F(DcTest, StockFixedFontIsAJapaneseFixedPitchFont) {
  LOGFONT lf;
  ASSERT_EQ(m_fixed->GetLogFont(&lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(GetFaceName(lf), FindJapaneseFixedFamily());
  EXPECT_FALSE(FindJapaneseFixedFamily().isEmpty()) << "no Japanese fixed-pitch font installed";
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfPitchAndFamily & PITCH_MASK, FIXED_PITCH);
  const TEXTMETRIC& tm = m_fixed->GetTextMetrics();
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // QFontInfo tells which font Qt really picked, not the one asked for, so a silent substitute is
  // noticed here.
  EXPECT_TRUE(FamilyCoversJapanese(QFontInfo(m_fixed->GetQFont()).family()));
  EXPECT_TRUE(IsFixedPitchFont(m_fixed->GetQFont()));
  // A double-byte character is two average cells wide, the rule the extent tests count on.
  EXPECT_EQ(tm.tmMaxCharWidth, 2 * tm.tmAveCharWidth);
}

struct ExtentCase {
  const char* name;
  const char* bytes;
  // Half-width cells: one for a single byte, two for a pair, even an unassigned one, and one for a
  // lead byte with nothing after it. The mixed case is a letter, a pair, a kana and a space, 1 + 2
  // + 1 + 1 = 5.
  int cells;
};

TEST_F(DcTest, FixedPitchExtentsCountCellsAtEverySize) {
  const ExtentCase cases[] = {
      {"ascii", "AbC", 3},
      {"half-width kana", "\xB1\xB2\xDF", 3},
      {"kanji", "\x93\xFA\x96\x7B", 4},
      {"mixed", "A\x82\xA0\xB1 ", 5},
      {"unassigned pair", "\x85\x40", 2},
      {"lead byte at the end", "A\x82", 2},
  };
  for (int16_t height : {-16, -11, -13, -24}) {
    LOGFONT lf;
    m_fixed->GetLogFont(&lf);
    lf.lfHeight = height;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // Taken from each font's own metrics, since the cell width changes with the height.
    const int cell = font.GetTextMetrics().tmAveCharWidth;
    ASSERT_GT(cell, 0);
    for (const ExtentCase& c : cases) {
      EXPECT_EQ(font.GetTextExtent(c.bytes, static_cast<int>(strlen(c.bytes))), c.cells * cell)
          << c.name << " at " << height;
    }
  }
}

TEST_F(DcTest, ExtentOfARunIsTheSumOfItsParts) {
  LOGFONT lf;
  lf.lfHeight = -15;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  SetFaceName(lf, "DejaVu Sans");
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  const std::string text = "Wil\x93\xFA\xB1.m";
  const int whole = font.GetTextExtent(text.data(), static_cast<int>(text.size()));
  // Byte 3 is the lead byte of the kanji, so the split falls between two characters and cuts none.
  const int split = font.GetTextExtent(text.data(), 3) +
                    font.GetTextExtent(text.data() + 3, static_cast<int>(text.size()) - 3);
  EXPECT_EQ(whole, split);
  // Unequal widths show that the font is proportional; with equal cells the sum above would prove
  // little.
  EXPECT_NE(font.GetTextExtent("W", 1), font.GetTextExtent("i", 1));
}

TEST_F(DcTest, LogFontMapsOntoQFontAndBack) {
  LOGFONT lf;
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  SetFaceName(lf, FindJapaneseFixedFamily());
  const QFont font = LogFontToQFont(lf);
  // A negative lfHeight is the em height in pixels, so -20 becomes pixel size 20 and returns as
  // -20.
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  const LOGFONT back = QFontToLogFont(font);
  EXPECT_EQ(back.lfHeight, -20);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(back.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(back.lfPitchAndFamily & PITCH_MASK, FIXED_PITCH);
  EXPECT_EQ(GetFaceName(back), FindJapaneseFixedFamily());

  QFont latin("DejaVu Sans");
  latin.setPixelSize(12);
  // This QFont names just a family and a size, so the character set and pitch have to come from
  // the font found for it.
  const LOGFONT latinBack = QFontToLogFont(latin);
  EXPECT_EQ(latinBack.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(latinBack.lfPitchAndFamily & PITCH_MASK, VARIABLE_PITCH);
}

TEST_F(DcTest, PositiveHeightIsTheCellHeight) {
  LOGFONT lf;
  m_fixed->GetLogFont(&lf);
  for (int16_t cell : {12, 17, 25}) {
    lf.lfHeight = cell;
    CFont font;
    font.CreateFontIndirect(&lf);
    // One pixel of slack, since with whole pixel sizes a font need not hit the wanted cell height
    // exactly.
    EXPECT_NEAR(font.GetTextMetrics().tmHeight, cell, 1) << cell;
  }
}

// A LOGFONT size before and after limiting. A positive height measures the cell, a negative one
// the em, and 0 asks for the default size.
struct SizeRow {
  const char* name;
  int16_t height, width;
  int dpi;
  int16_t limitedHeight, limitedWidth;
};
// googletest finds this overload through the argument's type and prints the row's name instead of
// its raw bytes.
void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }

class LimitLogFontSizeTable : public testing::TestWithParam<SizeRow> {};

// At 96 dpi the font dialog's 5 to 60 points are 7 to 80 pixels.
TEST_P(LimitLogFontSizeTable, KeepsTheFontDialogsSizes) {
  LOGFONT lf;
  lf.lfHeight = GetParam().height;
  lf.lfWidth = GetParam().width;
  LimitLogFontSize(lf, GetParam().dpi);
  EXPECT_EQ(lf.lfHeight, GetParam().limitedHeight);
  EXPECT_EQ(lf.lfWidth, GetParam().limitedWidth);
}

// The bounds are points * dpi / 72, rounded: at 96 dpi 5 points are 6.67, so 7 pixels, and 60
// points are 80. At 192 dpi the upper bound is 160, at 72 dpi the lower is 5. The height keeps its
// sign, except that a cell height below the least turns into the least em, 3 into -7. A height or
// width of 0 stays 0. The magnitude of -32768 does not fit in int16_t, so that row needs wider
// arithmetic.
INSTANTIATE_TEST_SUITE_P(Rows, LimitLogFontSizeTable,
                         testing::Values(SizeRow{"HugeCell", 32767, 0, 96, 80, 0},
                                         SizeRow{"HugeEm", -32768, 0, 96, -80, 0},
                                         SizeRow{"TinyEm", -2, 0, 96, -7, 0},
                                         SizeRow{"TinyCellBecomesTheLeastEm", 3, 0, 96, -7, 0},
                                         SizeRow{"EmInRange", -16, 0, 96, -16, 0},
                                         SizeRow{"CellInRange", 20, 0, 96, 20, 0},
                                         SizeRow{"DefaultHeightStays", 0, 0, 96, 0, 0},
                                         SizeRow{"HugeWidth", -16, 32767, 96, -16, 80},
                                         SizeRow{"NarrowWidth", -16, 1, 96, -16, 7},
                                         SizeRow{"DenserDisplay", -32768, 0, 192, -160, 0},
                                         SizeRow{"SparserDisplay", -1, 0, 72, -5, 0}),
                         [](const testing::TestParamInfo<SizeRow>& info) {
                           // Becomes part of the test's name, where googletest takes no spaces, so
                           // the row names are single words.
                           return std::string(info.param.name);
                         });

TEST_F(DcTest, FaceNameIsCutAtACharacterBoundary) {
  LOGFONT lf;
  SetFaceName(lf, QString::fromUtf8("とても長い名前のフォントファミリーです"));
  const QString face = GetFaceName(lf);
  // A cut within a multi-byte character would leave a stray byte that decodes to the replacement
  // character or to some other character; the startsWith check below catches the second.
  EXPECT_FALSE(face.contains(QChar::ReplacementCharacter));
  EXPECT_LE(strlen(lf.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  EXPECT_TRUE(QString::fromUtf8("とても長い名前のフォントファミリーです").startsWith(face));
}

TEST_F(DcTest, ExtTextOutFillsTheOpaqueRectangleAndDrawsGlyphsInside) {
  QImage image(240, 48, QImage::Format_RGB32);
  image.fill(ColorRefToQColor(kWhite));
  // Split in two because \x takes every hex digit that follows: "\x7BABC" would be read as one
  // escape.
  const std::string text =
      "\x93\xFA\x96\x7B"
      "ABC\xB1\xB2";
  int extent = 0;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateForDevice(&image));
    dc.SelectObject(m_fixed);
    dc.SetBkColor(kBack);
    dc.SetTextColor(kText);
    const CRect opaque(5, 2, 200, 40);
    ASSERT_TRUE(dc.ExtTextOut(10, 6, ETO_OPAQUE, &opaque, text.data(),
                              static_cast<UINT>(text.size()), nullptr));
    extent = dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx;
  }
  const int height = m_fixed->GetTextMetrics().tmHeight;
  // Two points just inside opposite corners have the background colour; x 202 and x 3 lie just
  // outside the rectangle and stay white.
  EXPECT_EQ(image.pixel(7, 38), ColorRefToQColor(kBack).rgb());
  EXPECT_EQ(image.pixel(198, 3), ColorRefToQColor(kBack).rgb());
  EXPECT_EQ(image.pixel(202, 20), ColorRefToQColor(kWhite).rgb());
  EXPECT_EQ(image.pixel(3, 20), ColorRefToQColor(kWhite).rgb());
  // Every character has ink within its own cells, none beyond the run.
  const int cell = m_fixed->GetTextMetrics().tmAveCharWidth;
  // Cells per character: two kanji of two, then three letters and two half-width kana of one, nine
  // in all.
  const int cells[] = {2, 2, 1, 1, 1, 1, 1};
  int x = 10;
  for (int width : cells) {
    EXPECT_GT(CountInk(image, QRect(x, 6, width * cell, height)), 3) << "character at " << x;
    x += width * cell;
  }
  EXPECT_EQ(x, 10 + extent);
  // Begins one pixel past the run, which allows for an antialiased edge, and reaches the image's
  // last column, 239.
  EXPECT_EQ(CountInk(image, QRect(x + 1, 0, 239 - x, 48)), 0);
  // CountInk accepts ink of whatever colour, so the text colour itself is looked for as well.
  EXPECT_GT(CountColor(image, QRect(10, 6, extent, height), kText), 10);
}

TEST_F(DcTest, WindowOriginAndExcludedRectangleMoveAndLimitDrawing) {
  QImage image(100, 20, QImage::Format_RGB32);
  image.fill(ColorRefToQColor(kWhite));
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateForDevice(&image));
    dc.ExcludeClipRect(0, 0, 10, 20);
    dc.SetWindowOrg(50, 0);  // logical 50 is device 0
    CRect box;
    dc.GetClipBox(&box);
    // The box is given in logical coordinates: device 10 to 100, left over by the exclusion, is
    // logical 60 to 150.
    EXPECT_EQ(box, CRect(60, 0, 150, 20));
    // Covers device -50 to 450, far more than the image, so the clip alone decides what is filled.
    const CRect all(0, 0, 500, 20);
    const CBrush back(kBack);
    dc.FillRect(&all, &back);
  }
  EXPECT_EQ(CountColor(image, QRect(0, 0, 10, 20), kWhite), 200);
  EXPECT_EQ(CountColor(image, QRect(10, 0, 90, 20), kBack), 90 * 20);
}

TEST_F(DcTest, PaintRegionIsTheClipAndSavedStatesComeBack) {
  QImage image(60, 20, QImage::Format_RGB32);
  image.fill(ColorRefToQColor(kBack));
  {
    CPaintDC dc(&image, QRegion(20, 0, 10, 20));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(20, 0, 30, 20));
    // The origin and the background colour are both changed after this point, and the two drawings
    // below show that both came back.
    const int saved = dc.SaveDC();
    dc.SetWindowOrg(5, 0);
    dc.SetBkColor(kText);
    ASSERT_TRUE(dc.RestoreDC(saved));
    // At origin 5 this would fall left of the paint region.
    const CRect left(20, 0, 25, 20);
    const CBrush text(kText);
    dc.FillRect(&left, &text);
    // The restored background colour fills the opaque rectangle.
    const CRect right(25, 0, 60, 20);
    // An empty string draws no glyphs, but ETO_OPAQUE still fills the rectangle, here with the
    // white a new DC starts with.
    ASSERT_TRUE(dc.ExtTextOut(25, 0, ETO_OPAQUE, &right, "", 0, nullptr));
  }
  EXPECT_EQ(CountColor(image, QRect(20, 0, 5, 20), kText), 100);
  // The rectangle runs to 60 but the paint region ends at 30, so just x 25 to 29 turn white.
  EXPECT_EQ(CountColor(image, QRect(25, 0, 5, 20), kWhite), 100);
  EXPECT_EQ(CountColor(image, QRect(0, 0, 20, 20), kBack), 400);
  EXPECT_EQ(CountColor(image, QRect(30, 0, 30, 20), kBack), 600);
}

// Extents and metrics need no drawing surface, just the selected font, so they work here while
// ExtTextOut answers FALSE.
TEST_F(DcTest, InformationContextMeasuresButDoesNotDraw) {
  CDC ic;
  ASSERT_TRUE(ic.CreateIC("DISPLAY"));
  ic.SelectObject(m_fixed);
  const int cell = m_fixed->GetTextMetrics().tmAveCharWidth;
  EXPECT_EQ(ic.GetTextExtent("\x81\x40", 2), CSize(2 * cell, m_fixed->GetTextMetrics().tmHeight));
  TEXTMETRIC tm;
  EXPECT_TRUE(ic.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmAveCharWidth, cell);
  EXPECT_FALSE(ic.ExtTextOut(0, 0, 0, nullptr, "A", 1, nullptr));
}

TEST_F(DcTest, SystemColoursSeparateThePageFromItsSurroundings) {
  EXPECT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_APPWORKSPACE));
  EXPECT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW));
  // COLORREF keeps red in its lowest byte and Qt's QRgb keeps blue there; three different values
  // reveal a swap.
  EXPECT_EQ(ColorRefToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
}

}  // namespace
