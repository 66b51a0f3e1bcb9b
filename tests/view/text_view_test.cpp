// Geometry and scrolling of the text view on real widgets: the character
// cell from the font, the bars, the 16-bit thumbs over millions of lines,
// line and page steps, clamping, and the font taken from the settings.

#include <QScrollBar>
#include <functional>
#include <ostream>
#include <string>

#include "platform/ui/font.h"
#include "tests/view/view_fixture.h"

namespace {

constexpr int kTenMillion = 10'000'000;

// What the user does to the vertical bar of the view.
void DragThumb(QScrollBar* bar, int thumb) {
  // While the slider is held down, Qt reports a new position as a drag; letting go afterwards
  // reports the end of it. Without this line the view would not see the tracking step.
  bar->setSliderDown(true);
  bar->setSliderPosition(thumb);  // SB_THUMBTRACK
  bar->setSliderDown(false);      // SB_THUMBPOSITION
}

// One document of ten million empty lines for every test that scrolls it.
class LongDocumentTest : public ViewTest {
 protected:
  // The host comes first because the document is constructed with a reference to it and must be
  // destroyed before it.
  struct LongDocument {
    HeadlessDocumentHost host;
    CNomikaDoc doc{host};
  };
  // Runs once for the suite, so that laying out ten million lines is not repeated for each case.
  // The tests share the document and must leave it unchanged; each makes its own view.
  static void SetUpTestSuite() {
    // No fixture object exists yet at this point, so the application has to be created here before
    // the document.
    TestApplication();
    s_long = new LongDocument;
    Load(s_long->doc, std::string(kTenMillion, '\n'));
  }
  static void TearDownTestSuite() {
    delete s_long;
    // The pointer is cleared so that a later suite derived from this class starts from null again.
    s_long = nullptr;
  }
  static LongDocument* s_long;
};
LongDocumentTest::LongDocument* LongDocumentTest::s_long = nullptr;

struct LongScrollCase {
  const char* name;
  int startLine;
  // Takes the view rather than a message code, so a case can act through the Qt bar, a scroll
  // handler or a direct call.
  std::function<void(TestView&)> action;
  // The top line expected, from the number of full rows the window shows.
  std::function<int(int rows)> topLine;
};
void PrintTo(const LongScrollCase& c, std::ostream* os) { *os << c.name; }

class LongScrollTest : public LongDocumentTest,
                       public testing::WithParamInterface<LongScrollCase> {};

TEST_P(LongScrollTest, ReachesTheExactLine) {
  const LongScrollCase& c = GetParam();
  // Uses the shared document, not the empty `doc` that the base fixture also holds.
  auto view = MakeView(s_long->doc, 300, 200);
  ASSERT_EQ(view->GetTextExtent().y, kTenMillion);
  ASSERT_TRUE(view->IsBarEnabled(SB_VERT));
  view->ScrollToPosition({0, c.startLine});
  CRect client;
  view->GetClientRect(&client);
  // The division drops a row that is only partly visible. The client height is measured because a
  // horizontal bar and the font both change it.
  const int rows = client.Height() / view->GetLineHeight();
  c.action(*view);
  const int top = c.topLine(rows);
  EXPECT_EQ(view->GetScrollPosition().y, top);
  // The thumb always shows where the top line is.
  EXPECT_EQ(view->verticalScrollBar()->value(), ThumbOfCoordinate(top, kTenMillion));
}

// The top may go as far as the line count itself, one past the last line. A thumb position is
// scaled to it and rounded: with a bar maximum of 32767, 16384 * 10,000,000 / 32767 is 5000152.6,
// giving 5000153. End stops earlier, where the last line fills the bottom row, but does not pull
// back a view that is already further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongScrollTest,
    testing::Values(
        LongScrollCase{"ThumbAtTheEndReachesTheLineCount", 0,
                       [](TestView& v) { DragThumb(v.verticalScrollBar(), ScrollBarMax); },
                       [](int) { return kTenMillion; }},
        LongScrollCase{"ThumbInTheMiddle", 0,
                       [](TestView& v) { DragThumb(v.verticalScrollBar(), 16384); },
                       [](int) { return 5000153; }},
        LongScrollCase{"ThumbBackToTheTop", 7'000'000,
                       [](TestView& v) { DragThumb(v.verticalScrollBar(), 0); },
                       [](int) { return 0; }},
        LongScrollCase{"LineArrowDown", 1234567,
                       [](TestView& v) {
                         // Goes through Qt's bar as a click on the arrow does, so the link from
                         // the bar to the view's handler is tested too.
                         v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                       },
                       [](int) { return 1234568; }},
        LongScrollCase{"LineDownOntoTheLineCount", kTenMillion - 1,
                       [](TestView& v) { v.OnVScroll(SB_LINEDOWN, 0, nullptr); },
                       [](int) { return kTenMillion; }},
        LongScrollCase{"LineDownPastTheEndStays", kTenMillion,
                       [](TestView& v) { v.OnVScroll(SB_LINEDOWN, 0, nullptr); },
                       [](int) { return kTenMillion; }},
        LongScrollCase{"LineUpAtTheTopStays", 0,
                       [](TestView& v) { v.OnVScroll(SB_LINEUP, 0, nullptr); },
                       [](int) { return 0; }},
        LongScrollCase{"PageAreaDown", 5'000'000,
                       [](TestView& v) {
                         v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                       },
                       [](int rows) { return 5'000'000 + rows - 1; }},
        LongScrollCase{"PageUpNearTheTop", 3,
                       [](TestView& v) { v.OnVScroll(SB_PAGEUP, 0, nullptr); },
                       [](int) { return 0; }},
        LongScrollCase{"EndPutsTheLastLineOnTheBottomRow", 0,
                       [](TestView& v) { v.ScrollVertically(TRUE, UnitEnd); },
                       [](int rows) { return kTenMillion - rows; }},
        LongScrollCase{"EndNeverMovesBack", kTenMillion,
                       [](TestView& v) { v.ScrollVertically(TRUE, UnitEnd); },
                       [](int) { return kTenMillion; }},
        LongScrollCase{"HomeReturnsToTheTop", 9'999'999,
                       [](TestView& v) { v.ScrollVertically(FALSE, UnitEnd); },
                       [](int) { return 0; }},
        LongScrollCase{"ThumbBeyondTheRangeIsClamped", 0,
                       [](TestView& v) { v.OnVScroll(SB_THUMBPOSITION, 0xFFFF, nullptr); },
                       [](int) { return kTenMillion; }},
        LongScrollCase{"EndScrollDoesNothing", 42,
                       [](TestView& v) { v.OnVScroll(SB_ENDSCROLL, 0, nullptr); },
                       [](int) { return 42; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ViewTest, HundredThousandLinesMapOntoTheThumb) {
  Load(doc, std::string(100000, '\n'));
  auto view = MakeView(doc, 300, 200);
  // 8192 * 100000 / 32767 is 25000.76 and rounds up to 25001.
  DragThumb(view->verticalScrollBar(), 8192);
  EXPECT_EQ(view->GetScrollPosition().y, 25001);
  // The way back is 25000 * 32767 / 100000 = 8191.75, again thumb 8192. Neighbouring lines share a
  // thumb position, so the top line must not be worked out again from the bar after such a jump.
  view->ScrollToPosition({0, 25000});
  EXPECT_EQ(view->verticalScrollBar()->value(), 8192);
}

TEST_F(ViewTest, AnEmptyDocumentHasNoBarsAndStaysAtTheTop) {
  auto view = MakeView(doc, 300, 200);
  // The width is that of the page and does not depend on the text: the wrap columns plus one. Only
  // the line count is 0.
  EXPECT_EQ(view->GetTextExtent(), (GridPoint{doc.m_wrapColumns + 1, 0}));
  EXPECT_FALSE(view->IsBarEnabled(SB_VERT));
  // End and line down would both lead past the top if the missing bar did not stop them.
  view->ScrollVertically(TRUE, UnitEnd);
  view->OnVScroll(SB_LINEDOWN, 0, nullptr);
  EXPECT_EQ(view->GetScrollPosition(), (GridPoint{0, 0}));
}

// A page narrower than the window: no horizontal bar, so heights are exact.
class NarrowPageTest : public ViewTest {
 protected:
  NarrowPageTest() {
    host.settings.WrapColumns.value = 20;
    // The document was already built with the default settings, so it has to read the changed ones
    // before a test loads text.
    doc.LoadLayoutSettings();
  }
};

TEST_F(NarrowPageTest, APageStepInOneFullRowMovesNothing) {
  Load(doc, NumberedLines(50));
  // This view serves only to measure the line height, which the size of the second one is made
  // from.
  auto probe = MakeView(doc, 300, 200);
  const int lineHeight = probe->GetLineHeight();
  // One and a half rows contain one full row, so a page step is 1 - 1 = 0 lines.
  auto view = MakeView(doc, 300, lineHeight + lineHeight / 2);
  // A horizontal bar would take its height from the client area and leave less than the one full
  // row intended.
  ASSERT_FALSE(view->IsBarEnabled(SB_HORZ));
  view->ScrollToPosition({0, 10});
  view->ScrollVertically(TRUE, UnitPage);
  EXPECT_EQ(view->GetScrollPosition().y, 10);
  // The single step does not depend on the window height and still moves by one line.
  view->ScrollVertically(TRUE, UnitStep);
  EXPECT_EQ(view->GetScrollPosition().y, 11);
}

TEST_F(NarrowPageTest, GrowingUntilAllLinesFitHidesTheBarAndReturnsToTheTop) {
  Load(doc, NumberedLines(30));
  auto view = MakeView(doc, 300, 200);
  ASSERT_TRUE(view->IsBarEnabled(SB_VERT));
  // Starts away from the top, so that the return to 0 below is caused by the bar going.
  view->ScrollToPosition({0, 7});
  // Room for 31 rows, one more than the 30 lines need.
  view->resize(300, 31 * view->GetLineHeight());
  Flush(*view);
  EXPECT_FALSE(view->IsBarEnabled(SB_VERT));
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(NarrowPageTest, TheMarginCountsAsPartOfTheWidth) {
  Load(doc, NumberedLines(3));
  auto probe = MakeView(doc, 400, 200);
  const int cell = probe->GetCharWidth();
  // 21 cells (the page and one more) fit: no bar, although the margin and
  // the page together are wider than 21 cells.
  auto exact = MakeView(doc, 21 * cell, 200);
  EXPECT_FALSE(exact->IsBarEnabled(SB_HORZ));
  // One pixel less than the 21 cells no longer holds the page, so the bar has to appear.
  auto narrower = MakeView(doc, 21 * cell - 1, 200);
  EXPECT_TRUE(narrower->IsBarEnabled(SB_HORZ));
}

// The default 80-column page in a window of a few dozen columns.
TEST_F(ViewTest, HorizontalStepsThumbAndClamping) {
  Load(doc, NumberedLines(5));
  auto view = MakeView(doc, 300, 200);
  ASSERT_TRUE(view->IsBarEnabled(SB_HORZ));
  CRect client;
  view->GetClientRect(&client);
  // Only full columns count, just as full rows do vertically.
  const int columns = client.Width() / view->GetCharWidth();
  view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  EXPECT_EQ(view->GetScrollPosition().x, 1);
  // A page step is one column less than the window holds: from 1 it goes to 1 + (columns - 1) =
  // columns, and the step back returns to 1.
  view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->GetScrollPosition().x, columns);
  view->OnHScroll(SB_PAGELEFT, 0, nullptr);
  EXPECT_EQ(view->GetScrollPosition().x, 1);
  view->ScrollHorizontally(TRUE, UnitJump);
  EXPECT_EQ(view->GetScrollPosition().x, 1 + ScrollJumpColumns);
  view->ScrollHorizontally(TRUE, UnitEnd);
  // End brings the last of the 81 columns, 80 plus one, to the right edge of the window.
  EXPECT_EQ(view->GetScrollPosition().x, 81 - columns);
  // The thumb reaches further than End: its maximum stands for column 81, the full extent.
  DragThumb(view->horizontalScrollBar(), ScrollBarMax);
  EXPECT_EQ(view->GetScrollPosition().x, 81);
  EXPECT_EQ(view->horizontalScrollBar()->value(), ScrollBarMax);
  view->ScrollHorizontally(FALSE, UnitEnd);
  EXPECT_EQ(view->GetScrollPosition().x, 0);
  // Vertically nothing is to scroll.
  EXPECT_FALSE(view->IsBarEnabled(SB_VERT));
  view->OnVScroll(SB_LINEDOWN, 0, nullptr);
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(ViewTest, OnlyTheActiveViewTakesHorizontalRequests) {
  Load(doc, NumberedLines(5));
  auto view = MakeView(doc, 300, 200);
  // MakeView leaves the view active, so it has to be deactivated first.
  view->OnActivateView(FALSE, nullptr, view.get());
  view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  // A thumb position is tried as well as a step, since both must be ignored and would move the
  // view by different ways.
  view->OnHScroll(SB_THUMBPOSITION, ScrollBarMax, nullptr);
  EXPECT_EQ(view->GetScrollPosition().x, 0);
  view->OnActivateView(TRUE, view.get(), nullptr);
  view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  EXPECT_EQ(view->GetScrollPosition().x, 1);
}

// Two panes sharing one horizontal bar, as a split window has them.
TEST_F(ViewTest, ASharedHorizontalBarFollowsTheActivePane) {
  Load(doc, NumberedLines(5));
  auto upper = MakeView(doc, 300, 200);
  auto lower = MakeView(doc, 300, 200);
  QWidget holder;
  CScrollBar shared(Qt::Horizontal, &holder);
  for (TestView* pane : {upper.get(), lower.get()}) pane->SetScrollBarCtrl(SB_HORZ, &shared);
  // MakeView activated both panes independently. Without this call both would take the horizontal
  // requests below.
  lower->OnActivateView(FALSE, upper.get(), lower.get());
  upper->OnActivateView(TRUE, upper.get(), lower.get());
  ASSERT_TRUE(shared.isEnabled());
  // The shared bar must have taken over the view's range, or the thumb value used below would
  // stand for another column.
  ASSERT_EQ(shared.maximum(), ScrollBarMax);

  // The bar reports to every pane; only the active one moves.
  for (TestView* pane : {upper.get(), lower.get()}) pane->OnHScroll(SB_THUMBTRACK, 2023, &shared);
  // 2023 * 81 / 32767 is 5.0009, so the thumb stands for column 5.
  EXPECT_EQ(upper->GetScrollPosition().x, 5);
  EXPECT_EQ(lower->GetScrollPosition().x, 0);
  // Column 5 leads back to the same thumb, 5 * 32767 / 81 = 2022.7, rounded to 2023, so the bar
  // does not jump under the drag.
  EXPECT_EQ(shared.value(), 2023);

  // The newly active pane puts its own position on the bar.
  upper->OnActivateView(FALSE, lower.get(), upper.get());
  lower->OnActivateView(TRUE, lower.get(), upper.get());
  // The lower pane never left column 0, so the bar goes from 2023 to 0 although nothing was
  // scrolled.
  EXPECT_EQ(shared.value(), 0);
  lower->OnHScroll(SB_LINERIGHT, 0, &shared);
  EXPECT_EQ(lower->GetScrollPosition().x, 1);
  // The inactive pane keeps its own column while the bar now shows the other's.
  EXPECT_EQ(upper->GetScrollPosition().x, 5);
  EXPECT_EQ(shared.value(), ThumbOfCoordinate(1, 81));
}

TEST_F(ViewTest, ANewExtentClearsTheSelectionAndKeepsAValidPosition) {
  host.settings.WrapColumns.value = 20;
  doc.LoadLayoutSettings();
  Load(doc, std::string(290, 'x') + "\n");  // 15 lines of 20 columns
  auto view = MakeView(doc, 300, 100);
  view->ScrollToPosition({0, 9});
  view->SetSelection({2, 3}, {5, 7});
  ASSERT_TRUE(view->HasSelection());
  // Wider lines, fewer of them: the top line stays where it was.
  ASSERT_TRUE(doc.LayoutText(30, 8));
  // The view takes over the new extent only in this update. A null sender means that no view is
  // left out.
  doc.UpdateAllViews(nullptr);
  EXPECT_EQ(view->GetTextExtent(), (GridPoint{31, 10}));
  EXPECT_EQ(view->GetScrollPosition().y, 9);
  // The old selection was given in display positions, which point at other characters after the
  // text is wrapped anew, so both ends go back to the start.
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{0, 0}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{0, 0}));
  // All lines fit now: the bar goes and with it the position.
  ASSERT_TRUE(doc.LayoutText(200, 8));
  doc.UpdateAllViews(nullptr);
  // At 200 columns the text takes only 2 lines, and these fit into the window.
  EXPECT_EQ(view->GetTextExtent(), (GridPoint{201, 2}));
  EXPECT_FALSE(view->IsBarEnabled(SB_VERT));
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(ViewTest, TwoPointsInOneTabSelectNothing) {
  Load(doc, "a\tb\n");
  auto view = MakeView(doc, 300, 100);
  // "a" fills column 0 and the tab the columns from 1 to the next stop. Columns 2 and 5 are both
  // inside that one character, so no character lies between them.
  view->SetSelection({2, 0}, {5, 0});
  EXPECT_FALSE(view->HasSelection());
  // Starting at column 0 takes in the "a", so there is something selected although the end is
  // inside the same tab.
  view->SetSelection({0, 0}, {2, 0});
  EXPECT_TRUE(view->HasSelection());
}

// The cell from a font, measured as the view's own font measures.
struct CellCase {
  const char* name;
  const char* family;  // empty: the stock fixed font
  uint8_t pitchAndFamily;
  uint8_t charSet;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellTest : public ViewTest, public testing::WithParamInterface<CellCase> {};

TEST_P(CellTest, CellFollowsThePitch) {
  const CellCase& c = GetParam();
  auto view = MakeView(doc, 300, 200);
  LOGFONT lf;
  GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&lf);
  // With an empty family the face name of the stock font stays in place.
  if (*c.family) SetFaceName(lf, QString::fromUtf8(c.family));
  // A negative height asks for the character height, without the internal leading, as in the
  // Windows font structure.
  lf.lfHeight = -20;
  lf.lfPitchAndFamily = c.pitchAndFamily;
  lf.lfCharSet = c.charSet;
  view->SetTextFont(lf);

  // A second font from the same description gives the expected measures independently of the view.
  CFont font;
  font.CreateFontIndirect(&lf);
  const TEXTMETRIC& tm = font.GetTextMetrics();
  EXPECT_EQ(view->GetLineHeight(), tm.tmHeight + tm.tmExternalLeading);
  // Fixed pitch is decided first, whatever the character set; only a variable-pitch font is then
  // told apart by Shift_JIS or another set.
  if (c.pitchAndFamily & FIXED_PITCH) {
    EXPECT_EQ(view->GetCharWidth(), tm.tmAveCharWidth);
  } else if (c.charSet != SHIFTJIS_CHARSET) {
    EXPECT_EQ(view->GetCharWidth(), tm.tmMaxCharWidth);
  } else {
    // Room for every one-byte character and half a full-width one.
    EXPECT_GE(2 * view->GetCharWidth(), font.GetTextExtent("\x81\x40", 2));
    // Wide Latin characters are tried one by one, as any of them would overlap its neighbour in a
    // cell made too narrow.
    for (int b : {'W', 'M', 'm', '@'}) {
      const char byte = static_cast<char>(b);
      EXPECT_GE(view->GetCharWidth(), font.GetTextExtent(&byte, 1)) << char(b);
    }
    // The widest character of the whole font would also satisfy the checks above but spread the
    // text too far, so the cell must stay below it.
    EXPECT_LT(view->GetCharWidth(), tm.tmMaxCharWidth);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CellTest,
                         testing::Values(CellCase{"FixedPitch", "", FIXED_PITCH | FF_MODERN,
                                                  SHIFTJIS_CHARSET},
                                         CellCase{"VariablePitchShiftJis", "IPAPGothic",
                                                  VARIABLE_PITCH | FF_SWISS, SHIFTJIS_CHARSET},
                                         CellCase{"VariablePitchOtherCharSet", "IPAPGothic",
                                                  VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewTest, AFontWithoutPitchBitsKeepsTheCell) {
  auto view = MakeView(doc, 300, 200);
  const int width = view->GetCharWidth();
  const int height = view->GetLineHeight();
  LOGFONT lf;
  GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&lf);
  lf.lfHeight = -40;
  // DEFAULT_PITCH sets neither the fixed nor the variable bit, so there is no rule to derive a
  // cell from.
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_MODERN;
  view->SetTextFont(lf);
  EXPECT_EQ(view->GetCharWidth(), width);
  EXPECT_EQ(view->GetLineHeight(), height);
  // The font itself is replaced all the same; only the width and height of the cell stay as they
  // were.
  EXPECT_EQ(view->GetTextFont().GetQFont().pixelSize(), 40);
}

TEST_F(ViewTest, TheFontComesFromTheSettings) {
  // The numbers stand in the order of the LOGFONT fields, from the height to the pitch and family.
  // The face name is not a number and has a setting of its own.
  const int16_t saved[Settings::kLogFontCount] = {
      -24, 0, 0, 0, FW_BOLD, 1, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN};
  // The settings must be filled before MakeView, because the view takes its font from them when it
  // is set up.
  std::copy(std::begin(saved), std::end(saved), host.settings.LogFont.values.begin());
  host.settings.FontName.SetValue("IPAGothic");
  host.settings.FontStyle.SetValue("太字 斜体");
  auto view = MakeView(doc, 300, 200);
  const LOGFONT& lf = view->GetLogFont();
  EXPECT_EQ(lf.lfHeight, -24);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(GetFaceName(lf), "IPAGothic");
  EXPECT_STREQ(view->GetFontStyle(), "太字 斜体");
  const QFont& font = view->GetTextFont().GetQFont();
  // The height of -24 is a character height and arrives in Qt as a pixel size of 24.
  EXPECT_EQ(font.pixelSize(), 24);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  // The saved pitch is fixed, so the cell is the average character width.
  EXPECT_EQ(view->GetCharWidth(), view->GetTextFont().GetTextMetrics().tmAveCharWidth);
}

TEST_F(ViewTest, WithoutASavedFontTheStockFontIsTakenAndSaved) {
  auto view = MakeView(doc, 300, 200);
  LOGFONT stock;
  GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&stock);
  EXPECT_EQ(view->GetLogFont().lfHeight, stock.lfHeight);
  EXPECT_EQ(GetFaceName(view->GetLogFont()), GetFaceName(stock));
  // The view has written the font it fell back on into the settings, in the same field order as
  // above: index 0 is the height and index 12 the pitch and family.
  const auto& v = host.settings.LogFont.values;
  EXPECT_EQ(v[0], stock.lfHeight);
  EXPECT_GE(v[1], 0);
  EXPECT_EQ(v[12], stock.lfPitchAndFamily);
  EXPECT_EQ(host.settings.FontName.value, GetFaceName(stock).toStdString());
  // The style also gets a default name, so it is not left empty.
  EXPECT_STREQ(view->GetFontStyle(), "標準");
}

TEST_F(ViewTest, AFontStyleTooLongIsCutAtACharacter) {
  // The letters take one byte each, while each of the two characters after them takes several, so
  // the limit falls inside the first of these.
  host.settings.FontStyle.SetValue(std::string(30, 'a') + "標準");
  auto view = MakeView(doc, 300, 200);
  // That character is dropped whole. A cut at the byte limit would leave part of it after the 30
  // letters, which is not valid text.
  EXPECT_EQ(std::string(view->GetFontStyle()), std::string(30, 'a'));
}

}  // namespace
