// A held button outside the text scrolls one line or column per mouse move
// or timer step, and stops where the text or the button does.

#include <QScrollBar>
#include <string>

#include "tests/view/mouse_fixture.h"

namespace {

constexpr int kLines = 60;
constexpr UINT kAutoScrollTimer = 1;
// Long enough for several steps of the timer.
constexpr int kStepsTimeoutMs = 3000;

// Shows 60 numbered lines in a window too low for them, so that there is room to scroll
// vertically.
class AutoScrollTest : public MouseTest {
 protected:
  void SetUp() override {
    view = Show(NumberedLines(kLines), 400, 200);
    ASSERT_TRUE(view->IsBarEnabled(SB_VERT));
    view->GetClientRect(&client);
    // The division drops a partly visible bottom row, so row fullRows - 1 is the last one shown
    // whole.
    fullRows = client.Height() / view->GetLineHeight();
  }
  // Below or above the window, beside column 2.
  QPoint Below() const { return QPoint(PixelOf(*view, {2.2, 0}).x(), client.bottom + 20); }
  QPoint Above() const { return QPoint(PixelOf(*view, {2.2, 0}).x(), -10); }
  int32_t Top() const { return view->GetScrollPosition().y; }

  std::unique_ptr<TestView> view;
  CRect client;
  int fullRows = 0;
};

TEST_F(AutoScrollTest, BelowTheWindowEachMoveScrollsOneLine) {
  Press(*view, PixelOf(*view, {2.2, 1}));
  Move(*view, Below());
  EXPECT_EQ(Top(), 1);
  // The end is the line that came into view on the last full row.
  EXPECT_EQ(view->GetEnd(), (DisplayPos{2, fullRows}));
  // Five pixels further down is still outside, and the move alone is enough for another line.
  Move(*view, Below() + QPoint(0, 5));
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(view->GetEnd().line, Top() + fullRows - 1);
  Release(*view, Below());
}

TEST_F(AutoScrollTest, AStillPointerKeepsScrollingOnTheTimerUntilTheRelease) {
  Press(*view, PixelOf(*view, {2.2, 1}));
  HoldPointerAt(*view, Below());
  // Waiting runs the event loop, so here the real timer does the scrolling; the other tests call
  // OnTimer themselves to get an exact number of steps.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Top() >= 4; }, kStepsTimeoutMs));
  EXPECT_EQ(view->GetEnd().line, Top() + fullRows - 1);
  EXPECT_EQ(view->verticalScrollBar()->value(), ThumbOfCoordinate(Top(), kLines));
  Release(*view, Below());
  const int32_t top = Top();
  QTest::qWait(300);
  EXPECT_EQ(Top(), top);
  // Even a timer step that arrives after the release must not scroll.
  view->OnTimer(kAutoScrollTimer);
  EXPECT_EQ(Top(), top);
}

TEST_F(AutoScrollTest, AboveTheWindowEachStepScrollsOneLineUp) {
  view->ScrollToPosition({0, 30});
  Press(*view, PixelOf(*view, {2.2, 3}));
  Move(*view, Above());
  EXPECT_EQ(Top(), 29);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{2, 29}));
  HoldPointerAt(*view, Above());
  view->OnTimer(kAutoScrollTimer);
  view->OnTimer(kAutoScrollTimer);
  EXPECT_EQ(Top(), 27);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{2, 27}));
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{2, 33}));
  Release(*view, Above());
}

TEST_F(AutoScrollTest, AtTheTopNothingMoves) {
  Press(*view, PixelOf(*view, {2.2, 3}));
  Move(*view, Above());
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{2, 0}));
  Release(*view, Above());
}

TEST_F(AutoScrollTest, BelowTheWindowOnlyWhileLinesRemain) {
  // With the last line already in view, neither the move nor the timer may change the top. The end
  // goes to {0, 60}, the position after the final LF.
  view->ScrollVertically(TRUE, UnitEnd);
  const int32_t last = Top();
  ASSERT_EQ(last, kLines - fullRows);
  Press(*view, PixelOf(*view, {2.2, 1}));
  Move(*view, Below());
  HoldPointerAt(*view, Below());
  view->OnTimer(kAutoScrollTimer);
  EXPECT_EQ(Top(), last);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{0, kLines}));
  Release(*view, Below());
}

TEST_F(AutoScrollTest, LineModeScrollsLinesToo) {
  Press(*view, MarginPixel(*view, 1));
  // x = 3 keeps the pointer over the margin's columns while it is below the window. The end then
  // lies at kPageEnd, past the line's text, so whole lines are selected.
  Move(*view, QPoint(3, client.bottom + 20));
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{kPageEnd, fullRows}));
  Release(*view, QPoint(3, client.bottom + 20));
}

// Lines longer than the window is wide.
class SidewaysTest : public MouseTest {
 protected:
  static constexpr int kLineCells = 70;
  void SetUp() override {
    // The wrap width has to be set before the layout settings are loaded and the text is shown. At
    // 80 columns a line of 70 cells and its LF stays on one row, wider than the window.
    host.settings.WrapColumns.value = 80;
    doc.LoadLayoutSettings();
    std::string text;
    for (int i = 0; i < 5; ++i) text += std::string(kLineCells, 'a' + i) + "\n";
    view = Show(text, 300, 200);
    ASSERT_TRUE(view->IsBarEnabled(SB_HORZ));
    view->GetClientRect(&client);
  }
  int32_t Left() const { return view->GetScrollPosition().x; }

  std::unique_ptr<TestView> view;
  CRect client;
};

TEST_F(SidewaysTest, RightOfTheWindowScrollsUntilTheLineEndShows) {
  Press(*view, PixelOf(*view, {2.2, 1}));
  const QPoint right(client.right + 30, PixelOf(*view, {0, 1}).y());
  Move(*view, right);
  EXPECT_EQ(Left(), 1);
  HoldPointerAt(*view, right);
  // 140 steps are far more than the 71 columns of a line, so the scrolling has to stop by itself.
  for (int i = 0; i < 2 * kLineCells; ++i) view->OnTimer(kAutoScrollTimer);
  // The end after the line's LF cell, and that point just inside the window.
  const int cell = view->GetCharWidth();
  const int lineEnd = kLineCells + 1;
  EXPECT_EQ(view->GetEnd(), (DisplayPos{lineEnd, 1}));
  // Together the two checks fix the stopping column: the line end fits inside the window, and one
  // column less of scrolling would have pushed it out.
  EXPECT_LE(CTextView::TextMargin + (lineEnd - Left()) * cell, client.right);
  EXPECT_GT(CTextView::TextMargin + (lineEnd - Left() + 1) * cell, client.right);
  Release(*view, right);
}

TEST_F(SidewaysTest, TheMarginScrollsLeftAColumnAStep) {
  view->ScrollToPosition({10, 0});
  Press(*view, PixelOf(*view, {12.2, 1}));
  const QPoint margin = MarginPixel(*view, 1);
  // Each step takes the end along to the new leftmost column, 9 and then 8, while the anchor stays
  // at column 12.
  Move(*view, margin);
  EXPECT_EQ(Left(), 9);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{9, 1}));
  HoldPointerAt(*view, margin);
  view->OnTimer(kAutoScrollTimer);
  EXPECT_EQ(Left(), 8);
  EXPECT_EQ(view->GetEnd(), (DisplayPos{8, 1}));
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{12, 1}));
  Release(*view, margin);
}

}  // namespace
