// Hit testing with the real widths of a proportional font: the character
// under every pixel of a line, the side of it, the pixels beyond the text;
// and the classification of client points against the text area.

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "tests/view/view_fixture.h"

namespace {

// Checks how CTextView turns pixels into places. HitTestLine needs no view: it gets a device
// context, the bytes of a line and a map, and its answer is compared with widths measured directly
// from the font. HitTestPoint takes the client rectangle as an argument, so made-up sizes can be
// tried without resizing a view. kText, kMap and kChars describe the same line byte for byte and
// must be changed together.
constexpr int kMargin = CTextView::TextMargin;

// A display line of a proportional font: narrow and wide letters, a
// double-byte character, a tab of three cells, a final letter.
const std::string kText = std::string("iW") + "\x82\xA0" + "   " + "j";
// Each entry gives the distance back to the first byte of its character, and the ninth belongs to
// the end of the text. For the tab at bytes 4 to 6 the entries are 0, 1, 2, so from byte 6 two
// steps back lead to 4.
const std::vector<uint8_t> kMap = {0, 0, 0, 1, 0, 1, 2, 0, 0};
struct Char {
  int start, length;
};
const std::vector<Char> kChars = {{0, 1}, {1, 1}, {2, 2}, {4, 3}, {7, 1}};

class HitTestLineTest : public ViewTest {
 protected:
  // The stock font fills lf first, and then only the fields that matter here are replaced. A
  // negative lfHeight asks for a character height of 20 rather than a cell height.
  HitTestLineTest() {
    LOGFONT lf;
    GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&lf);
    SetFaceName(lf, "IPAPGothic");
    lf.lfHeight = -20;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    font.CreateFontIndirect(&lf);
    ic.CreateIC("DISPLAY");
    ic.SelectObject(&font);
  }
  int Width(int from, int to) const {
    return to > from ? font.GetTextExtent(kText.data() + from, to - from) : 0;
  }
  LineHit Hit(int x, BOOL* inside = nullptr) const {
    LineHit hit;
    const BOOL result = CTextView::HitTestLine(ic, kText.c_str(), kMap.data(), x, hit);
    if (inside) *inside = result;
    return hit;
  }

  CFont font;
  // Declared after the font, so it is destroyed while the font selected into it still exists.
  CDC ic;
};

TEST_F(HitTestLineTest, EveryPixelOfACharacterFindsThatCharacter) {
  ASSERT_EQ(kMap.size(), kText.size() + 1);
  // With equal widths, code that divided by a fixed cell width would pass too.
  ASSERT_NE(Width(0, 1), Width(1, 2));  // the font is proportional
  for (const Char& c : kChars) {
    const int left = Width(0, c.start);
    const int width = Width(c.start, c.start + c.length);
    ASSERT_GT(width, 0);
    for (int x = left; x < left + width; ++x) {
      BOOL inside = FALSE;
      const LineHit hit = Hit(x, &inside);
      EXPECT_TRUE(inside) << "x " << x;
      EXPECT_EQ(hit.start, c.start) << "x " << x;
      EXPECT_EQ(hit.length, c.length) << "x " << x;
      EXPECT_EQ(hit.left, left) << "x " << x;
      EXPECT_EQ(hit.width, width) << "x " << x;
      // Rounded to the nearest whole number: 2 pixels into a width of 3 give 66.7 + 0.5, cut to
      // 67.
      EXPECT_EQ(hit.percent, static_cast<int>((x - left) * 100.0 / width + 0.5)) << "x " << x;
    }
  }
}

TEST_F(HitTestLineTest, APixelLeftOfTheLineIsItsFirstCharacterButOutside) {
  BOOL inside = TRUE;
  const LineHit hit = Hit(-7, &inside);
  EXPECT_FALSE(inside);
  EXPECT_EQ(hit.start, 0);
  EXPECT_EQ(hit.left, 0);
  EXPECT_EQ(hit.percent, 0);
}

TEST_F(HitTestLineTest, PixelsBeyondTheTextAreTheEmptyCharacterAfterIt) {
  const int whole = Width(0, static_cast<int>(kText.size()));
  // The pixel at whole is already outside, because a character covers left up to but not including
  // left + width.
  for (int x : {whole, whole + 1, whole + 500}) {
    BOOL inside = TRUE;
    const LineHit hit = Hit(x, &inside);
    EXPECT_FALSE(inside);
    EXPECT_EQ(hit.start, static_cast<int>(kText.size()));
    EXPECT_EQ(hit.length, 0);
    EXPECT_EQ(hit.left, whole);
    EXPECT_EQ(hit.width, 0);
  }
}

TEST_F(HitTestLineTest, AnEmptyLineHasOnlyTheEndPoint) {
  LineHit hit;
  const uint8_t map[] = {0};
  EXPECT_FALSE(CTextView::HitTestLine(ic, "", map, 3, hit));
  EXPECT_EQ(hit.start, 0);
  EXPECT_EQ(hit.length, 0);
}

// Client points against the text area of a 300 x 200 client.
struct PointCase {
  const char* name;
  int x, y;
  unsigned flags;
  int xOffset;  // INT32_MIN: x - margin
  int row;      // INT32_MIN: y / line height; -2: bottom / line height
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class HitTestPointTest : public ViewTest, public testing::WithParamInterface<PointCase> {};

// Some rows and offsets depend on the font and the margin, so the table marks them for computing
// in the test. -1 cannot serve as a mark, being the real result above or left of the text.
constexpr int kAsIs = INT32_MIN;
constexpr int kBottomRow = -2;

TEST_P(HitTestPointTest, ClassifiesThePoint) {
  const PointCase& c = GetParam();
  auto view = MakeView(doc, 300, 200);
  const CRect client(0, 0, 300, 200);
  const int line = view->GetLineHeight();
  const PointHit hit = view->HitTestPoint(CPoint(c.x, c.y), client);
  EXPECT_EQ(hit.flags, c.flags);
  EXPECT_EQ(hit.xOffset, c.xOffset == kAsIs ? c.x - kMargin : c.xOffset);
  // With a line height of 16, y 30 gives row 1 and the bottom edge gives 200 / 16 = 12, the first
  // row not fully visible.
  const int row = c.row == kAsIs ? c.y / line : c.row == kBottomRow ? client.bottom / line : c.row;
  EXPECT_EQ(hit.row, row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestPointTest,
    testing::Values(PointCase{"InTheText", 50, 30, 0, kAsIs, kAsIs},
                    PointCase{"FirstTextPixelCountsAsMargin", kMargin, 30, HitLeft, -1, kAsIs},
                    PointCase{"InTheMargin", 3, 30, HitLeft, -1, kAsIs},
                    PointCase{"LastPixelColumnCountsAsRight", 299, 30, HitRight, 290, kAsIs},
                    PointCase{"RightOfTheWindow", 350, 30, HitRight, 290, kAsIs},
                    PointCase{"TopPixelRowCountsAsAbove", 50, 0, HitAbove, kAsIs, -1},
                    PointCase{"AboveTheWindow", 50, -50, HitAbove, kAsIs, -1},
                    PointCase{"BottomPixelRowCountsAsBelow", 50, 199, HitBelow, kAsIs, kBottomRow},
                    PointCase{"BelowTheWindow", 50, 260, HitBelow, kAsIs, kBottomRow},
                    PointCase{"AboveAndLeft", -4, -100, HitAbove | HitLeft, -1, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(ViewTest, ThePartlyVisibleLastRowCountsAsBelow) {
  auto probe = MakeView(doc, 300, 200);
  const int line = probe->GetLineHeight();
  // Three and a half lines: at a line height of 16 the client is 56 high, y 49 lies in the cut row
  // 3 and y 47 is the last pixel of row 2.
  const CRect client(0, 0, 300, 3 * line + line / 2);
  const PointHit partRow = probe->HitTestPoint(CPoint(50, 3 * line + 1), client);
  EXPECT_EQ(partRow.flags, unsigned{HitBelow});
  EXPECT_EQ(partRow.row, 3);
  const PointHit lastFullRow = probe->HitTestPoint(CPoint(50, 3 * line - 1), client);
  EXPECT_EQ(lastFullRow.flags, 0u);
  EXPECT_EQ(lastFullRow.row, 2);
}

TEST_F(ViewTest, ContextHelpTellsTheMarginFromTheText) {
  auto view = MakeView(doc, 300, 200);
  EXPECT_EQ(view->OnHelpHitTest(CPoint(0, 5)), 1);
  EXPECT_EQ(view->OnHelpHitTest(CPoint(kMargin - 1, 5)), 1);
  // Here the pixel at kMargin is already text, while HitTestPoint still reports HitLeft for it.
  EXPECT_EQ(view->OnHelpHitTest(CPoint(kMargin, 5)), 0);
}

}  // namespace
