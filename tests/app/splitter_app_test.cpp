// The main frame's splitter with the real views: the split command's
// tracking, cursor and pointer, panes that scroll on their own vertically
// and share the horizontal bar, F6 and Shift+F6, the pane arrow of the
// status bar, removing the split, and the context-help numbers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QtTest/QTest>
#include <memory>
#include <optional>

#include "app_fixture.h"
#include "platform/ui/sys_metrics.h"
#include "res/string_ids.h"
#include "view/nomika_view.h"

namespace {

// An existing split decides first and the maxima only after it: 2 rows by 1 column gives
// RowSplitBar whether maxCols is 1 or 2. With a single pane the maxima choose the split box, and
// where neither direction may split, the hit is None with cursor id 0. Rows go with
// AFX_IDC_VSPLITBAR and columns with AFX_IDC_HSPLITBAR.
TEST(ChooseKeyboardSplit, TrackingAndCursorFromTheRowsAndColumns) {
  struct Row {
    const char* name;
    int rows, cols, maxRows, maxCols;
    SplitterHit hit;
    UINT cursor;
  };
  const Row rows[] = {
      {"split both ways", 2, 2, 2, 2, SplitterHit::SplitBarCrossing, AFX_IDC_SMALLARROWS},
      {"two rows", 2, 1, 2, 1, SplitterHit::RowSplitBar, AFX_IDC_VSPLITBAR},
      {"two rows, columns allowed", 2, 1, 2, 2, SplitterHit::RowSplitBar, AFX_IDC_VSPLITBAR},
      {"two columns", 1, 2, 2, 2, SplitterHit::ColumnSplitBar, AFX_IDC_HSPLITBAR},
      {"one pane, both allowed", 1, 1, 2, 2, SplitterHit::BothSplitBoxes, AFX_IDC_SMALLARROWS},
      {"one pane, rows allowed", 1, 1, 2, 1, SplitterHit::RowSplitBox, AFX_IDC_VSPLITBAR},
      {"one pane, columns allowed", 1, 1, 1, 2, SplitterHit::ColumnSplitBox, AFX_IDC_HSPLITBAR},
      {"no split allowed", 1, 1, 1, 1, SplitterHit::None, 0},
  };
  for (const Row& r : rows) {
    const KeyboardSplit split = ChooseKeyboardSplit(r.rows, r.cols, r.maxRows, r.maxCols);
    EXPECT_EQ(split.hit, r.hit) << r.name;
    EXPECT_EQ(split.cursorId, r.cursor) << r.name;
  }
}

// 300 lines of 120 digits: 600 display lines of 80 columns, wider and
// longer than the frame shows.
std::string WideText() {
  std::string line;
  for (int i = 0; i < 12; ++i) line += "0123456789";
  std::string text;
  for (int i = 0; i < 300; ++i) text += line + "\n";
  return text;
}

// Start has to come first in a test, since the other helpers go through m_app and m_frame. Panes
// are looked up anew at each use because splitting and unsplitting change which view stands in a
// row.
class SplitterAppTest : public AppTest {
 protected:
  void Start() {
    m_app = std::make_unique<TestNomikaApp>(Profile(), MakeFile("wide.txt", WideText()));
    ASSERT_TRUE(m_app->InitInstance());
    m_frame = m_app->Frame();
    m_frame->resize(320, 420);
    // Keys and focus only reach an active window, so nothing is typed before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    QCoreApplication::processEvents();
  }
  MyCSplitterWnd& Splitter() { return m_frame->m_wndSplitter; }
  CNomikaView* Pane(int row) { return dynamic_cast<CNomikaView*>(Splitter().GetPane(row)); }
  int FirstRowHeight() { return Pane(0)->height(); }
  // A key typed once the program has gone idle (and updated its commands).
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    m_app->OnIdle(0);
    // Sent to the native window, not to a widget, so the toolkit itself routes the key to whatever
    // has the focus, as for a real user.
    QTest::keyClick(m_frame->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
  }
  // Splits through the menu command where the pointer is put.
  void Split() {
    // The command only starts tracking; Return then accepts the bar where tracking put it, in the
    // middle of the splitter.
    m_frame->OnCommand(ID_WINDOW_SPLIT);
    Key(Qt::Key_Return);
    ASSERT_EQ(Splitter().GetRowCount(), 2);
  }
  // The arrow at the end (forward) or the start of a bar.
  static void ClickArrow(CScrollBar* bar, bool forward) {
    // Three pixels inside the far edge lies on the end arrow: a vertical bar 16 wide and 200 high
    // is clicked at (8, 197). The start arrow is hit at (3, 3) in either orientation.
    const QPoint end = bar->orientation() == Qt::Vertical
                           ? QPoint(bar->width() / 2, bar->height() - 3)
                           : QPoint(bar->width() - 3, bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, forward ? end : QPoint(3, 3));
  }
  // Runs no idle pass, so after ClickArrow it shows what the click alone has already set.
  std::string ArrowText() {
    CStatusBar& bar = m_frame->m_wndStatusBar;
    return bar.GetPaneText(bar.CommandToIndex(IDS_INDICATOR_SPLIT));
  }
  bool ArrowEnabled() {
    // The pane's disabled style is brought up to date in idle time, so one idle pass has to
    // precede the reading.
    m_app->OnIdle(0);
    CStatusBar& bar = m_frame->m_wndStatusBar;
    return !(bar.GetPaneStyle(bar.CommandToIndex(IDS_INDICATOR_SPLIT)) & SBPS_DISABLED);
  }
  // Sends the update request along the frame's command route without running the command; the
  // handler leaves its answer in `state`.
  bool CommandEnabled(UINT id) {
    CTestCmdUI state;
    state.m_nID = id;
    m_frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
    return state.m_bEnabled;
  }

  std::unique_ptr<TestNomikaApp> m_app;
  // Not owned: it points into m_app and is null until Start has run InitInstance.
  CMainFrame* m_frame = nullptr;
};

TEST_F(SplitterAppTest, SplitCommandTracksFromTheMiddleWithTheRowCursor) {
  Start();
  // The second pass needs the split that the first one leaves behind: the first ends with Return,
  // the second with Escape.
  for (bool split : {false, true}) {
    const int heightBefore = split ? FirstRowHeight() : 0;
    ASSERT_TRUE(CommandEnabled(ID_WINDOW_SPLIT)) << split;
    m_frame->OnCommand(ID_WINDOW_SPLIT);
    ASSERT_TRUE(Splitter().IsTracking()) << split;
    EXPECT_FALSE(CommandEnabled(ID_WINDOW_SPLIT)) << split;
    EXPECT_EQ(GetCursor(), LoadCursorResource(AFX_IDC_VSPLITBAR)) << split;
    CPoint pointer;
    GetCursorPos(&pointer);
    // The pointer belongs in the middle of the splitter in both passes, although in the second the
    // bar already sits one KeyboardStep below it.
    const QPoint middle =
        Splitter().mapToGlobal(QPoint(Splitter().width() / 2, Splitter().height() / 2));
    EXPECT_EQ(pointer, CPoint(middle.x(), middle.y())) << split;
    Key(Qt::Key_Down);
    if (!split) {
      Key(Qt::Key_Return);
      ASSERT_EQ(Splitter().GetRowCount(), 2);
      // The bar is centred on the pointer, so half of it comes off the upper pane, and the Down
      // key adds one step. With a height of 400, a bar of 6 and a step of 8 that is 200 - 3 + 8 =
      // 205.
      EXPECT_EQ(FirstRowHeight(), Splitter().height() / 2 - CSplitterWnd::SplitBarSize / 2 +
                                      CSplitterWnd::KeyboardStep);
      EXPECT_TRUE(ArrowEnabled());
      EXPECT_EQ(ArrowText(), "↑");
    } else {
      Key(Qt::Key_Escape);
      // Escape drops the Down key's move along with the tracking.
      EXPECT_EQ(FirstRowHeight(), heightBefore);
    }
    EXPECT_FALSE(Splitter().IsTracking()) << split;
  }
}

TEST_F(SplitterAppTest, PanesScrollVerticallyOnTheirOwnAndTheArrowFollows) {
  Start();
  Split();
  const struct {
    int row;
    int clicks;
    int upperTop, lowerTop;
    const char* arrow;
  } steps[] = {{1, 3, 0, 3, "↓"}, {0, 1, 1, 3, "↑"}, {1, 2, 1, 5, "↓"}};
  for (const auto& step : steps) {
    CScrollBar* bar = Pane(step.row)->GetScrollBarCtrl(SB_VERT);
    for (int i = 0; i < step.clicks; ++i) ClickArrow(bar, true);
    EXPECT_EQ(Pane(0)->GetScrollPosition().y, step.upperTop) << step.row;
    EXPECT_EQ(Pane(1)->GetScrollPosition().y, step.lowerTop) << step.row;
    EXPECT_EQ(m_frame->GetActiveView(), Pane(step.row));
    EXPECT_EQ(ArrowText(), step.arrow) << step.row;
  }
}

TEST_F(SplitterAppTest, OnlyTheActivePaneFollowsTheSharedBarAndActivationResyncsIt) {
  Start();
  Split();
  CScrollBar* shared = Pane(0)->GetScrollBarCtrl(SB_HORZ);
  ASSERT_EQ(shared, Pane(1)->GetScrollBarCtrl(SB_HORZ));
  ASSERT_EQ(shared->GetDlgCtrlID(), AFX_IDW_HSCROLL_FIRST);
  // A disabled bar would swallow the clicks below without scrolling anything.
  ASSERT_TRUE(shared->IsWindowEnabled());
  const int32_t columns = Pane(0)->GetTextExtent().x;
  // Positions carry over from step to step. The upper pane goes to column 2; F6 activates the
  // lower one, still at 0, and the thumb goes back with it; one click brings that to 1; Shift+F6
  // returns the thumb to the upper pane's 2.
  const struct {
    const char* name;
    std::optional<Qt::KeyboardModifiers> f6;  // F6 first, with these modifiers
    int clicks;
    int upperColumn, lowerColumn;
    int activeRow;
  } steps[] = {
      {"upper scrolls", std::nullopt, 2, 2, 0, 0},
      {"lower activated", Qt::NoModifier, 0, 2, 0, 1},
      {"lower scrolls", std::nullopt, 1, 2, 1, 1},
      {"upper activated again", Qt::ShiftModifier, 0, 2, 1, 0},
  };
  for (const auto& step : steps) {
    if (step.f6) Key(Qt::Key_F6, *step.f6);
    for (int i = 0; i < step.clicks; ++i) ClickArrow(shared, true);
    EXPECT_EQ(m_frame->GetActiveView(), Pane(step.activeRow)) << step.name;
    EXPECT_EQ(Pane(0)->GetScrollPosition().x, step.upperColumn) << step.name;
    EXPECT_EQ(Pane(1)->GetScrollPosition().x, step.lowerColumn) << step.name;
    const int activeColumn = step.activeRow == 0 ? step.upperColumn : step.lowerColumn;
    // The thumb is compared through ThumbOfCoordinate, which takes the text's full width into
    // account, not with the bare column.
    EXPECT_EQ(shared->GetScrollPos(), ThumbOfCoordinate(activeColumn, columns)) << step.name;
  }
}

TEST_F(SplitterAppTest, F6AndShiftF6SwitchPanesOnlyWhenSplit) {
  Start();
  EXPECT_FALSE(CommandEnabled(ID_NEXT_PANE));
  Key(Qt::Key_F6);
  EXPECT_EQ(m_frame->GetActiveView(), Pane(0));
  Split();
  EXPECT_TRUE(CommandEnabled(ID_NEXT_PANE));
  EXPECT_TRUE(CommandEnabled(ID_PREV_PANE));
  // With two panes, next and previous both lead to the other one, so the active row runs 1, 0, 1,
  // 0 from the upper pane that Split leaves active.
  const struct {
    Qt::KeyboardModifiers modifiers;
    int activeRow;
    const char* arrow;
  } steps[] = {{Qt::NoModifier, 1, "↓"},
               {Qt::NoModifier, 0, "↑"},
               {Qt::ShiftModifier, 1, "↓"},
               {Qt::ShiftModifier, 0, "↑"}};
  for (const auto& step : steps) {
    Key(Qt::Key_F6, step.modifiers);
    EXPECT_EQ(m_frame->GetActiveView(), Pane(step.activeRow)) << step.arrow;
    EXPECT_EQ(QApplication::focusWidget(), Pane(step.activeRow)) << step.arrow;
    EXPECT_EQ(ArrowText(), step.arrow);
  }
}

TEST_F(SplitterAppTest, RemovingTheSplitHidesTheArrowAndTheSurvivorReportsItsPlace) {
  Start();
  // Each pass splits again, once with the pane that goes active and once with the survivor active.
  for (int activeRow : {0, 1}) {
    Split();
    // Kept before the drag, as there is no row 1 to ask for afterwards.
    CNomikaView* lower = Pane(1);
    m_frame->SetActiveView(Pane(activeRow));
    // The split bar dragged to the top edge: the upper pane goes.
    const QPoint bar(Splitter().width() / 2, FirstRowHeight() + CSplitterWnd::SplitBarSize / 2);
    QTest::mousePress(&Splitter(), Qt::LeftButton, Qt::NoModifier, bar);
    QTest::mouseRelease(&Splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(bar.x(), 0));
    ASSERT_EQ(Splitter().GetRowCount(), 1) << activeRow;
    // The surviving view is not made anew: it moves up to row 0 and takes over the first pane's
    // id.
    EXPECT_EQ(Pane(0), lower) << activeRow;
    EXPECT_EQ(lower->GetDlgCtrlID(), AFX_IDW_PANE_FIRST) << activeRow;
    EXPECT_EQ(m_frame->GetActiveView(), lower) << activeRow;
    EXPECT_FALSE(ArrowEnabled()) << activeRow;
    // A disabled arrow still goes back to "↑", also after the pass in which the lower pane was the
    // active one.
    EXPECT_EQ(ArrowText(), "↑") << activeRow;
  }
}

TEST_F(SplitterAppTest, ContextHelpNumbersOfTheSplittersParts) {
  Start();
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // Where a row's y counts from.
  enum From { kTop, kBottom, kSplitBar };
  struct Row {
    const char* name;
    bool split;
    int x;  // negative: from the right edge
    From from;
    int y;
    LRESULT context;
  };
  // Rows without a split must stand before those with one, because the loop splits once and does
  // not undo it. The view and a point outside both give 0.
  const Row rows[] = {
      {"split box", false, -barWidth / 2, kTop, 2, 123189},
      {"vertical bar", false, -barWidth / 2, kTop, 100, 262151},
      {"horizontal bar", false, 100, kBottom, -barHeight / 2, 262150},
      {"size box", false, -2, kBottom, -2, 262148},
      {"view", false, 50, kTop, 50, 0},
      {"outside", false, 5000, kTop, 50, 0},
      {"split bar", true, 50, kSplitBar, 1, 123189},
      {"split bar across the bars' column", true, -2, kSplitBar, 1, 123189},
      {"lower pane's vertical bar", true, -barWidth / 2, kBottom, -barHeight - 5, 262151},
      {"lower view", true, 50, kBottom, -barHeight - 5, 0},
  };
  for (const Row& r : rows) {
    if (r.split && Splitter().GetRowCount() == 1) Split();
    // A negative x counts back from the right edge: in a splitter 320 wide with a bar of 16,
    // -barWidth / 2 is 312, the middle of the vertical bar.
    const int x = r.x < 0 ? Splitter().width() + r.x : r.x;
    // The split bar begins where the first row ends, so y = 1 from there is inside the bar.
    const int origin = r.from == kTop      ? 0
                       : r.from == kBottom ? Splitter().height()
                                           : FirstRowHeight();
    EXPECT_EQ(Splitter().OnHelpHitTest(CPoint(x, origin + r.y)), r.context) << r.name;
  }
}

}  // namespace
