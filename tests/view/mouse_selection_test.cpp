// Selecting with the left button on a real view: character drags at
// double-byte characters, tabs, wrapped lines, line ends and the end of the
// text; line drags in the margin; Ctrl in the margin; Shift to extend; the
// capture and the two cursors.

#include <ostream>
#include <vector>

#include "tests/view/mouse_fixture.h"

namespace {

// One press with moves while the button is held, released at the last place.
struct Gesture {
  // With no moves the button is released at this same place, which makes the gesture a plain
  // click.
  Spot press;
  std::vector<Spot> moves;
  // Passed to the press only; the moves and the release are sent without them.
  Qt::KeyboardModifiers keys = {};
};

// One run of DragTest. The gestures are played in order on one view, so a later one meets the
// selection that the earlier one left, as the Shift cases need.
struct DragCase {
  const char* name;
  const char* text;
  std::vector<Gesture> gestures;
  // Where the selection started and where the pointer took it, as display column and row. The end
  // may lie before the anchor.
  DisplayPos anchor, end;
  // The same selection as text offsets in ascending order, whichever way the drag went. With lines
  // of seven bytes, a drag from {4, 1} back to {1, 0} gives 1 to 7 + 4 = 11.
  TextPos from, to;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public MouseTest, public testing::WithParamInterface<DragCase> {};

// Checks the selection in both forms, since two different display positions can be one text
// offset, as inside a tab.
TEST_P(DragTest, SelectsWhatThePointerCrossed) {
  const DragCase& c = GetParam();
  auto view = Show(c.text);
  for (const Gesture& g : c.gestures) {
    QPoint at = PixelOf(*view, g.press);
    Press(*view, at, g.keys);
    // The assignment keeps the last place, so that the release below happens where the pointer
    // stopped and adds no movement of its own.
    for (const Spot& s : g.moves) Move(*view, at = PixelOf(*view, s));
    Release(*view, at);
  }
  EXPECT_EQ(view->GetAnchor(), c.anchor);
  EXPECT_EQ(view->GetEnd(), c.end);
  EXPECT_EQ(From(*view), c.from);
  EXPECT_EQ(To(*view), c.to);
  EXPECT_EQ(view->HasSelection(), c.from != c.to);
  // No gesture here may scroll the view, not even a drag that ends below the text or far to the
  // right of a line.
  EXPECT_EQ(view->GetScrollPosition(), (GridPoint{0, 0}));
}

// Each line has seven bytes with its LF, so line n starts at offset 7 * n and the text ends at 70,
// on the empty row 10.
const char kTenLines[] =
    "line 0\nline 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\n";
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Characters, DragTest,
    testing::Values(
        DragCase{"DoubleByteLeftHalvesGoBefore", "\x82\xA0\x82\xA2\n",
                 {{{0.9, 0}, {{2.6, 0}}}}, {0, 0}, {2, 0}, 0, 2},
        DragCase{"DoubleByteRightHalvesGoAfter", "\x82\xA0\x82\xA2\n",
                 {{{1.4, 0}, {{3.5, 0}}}}, {2, 0}, {4, 0}, 2, 4},
        DragCase{"ATabSnapsToItsStartOrItsEnd", "a\tb\n",
                 {{{3.0, 0}, {{6.0, 0}}}}, {1, 0}, {8, 0}, 1, 2},
        DragCase{"RightOfALineIsAfterItsLineEnd", "ab\ncd\n",
                 {{{0.2, 0}, {{15, 0}}}}, {0, 0}, {3, 0}, 0, 3},
        DragCase{"BelowTheLastLineIsTheEndOfTheText", "ab\ncd\n",
                 {{{1.2, 0}, {{2, 5}}}}, {1, 0}, {0, 2}, 1, 6},
        DragCase{"AcrossAWrappedLine", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
                 {{{18.2, 0}, {{3.2, 1}}}}, {18, 0}, {3, 1}, 18, 23},
        DragCase{"BackwardsTheEndLiesBeforeTheAnchor", "abcdef\nghijkl\n",
                 {{{4.2, 1}, {{1.2, 0}}}}, {4, 1}, {1, 0}, 1, 11},
        DragCase{"TheFirstTextPixelIsColumnZero", "abcdef\n",
                 {{{0, 0}, {{2.2, 0}}}}, {0, 0}, {2, 0}, 0, 2},
        DragCase{"TheLastCharacterAndTheLineEnd", "abc\n",
                 {{{2.6, 0}, {{3.7, 0}}}}, {3, 0}, {4, 0}, 3, 4},
        DragCase{"AnEmptyDocumentSelectsNothing", "",
                 {{{3, 1}, {{5, 2}}}}, {0, 0}, {0, 0}, 0, 0},
        DragCase{"ANewPressClearsTheOldSelection", "abcdef\nghijkl\nmnopqr\n",
                 {{{1.2, 0}, {{3.2, 1}}}, {{2.2, 2}, {}}}, {2, 2}, {2, 2}, 16, 16},
        DragCase{"CtrlInTheTextIsAPlainDrag", "abcdef\nghijkl\n",
                 {{{2.2, 1}, {{4.2, 1}}, kCtrl}}, {2, 1}, {4, 1}, 9, 11}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Lines, DragTest,
    testing::Values(
        DragCase{"APressSelectsTheWholeLine", kTenLines,
                 {{{kMarginColumn, 1}, {}}}, {0, 1}, {kPageEnd, 1}, 7, 14},
        DragCase{"UpwardsDownToTheAnchorLine", kTenLines,
                 {{{kMarginColumn, 5}, {{kMarginColumn, 2}}}}, {kPageEnd, 5}, {0, 2}, 14, 42},
        DragCase{"TurningBackKeepsTheAnchorLine", kTenLines,
                 {{{kMarginColumn, 5}, {{kMarginColumn, 2}, {kMarginColumn, 7}}}},
                 {0, 5}, {kPageEnd, 7}, 35, 56},
        DragCase{"IntoTheTextStillWholeLines", kTenLines,
                 {{{kMarginColumn, 1}, {{3.2, 2}}}}, {0, 1}, {kPageEnd, 2}, 7, 21},
        DragCase{"BelowTheTextUpToItsEnd", kTenLines,
                 {{{kMarginColumn, 8}, {{kMarginColumn, 12}}}}, {0, 8}, {kPageEnd, 10}, 56, 70}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Modifiers, DragTest,
    testing::Values(
        DragCase{"CtrlInTheMarginSelectsEverythingAndMovingChangesNothing", kTenLines,
                 {{{kMarginColumn, 2}, {{3.2, 1}, {1.2, 4}}, kCtrl}}, {0, 0}, {0, 10}, 0, 70},
        DragCase{"ShiftExtendsFromTheAnchor", "abcdef\nghijkl\n",
                 {{{2.2, 0}, {{3.2, 0}}}, {{4.2, 1}, {}, kShift}}, {2, 0}, {4, 1}, 2, 11},
        DragCase{"ShiftWithoutASelectionStartsAnew", "abcdef\nghijkl\n",
                 {{{2.2, 0}, {}}, {{4.2, 1}, {}, kShift}}, {4, 1}, {4, 1}, 11, 11},
        DragCase{"ShiftInTheMarginExtendsByWholeLines", kTenLines,
                 {{{2.2, 1}, {{4.2, 1}}}, {{kMarginColumn, 3}, {}, kShift}},
                 {0, 1}, {kPageEnd, 3}, 7, 28},
        DragCase{"ShiftInTheMarginAboveTheAnchor", kTenLines,
                 {{{2.2, 3}, {{4.2, 3}}}, {{kMarginColumn, 1}, {}, kShift}},
                 {kPageEnd, 3}, {0, 1}, 7, 28},
        DragCase{"ShiftDragMovesTheEndOnly", "abcdef\nghijkl\n",
                 {{{2.2, 1}, {{4.2, 1}}}, {{1.2, 0}, {{5.2, 0}}, kShift}}, {2, 1}, {5, 0}, 5, 9}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(MouseTest, SelectingEverythingDoesNotScroll) {
  auto view = Show(NumberedLines(100));
  // Away from the top, so that a jump to the new anchor or end would show in the scroll position.
  view->ScrollToPosition({0, 20});
  Drag(*view, MarginPixel(*view, 3), MarginPixel(*view, 4), kCtrl);
  EXPECT_EQ(view->GetScrollPosition(), (GridPoint{0, 20}));
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{0, 0}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{0, 100}));
}

TEST_F(MouseTest, TheButtonHoldsTheMouseUntilReleased) {
  auto view = Show(kTenLines);
  Press(*view, PixelOf(*view, {2.2, 1}));
  EXPECT_TRUE(view->IsTracking());
  Release(*view, PixelOf(*view, {2.2, 1}));
  EXPECT_FALSE(view->IsTracking());
  // Without the button a move selects nothing.
  Move(*view, PixelOf(*view, {5.2, 3}));
  // The end is still where the press at 2.2 put it.
  EXPECT_EQ(view->GetEnd(), (DisplayPos{2, 1}));
}

TEST_F(MouseTest, ThePointerShowsTheMarginOrTheText) {
  auto view = Show(kTenLines);
  const HCURSOR ibeam = LoadStandardCursor(IDC_IBEAM);
  const HCURSOR margin = LoadCursorResource(IDC_MARGIN);
  // With a null handle the comparison below could succeed while no cursor is shown at all.
  ASSERT_NE(margin, nullptr);
  Move(*view, PixelOf(*view, {3, 1}));
  EXPECT_EQ(GetCursor(), ibeam);
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::IBeamCursor);
  Move(*view, MarginPixel(*view, 1));
  EXPECT_EQ(GetCursor(), margin);
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
  // The margin ends at pixel TextMargin - 1; TextMargin itself is already text.
  Move(*view, QPoint(CTextView::TextMargin, 5));
  EXPECT_EQ(GetCursor(), ibeam);
  // A drag keeps the shape it started with wherever the pointer goes.
  Press(*view, PixelOf(*view, {3, 1}));
  Move(*view, MarginPixel(*view, 2));
  EXPECT_EQ(GetCursor(), ibeam);
  Release(*view, MarginPixel(*view, 2));
}

// Two points inside one expanded tab are one text offset: nothing selected.
TEST_F(MouseTest, PointsOfOneTabSelectNothing) {
  auto view = Show("a\tb\n");
  // The tab covers columns 1 to 7, so 2 and 5 are different positions inside the same character.
  view->SetSelection({2, 0}, {5, 0});
  EXPECT_FALSE(view->HasSelection());
  EXPECT_EQ(From(*view), To(*view));
  // So Shift starts anew.
  Press(*view, PixelOf(*view, {8.2, 0}), kShift);
  // Had Shift extended the selection, the anchor would still be inside the tab.
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{8, 0}));
  Release(*view, PixelOf(*view, {8.2, 0}));
}

// Hit testing with the real widths of a proportional font.
TEST_F(MouseTest, AProportionalFontIsHitWhereItsCharactersAre) {
  auto view = Show("iiiiWWWW\n");
  LOGFONT lf;
  // Fills the whole structure, so that the fields not set below hold valid values.
  GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&lf);
  SetFaceName(lf, "IPAPGothic");
  // A negative height asks for the height of the characters rather than that of the cell.
  lf.lfHeight = -20;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  view->SetTextFont(lf);
  const CFont& font = view->GetTextFont();
  const int narrow = font.GetTextExtent("i", 1);
  const int wide = font.GetTextExtent("W", 1);
  // With equal widths the test could not tell real widths from a fixed grid.
  ASSERT_LT(narrow, wide);
  const int y = view->GetLineHeight() / 2;
  const int firstW = CTextView::TextMargin + font.GetTextExtent("iiii", 4);
  // Just right of the middle of the second W, then just left of the middle
  // of the third i.
  Press(*view, QPoint(firstW + wide + wide / 2 + 1, y));
  Move(*view, QPoint(CTextView::TextMargin + 2 * narrow + narrow / 2 - 1, y));
  Release(*view, QPoint(CTextView::TextMargin + 2 * narrow + narrow / 2 - 1, y));
  // The press lies one pixel into the right half of character 5 and snaps after it, to 6. The move
  // ends in the left half of character 2 and snaps before it, to 2.
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{6, 0}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{2, 0}));
}

}  // namespace
