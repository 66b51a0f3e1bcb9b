// Painting drawn by the view's renderer into an image: the page in the
// window colour, the area outside it in the workspace colour or not, the
// margin, the selection, the partly visible last row, nothing below the text.
// Read back from the window: scrolled pixels that match a fresh paint.

#include <QScrollBar>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/view/view_fixture.h"

namespace {

// Checks what a view paints by counting and comparing pixels. The colour tests load a text, let
// the renderer draw the page into an image and compare areas of it with the system colours. These
// areas are worked out from the view's own cell size, extent and scroll position, so no font size
// is assumed. The scrolling tests read the window itself or count the lines fetched for a repaint.
// Settings are put in place before the text is loaded and the view is made.
constexpr int kMargin = CTextView::TextMargin;

// Where the parts of the client area lie, from the view's own cell.
struct Geometry {
  // All in pixels: the width and height of one character cell, then the size of the client area.
  int cell, line, right, bottom;
  int pageRight;   // x after the page's last column
  int textBottom;  // y after the last line
  // Columns count from the first visible one, not from the start of the line, and toColumn itself
  // is left out. After scrolling right by 3, Cells(0, 0, 5) covers columns 3 to 7 of the text.
  QRect Cells(int row, int fromColumn, int toColumn) const {
    return QRect(kMargin + fromColumn * cell, row * line, (toColumn - fromColumn) * cell, line);
  }
};

// Both edges are clipped to the client area, so a page wider than the window leaves nothing to its
// right and a longer text nothing below it. extent.x is one more than the columns of the page,
// hence the - 1: with 20 columns of 8 pixels and no scrolling the page ends at kMargin + 160.
Geometry GeometryOf(const TestView& view) {
  CRect client;
  view.GetClientRect(&client);
  const GridPoint extent = view.GetTextExtent();
  const GridPoint scroll = view.GetScrollPosition();
  const int cell = view.GetCharWidth();
  const int line = view.GetLineHeight();
  return {cell,
          line,
          client.right,
          client.bottom,
          std::min(client.right, kMargin + (extent.x - 1 - scroll.x) * cell),
          std::min(client.bottom, (extent.y - scroll.y) * line)};
}

// Clipping to the image keeps pixel() within its bounds. The bottom() and right() of a QRect are
// the last row and column inside it, hence the <=. An area off the image counts 0.
int CountOf(const QImage& image, const QRect& area, QRgb colour) {
  int n = 0;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) n += image.pixel(x, y) == colour;
  }
  return n;
}

// Clipped like CountOf, so equal results mean that every pixel of the area has the colour. Two
// empty results are equal as well.
int AreaOf(const QImage& image, const QRect& area) {
  const QRect inside = area & image.rect();
  return inside.width() * inside.height();
}

// The most frequent colour: the background of a cell, whatever its glyph.
QRgb DominantOf(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  }
  // Returned as it is when the area lies outside the image.
  QRgb best = 0;
  int most = -1;
  for (const auto& [colour, n] : counts) {
    // Only a larger count replaces the best one, and the map is ordered by colour, so a tie goes
    // to the smallest value and the result is repeatable.
    if (n > most) {
      best = colour;
      most = n;
    }
  }
  return best;
}

// A short, narrow page in a larger window.
class PaintTest : public ViewTest {
 protected:
  // The narrow page leaves room to its right in the default window. The setting is changed first,
  // then loaded into the document.
  PaintTest() {
    host.settings.WrapColumns.value = 20;
    doc.LoadLayoutSettings();
  }
  // The switch stays in host.settings, where Drawn reads it again to choose its brush, so a test
  // must not change it between the two calls.
  std::unique_ptr<TestView> Show(const std::string& text, bool paintBkgnd, int width = 400,
                                 int height = 300) {
    host.settings.PaintBkgnd.value = paintBkgnd ? 1 : 0;
    Load(doc, text);
    return MakeView(doc, width, height);
  }
  // The view's page drawn by its renderer into an image, outside the page in
  // the colour the view erases with.
  QImage Drawn(TestView& view) const {
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    // Pixels that the renderer leaves out keep this colour and are then missing from the counts.
    image.fill(kUnpainted);
    const bool workspace = host.settings.PaintBkgnd.value != 0;
    const CBrush outside(GetSysColor(workspace ? COLOR_APPWORKSPACE : COLOR_WINDOW));
    // Not an ASSERT, because a fatal assertion returns without a value and cannot stand in a
    // function that returns an image.
    EXPECT_TRUE(view.MakeRenderer().Paint(&image, outside));
    return image;
  }
};

// The region is a function because its pixels are known only once a view exists. The colours are
// system colour indices, which SysRgb turns into pixel values at the check.
struct RegionCase {
  const char* name;
  std::function<QRect(const Geometry&)> region;
  int colourWithPaintBkgnd;
  int colourWithout;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class PageRegionTest : public PaintTest,
                       public testing::WithParamInterface<std::tuple<RegionCase, bool>> {};

TEST_P(PageRegionTest, IsFilledWithItsColour) {
  const auto& [c, paintBkgnd] = GetParam();
  // With their LF the lines take 5, 3 and 2 cells, so on row 1 the page is blank from column 3 on.
  auto view = Show("MMMM\nMM\nM\n", paintBkgnd);
  const QImage image = Drawn(*view);
  const Geometry g = GeometryOf(*view);
  const QRect area = c.region(g);
  // An empty area would pass the comparison below as 0 == 0.
  ASSERT_GT(AreaOf(image, area), 0);
  const QRgb expected = SysRgb(paintBkgnd ? c.colourWithPaintBkgnd : c.colourWithout);
  EXPECT_EQ(CountOf(image, area, expected), AreaOf(image, area));
}

// Five regions with the setting on and off make ten tests. The margin belongs to the page beside
// the text but to the outside below it, so its lower part changes colour with the setting and its
// upper part does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageRegionTest,
    testing::Combine(
        testing::Values(
            RegionCase{"PageRightOfTheText", [](const Geometry& g) { return g.Cells(1, 3, 20); },
                       COLOR_WINDOW, COLOR_WINDOW},
            RegionCase{"RightOfThePage",
                       [](const Geometry& g) {
                         return QRect(g.pageRight, 0, g.right - g.pageRight, g.bottom);
                       },
                       COLOR_APPWORKSPACE, COLOR_WINDOW},
            RegionCase{"BelowTheText",
                       [](const Geometry& g) {
                         return QRect(kMargin, g.textBottom, g.pageRight - kMargin,
                                      g.bottom - g.textBottom);
                       },
                       COLOR_APPWORKSPACE, COLOR_WINDOW},
            RegionCase{"MarginBesideTheText",
                       [](const Geometry& g) { return QRect(0, 0, kMargin, g.textBottom); },
                       COLOR_WINDOW, COLOR_WINDOW},
            RegionCase{"MarginBelowTheText",
                       [](const Geometry& g) {
                         return QRect(0, g.textBottom, kMargin, g.bottom - g.textBottom);
                       },
                       COLOR_APPWORKSPACE, COLOR_WINDOW}),
        testing::Bool()),
    [](const auto& info) {
      // The suffix keeps the names apart, since each region occurs twice and googletest wants
      // every name to be unique.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "WithPaintBkgnd" : "WithoutPaintBkgnd");
    });

TEST_F(PaintTest, TheTextIsDrawnInTheWindowColours) {
  auto view = Show("MMMM\n", true);
  const QImage image = Drawn(*view);
  const QRect cells = GeometryOf(*view).Cells(0, 0, 4);
  EXPECT_EQ(DominantOf(image, cells), SysRgb(COLOR_WINDOW));
  EXPECT_GT(CountOf(image, cells, SysRgb(COLOR_WINDOWTEXT)), 0);
}

// Per cell of a row: 'h' highlighted, '.' in the window colour.
struct SelectionCase {
  const char* name;
  const char* text;
  DisplayPos anchor, end;
  // One string of 20 characters for each row, as wide as the page. Rows that are not listed are
  // not checked.
  std::vector<const char*> rows;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class SelectionPaintTest : public PaintTest, public testing::WithParamInterface<SelectionCase> {};

// Turns the background of each cell into a letter and compares whole rows, so a failure shows at
// once which cells are wrong.
TEST_P(SelectionPaintTest, HighlightsTheSelectedTextOnly) {
  const SelectionCase& c = GetParam();
  auto view = Show(c.text, true);
  view->SetSelection(c.anchor, c.end);
  const QImage image = Drawn(*view);
  const Geometry g = GeometryOf(*view);
  for (size_t row = 0; row < c.rows.size(); ++row) {
    std::string seen;
    for (int column = 0; column < 20; ++column) {
      const QRgb back = DominantOf(image, g.Cells(static_cast<int>(row), column, column + 1));
      // A '?' stands for any third colour and matches no expected row.
      seen += back == SysRgb(COLOR_HIGHLIGHT) ? 'h' : back == SysRgb(COLOR_WINDOW) ? '.' : '?';
    }
    EXPECT_EQ(seen, c.rows[row]) << "row " << row;
  }
}

// A line end takes one cell. "ab\n\ncd\n" selected from {0, 0} to {0, 2} gives three cells on row
// 0, one on the empty row 1 and none on row 2, where the end is at column 0. An end beyond the
// text highlights no further than the LF: in "ab\n", columns 1 to 21 give only the cells of b and
// the LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionPaintTest,
    testing::Values(
        // The tail of the first line's text (its LF cell included) and the
        // head of the second, not the empty page after the first line.
        SelectionCase{"MiddleToMiddle",
                      "abcdef\nghijkl\n",
                      {3, 0},
                      {2, 1},
                      {"...hhhh.............", "hh.................."}},
        SelectionCase{"EndBeforeAnchor",
                      "abcdef\nghijkl\n",
                      {2, 1},
                      {3, 0},
                      {"...hhhh.............", "hh.................."}},
        SelectionCase{"WholeLinesByTheirTextOnly",
                      "ab\n\ncd\n",
                      {0, 0},
                      {0, 2},
                      {"hhh.................", "h...................", "...................."}},
        SelectionCase{"PastTheLineEnd",
                      "ab\ncd\n",
                      {1, 0},
                      {21, 0},
                      {".hh.................", "...................."}},
        SelectionCase{"DoubleByteCharacters",
                      "\x82\xA0\x82\xA2\x82\xA4\n",
                      {2, 0},
                      {4, 0},
                      {"..hh................"}},
        SelectionCase{"EmptySelection", "abc\n", {2, 0}, {2, 0}, {"...................."}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PaintTest, TheSelectedTextIsInTheHighlightTextColour) {
  auto view = Show("MMMM\n", true);
  view->SetSelection({1, 0}, {2, 0});
  const QImage image = Drawn(*view);
  const Geometry g = GeometryOf(*view);
  EXPECT_GT(CountOf(image, g.Cells(0, 1, 2), SysRgb(COLOR_HIGHLIGHTTEXT)), 0);
  // Column 0 is not selected, so the highlight text colour must stop at the edge of the cell.
  EXPECT_EQ(CountOf(image, g.Cells(0, 0, 1), SysRgb(COLOR_HIGHLIGHTTEXT)), 0);
}

TEST_F(PaintTest, APartlyVisibleLastRowIsPainted) {
  // With the setting on, a row wrongly taken for the outside would come out in the workspace
  // colour and not pass for an empty page.
  host.settings.PaintBkgnd.value = 1;
  std::string text;
  for (int i = 0; i < 10; ++i) text += "MMMM\n";
  Load(doc, text);
  // Serves only to learn the line height, as the window under test has to be two and a half lines
  // high.
  auto probe = MakeView(doc, 400, 300);
  const int line = probe->GetLineHeight();
  auto view = MakeView(doc, 400, 2 * line + line / 2);
  const QImage image = Drawn(*view);
  const Geometry g = GeometryOf(*view);
  // Makes sure the client area has the height asked for, so that row 2 really is cut in half.
  ASSERT_EQ(g.bottom, 2 * line + line / 2);
  const QRect partRow(kMargin, 2 * line, g.pageRight - kMargin, g.bottom - 2 * line);
  EXPECT_EQ(CountOf(image, partRow, SysRgb(COLOR_APPWORKSPACE)), 0);
  EXPECT_GT(CountOf(image, partRow, SysRgb(COLOR_WINDOWTEXT)), 0);  // the upper half of line 2
  EXPECT_EQ(DominantOf(image, partRow), SysRgb(COLOR_WINDOW));
}

TEST_F(PaintTest, NothingIsDrawnBelowTheText) {
  // With the setting off the whole area below is in the window colour, and a single pixel of a
  // glyph there would lower the count.
  auto view = Show("MMMM\nMMMM\n", false);
  const QImage image = Drawn(*view);
  const Geometry g = GeometryOf(*view);
  const QRect below(0, g.textBottom, g.right, g.bottom - g.textBottom);
  EXPECT_EQ(CountOf(image, below, SysRgb(COLOR_WINDOW)), AreaOf(image, below));
}

TEST_F(PaintTest, ADocumentWithoutLinesIsOnlyTheErasedBackground) {
  auto view = Show("", true);
  const QImage image = Drawn(*view);
  const Geometry g = GeometryOf(*view);
  // Starts at x = 0, so the margin too must be left to the outside.
  const QRect page(0, 0, g.pageRight, g.bottom);
  EXPECT_EQ(CountOf(image, page, SysRgb(COLOR_APPWORKSPACE)), AreaOf(image, page));
}

TEST_F(PaintTest, ScrolledRightTheFirstColumnsHideAndTheMarginStaysEmpty) {
  // A page of 80 columns is wider than the window of 200 pixels, which gives the horizontal bar
  // something to scroll.
  host.settings.WrapColumns.value = 80;
  doc.LoadLayoutSettings();
  auto view = Show("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", true, 200, 100);
  ASSERT_TRUE(view->IsBarEnabled(SB_HORZ));
  const QImage before = Screen(*view);
  for (int i = 0; i < 3; ++i) view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  ASSERT_EQ(view->GetScrollPosition().x, 3);
  const QImage after = Screen(*view);
  const Geometry g = GeometryOf(*view);
  const QRect margin(0, 0, kMargin, g.textBottom);
  // The columns scrolled off to the left must not show through in the margin.
  EXPECT_EQ(CountOf(after, margin, SysRgb(COLOR_WINDOW)), AreaOf(after, margin));
  // Column 3 now starts right after the margin.
  EXPECT_EQ(after.copy(g.Cells(0, 0, 5)), before.copy(g.Cells(0, 3, 8)));
}

TEST_F(PaintTest, APaintFetchesTheVisibleLinesAndAStepOnlyTheUncoveredRows) {
  Load(doc, NumberedLines(1000));
  auto view = MakeView(doc, 300, 200);
  CRect client;
  view->GetClientRect(&client);
  const int line = view->GetLineHeight();
  // Reset once the view exists, so that only the repaint asked for below is counted.
  view->lineFetches = 0;
  view->Invalidate(TRUE);
  Flush(*view);
  // Rounded up, because a partly visible row is fetched too: a height of 200 with lines of 16
  // gives (200 + 15) / 16 = 13.
  EXPECT_EQ(view->lineFetches, (client.Height() + line - 1) / line);
  view->lineFetches = 0;
  view->OnVScroll(SB_LINEDOWN, 0, nullptr);
  // There is no Flush before this check: the step has to repaint before OnVScroll returns.
  EXPECT_GE(view->lineFetches, 1);
  EXPECT_LE(view->lineFetches, 2);  // the uncovered band may touch two rows
  view->lineFetches = 0;
  view->OnVScroll(SB_LINEUP, 0, nullptr);
  // Scrolling up uncovers a band at the top, which lines up with row 0, so it is exactly one row.
  EXPECT_EQ(view->lineFetches, 1);
}

// Scrolling moves pixels and repaints only the uncovered bands; the result
// must be what a full repaint gives, for small steps and for jumps.
TEST_F(PaintTest, ScrolledPixelsMatchAFreshPaint) {
  host.settings.WrapColumns.value = 60;
  doc.LoadLayoutSettings();
  std::string text;
  for (int i = 0; i < 300; ++i) {
    // The run of x grows from 0 to 49 and starts again, so neighbouring lines differ and a row
    // moved to the wrong place is noticed. The longest lines exceed the 60 columns.
    text += std::to_string(i) + "\t\x82\xA0\x82\xA2 line " + std::string(i % 50, 'x') + "\n";
  }
  auto view = Show(text, true, 300, 200);
  // Covers rows 2 to 12, so that highlighted pixels are moved as well.
  view->SetSelection({4, 2}, {7, 12});
  // Each step starts from the position the one before it left, so reordering them changes what is
  // tested.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"line down", [&] { view->OnVScroll(SB_LINEDOWN, 0, nullptr); }},
      {"line down again", [&] { view->OnVScroll(SB_LINEDOWN, 0, nullptr); }},
      {"page down", [&] { view->OnVScroll(SB_PAGEDOWN, 0, nullptr); }},
      {"line up", [&] { view->OnVScroll(SB_LINEUP, 0, nullptr); }},
      {"column right", [&] { view->OnHScroll(SB_LINERIGHT, 0, nullptr); }},
      {"jump right", [&] { view->ScrollHorizontally(TRUE, UnitJump); }},
      {"page left", [&] { view->OnHScroll(SB_PAGELEFT, 0, nullptr); }},
      {"thumb", [&] { view->OnVScroll(SB_THUMBTRACK, 12000, nullptr); }},
      {"end of text", [&] { view->ScrollVertically(TRUE, UnitEnd); }},
      {"last column", [&] { view->ScrollHorizontally(TRUE, UnitEnd); }},
      {"top", [&] { view->ScrollVertically(FALSE, UnitEnd); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_EQ(Screen(*view), FreshPaint(*view)) << "after " << name;
  }
}

}  // namespace
