/*
 * Checks wait cursors, message boxes and progress by what reaches the user interface, without a
 * real window. ScopedUserInterface installs a RecordingUserInterface for its lifetime;
 * AfxMessageBox, CWaitCursor and CProgress then find it by themselves, and the tests compare the
 * lists it recorded. HeadlessUserInterface is checked for the answers it gives with nobody to ask.
 */
#include "platform/core/user_interface.h"

#include <gtest/gtest.h>

#include "platform/core/recording_user_interface.h"
#include "res/string_table.h"

namespace {

// The count goes 1, 2, 1, 0, and the unmatched end leaves it at 0 instead of -1.
TEST(WaitCursor, NestsAndRestores) {
  RecordingUserInterface ui;
  ui.BeginWaitCursor();
  ui.BeginWaitCursor();
  ui.EndWaitCursor();
  EXPECT_TRUE(ui.WaitCursorShown());
  ui.RestoreWaitCursor();  // after a dialog took it away
  ui.EndWaitCursor();
  ui.EndWaitCursor();  // unmatched: ignored
  EXPECT_EQ(ui.WaitCursorCount(), 0);
  ui.RestoreWaitCursor();
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"wait on", "wait on", "wait off", "wait off"}));
}

TEST(WaitCursor, ScopedCursorUsesTheInstalledInterface) {
  RecordingUserInterface ui;
  {
    ScopedUserInterface installed(ui);
    // Destroyed before `installed`, so the end of the wait still reaches `ui`.
    CWaitCursor wait;
    EXPECT_TRUE(ui.WaitCursorShown());
  }
  EXPECT_FALSE(ui.WaitCursorShown());
  EXPECT_NE(&GetUserInterface(), static_cast<UserInterface*>(&ui));
}

TEST(HeadlessUserInterface, AnswersItsDefaultWhenTheBoxHasThatButton) {
  // Where the box lacks the default button, its first button is the answer: IDOK on a Retry/Cancel
  // box gives IDRETRY. The icon bits in a style must not disturb the choice of buttons.
  const struct {
    int defaultAnswer;
    unsigned style;
    int expected;
  } cases[] = {
      {IDCANCEL, MB_OK, IDOK},
      {IDCANCEL, MB_OKCANCEL, IDCANCEL},
      {IDCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
      {IDCANCEL, MB_YESNO, IDYES},
      {IDNO, MB_YESNO, IDNO},
      {IDYES, MB_OKCANCEL, IDOK},
      {IDIGNORE, MB_ABORTRETRYIGNORE, IDIGNORE},
      {IDOK, MB_RETRYCANCEL, IDRETRY},
  };
  for (const auto& c : cases) {
    HeadlessUserInterface ui(c.defaultAnswer);
    ui.SetPrintMessages(false);
    EXPECT_EQ(ui.MessageBox("text", c.style), c.expected)
        << "default " << c.defaultAnswer << " style " << c.style;
  }
}

TEST(AfxMessageBox, ShowsTheStringOfAnIdOnTheInstalledInterface) {
  RecordingUserInterface ui;
  ScopedUserInterface installed(ui);
  ui.Script({IDNO});
  EXPECT_EQ(AfxMessageBox(IDS_ASK_REPLACE_TEXT, MB_YESNO | MB_ICONQUESTION), IDNO);
  MessageBeep(MB_ICONEXCLAMATION);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, LoadString(IDS_ASK_REPLACE_TEXT));
  EXPECT_EQ(ui.Messages()[0].style, unsigned{MB_YESNO | MB_ICONQUESTION});
  EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

TEST(RecordingUserInterface, IgnoresAScriptedAnswerTheBoxDoesNotOffer) {
  RecordingUserInterface ui;
  // IDYES is spent on box "a", which does not offer it, and is not kept for "b", which gets IDNO.
  // The script is then empty, and "c" answers with its first button.
  ui.Script({IDYES, IDNO});
  EXPECT_EQ(ui.MessageBox("a", MB_OK), IDOK);
  EXPECT_EQ(ui.MessageBox("b", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(ui.MessageBox("c", MB_YESNOCANCEL), IDYES);
}

// Long work's progress: each new whole percent once, nested work inside the
// part of the outer that the outer named, the end only after something showed.
class ProgressTest : public testing::Test {
 protected:
  // Without a delay even these instant steps are shown.
  ProgressTest() { m_ui.SetProgressDelay(std::chrono::seconds(0)); }
  static constexpr int kEnd = RecordingUserInterface::kProgressEnd;
  // Must come before `m_installed`, which refers to it and is destroyed first.
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

TEST_F(ProgressTest, EachNewPercentShowsOnceAndTheEndTakesItAway) {
  {
    CProgress progress(1000);
    // Ten units make one percent, rounded down: 3 and 9 are still 0, 11 is still 1, and 999 is 99,
    // so 100 appears only when the work is done.
    for (uint64_t done : {0, 3, 9, 10, 11, 250, 250, 999, 1000, 1000}) progress.Set(done);
    progress.Set(5);  // never backwards
    EXPECT_EQ(m_ui.Progress(), (std::vector<int>{0, 1, 25, 99, 100}));
  }
  EXPECT_EQ(m_ui.Progress().back(), kEnd);
}

TEST_F(ProgressTest, NestedWorkFillsThePartTheOuterNamed) {
  {
    CProgress outer(100);
    // Shows 20 and gives nested work the range from 20 to 60. One of inner's four steps is then 20
    // + 40 / 4 = 30, and all four reach 60.
    outer.Set(20, 60);
    {
      CProgress inner(4);
      inner.Set(1);
      inner.Set(4);
      CProgress unnamed(10);  // inside inner's last step, which names no part
      unnamed.Set(10);
    }
    outer.Set(100);
  }
  EXPECT_EQ(m_ui.Progress(), (std::vector<int>{20, 30, 60, 100, kEnd}))
      << "only the outermost ends it";
}

TEST_F(ProgressTest, ShortWorkShowsNothing) {
  m_ui.SetProgressDelay(std::chrono::hours(1));
  {
    CProgress progress(10);
    for (uint64_t done = 0; done <= 10; ++done) progress.Set(done);
  }
  EXPECT_TRUE(m_ui.Progress().empty()) << "no percent, and no end";
}

struct PaneRecord : ProgressPane {
  void ShowProgress(int percent) override { shown.push_back(percent); }
  // The end goes into the same list as the percents, so its place among them is checked too.
  void EndProgress() override { shown.push_back(RecordingUserInterface::kProgressEnd); }
  std::vector<int> shown;
};

TEST_F(ProgressTest, TheInstalledPaneShowsIt) {
  PaneRecord pane;
  ProgressPane* previous = SetProgressPane(&pane);
  {
    CProgress progress(2);
    progress.Set(1);
  }
  // The pane is a local object, so it must be uninstalled before it goes; the block above has
  // ended by then, which lets the pane see the end.
  SetProgressPane(previous);
  EXPECT_EQ(pane.shown, (std::vector<int>{50, kEnd}));
  HeadlessUserInterface headless;
  headless.SetProgressDelay(std::chrono::seconds(0));
  const ScopedUserInterface installed(headless);
  CProgress progress(2);
  progress.Set(2);  // headless, no pane: nothing to see, nothing fails
}

}  // namespace
