#include "platform/core/user_interface.h"

#include <gtest/gtest.h>

#include "platform/core/recording_user_interface.h"
#include "res/string_table.h"

namespace {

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
    CWaitCursor wait;
    EXPECT_TRUE(ui.WaitCursorShown());
  }
  EXPECT_FALSE(ui.WaitCursorShown());
  EXPECT_NE(&GetUserInterface(), static_cast<UserInterface*>(&ui));
}

TEST(HeadlessUserInterface, AnswersItsDefaultWhenTheBoxHasThatButton) {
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
  ui.Script({IDYES, IDNO});
  EXPECT_EQ(ui.MessageBox("a", MB_OK), IDOK);
  EXPECT_EQ(ui.MessageBox("b", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(ui.MessageBox("c", MB_YESNOCANCEL), IDYES);
}

}  // namespace
