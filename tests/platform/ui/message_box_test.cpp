// Message boxes: the program's title, Japanese buttons in the order of the
// style, the default and Esc buttons, and the answer of the button pressed.

#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/ui/win_app.h"
#include "test_application.h"

namespace {

// Message boxes are checked in two ways: built without being run and compared with tables of
// styles, and run for real through AfxMessageBox while a ScopedUserInterface directs it to
// QtUserInterface. A running box blocks its caller, so the user's key presses are queued on a zero
// timer before the call and happen inside the box's own loop. The last tests follow the override
// cursor while a wait is pending, with and without a box on top.
struct StyleCase {
  unsigned style;
  QStringList buttons;  // as shown, mnemonic markers removed
  QString defaultButton;
  QString escapeButton;  // empty: Esc does nothing
  QMessageBox::Icon icon;
};

// No button gives an empty text, which is how a row of the table says that a box has no Esc
// button.
QString Shown(const QAbstractButton* button) {
  return button ? QString(button->text()).remove(u'&') : QString();
}

class MessageBoxTest : public testing::Test {
 protected:
  WithTestApplication m_qt;
};

TEST_F(MessageBoxTest, ButtonsIconsDefaultsAndEscapeFollowTheStyle) {
  // MB_DEFBUTTON3 on a box with two buttons falls back to the first one, "はい(Y)". Esc belongs to
  // Cancel, or to OK where that is the only button, so a plain yes or no box has none.
  const StyleCase cases[] = {
      {MB_OK, {"OK"}, "OK", "OK", QMessageBox::Warning},
      {MB_YESNO | MB_ICONQUESTION, {"はい(Y)", "いいえ(N)"}, "はい(Y)", "", QMessageBox::Question},
      {MB_YESNOCANCEL | MB_DEFBUTTON2,
       {"はい(Y)", "いいえ(N)", "ｷｬﾝｾﾙ"},
       "いいえ(N)",
       "ｷｬﾝｾﾙ",
       QMessageBox::Question},
      {MB_YESNO | MB_DEFBUTTON3, {"はい(Y)", "いいえ(N)"}, "はい(Y)", "", QMessageBox::Question},
      {MB_OK | MB_ICONHAND, {"OK"}, "OK", "OK", QMessageBox::Critical},
      {MB_OK | MB_ICONASTERISK, {"OK"}, "OK", "OK", QMessageBox::Information},
  };
  for (const StyleCase& c : cases) {
    auto box = QtUserInterface::CreateMessageBox("本文", c.style, "ノミカ");
    box->show();  // the buttons are laid out when shown
    QStringList shown;
    QList<QAbstractButton*> buttons = box->buttons();
    // Sorts by the left edge within the window, because the order on the screen is what is tested
    // and the list from buttons() need not follow it.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
      return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    for (QAbstractButton* b : buttons) shown << Shown(b);
    EXPECT_EQ(shown, c.buttons) << c.style;
    EXPECT_EQ(Shown(box->defaultButton()), c.defaultButton) << c.style;
    EXPECT_EQ(Shown(box->escapeButton()), c.escapeButton) << c.style;
    EXPECT_EQ(box->icon(), c.icon) << c.style;
    EXPECT_EQ(box->windowTitle(), "ノミカ");
    EXPECT_EQ(box->text(), "本文");
    box->hide();
  }
}

// Without an icon in the style a box still shows one, chosen by what it is:
// a question or a report.
TEST_F(MessageBoxTest, AStyleWithoutAnIconShowsTheQuestionOrTheExclamationMark) {
  const struct {
    const char* name;
    unsigned style;
    QMessageBox::Icon icon;
  } cases[] = {
      {"73, replace the text", MB_YESNO, QMessageBox::Question},
      {"save the changes", MB_YESNOCANCEL, QMessageBox::Question},
      {"61706, 71 after their beep", MB_OK, QMessageBox::Warning},
      {"65 keeps its own", MB_OK | MB_ICONASTERISK, QMessageBox::Information},
      {"the overwrite question keeps its own", MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::Warning},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QtUserInterface::CreateMessageBox("本文", c.style, "ノミカ")->icon(), c.icon)
        << c.name;
  }
}

TEST_F(MessageBoxTest, ButtonsAnswerTheirIds) {
  auto box = QtUserInterface::CreateMessageBox("x", MB_YESNOCANCEL, "t");
  std::map<QString, int> answers;
  // Keyed by the shown text, so the answers are checked whatever order the buttons are listed in.
  for (QAbstractButton* b : box->buttons()) answers[Shown(b)] = QtUserInterface::AnswerOf(b);
  EXPECT_EQ(answers["はい(Y)"], IDYES);
  EXPECT_EQ(answers["いいえ(N)"], IDNO);
  EXPECT_EQ(answers["ｷｬﾝｾﾙ"], IDCANCEL);
}

// Presses `key` in the next modal box and records what it showed.
void AnswerNextBox(Qt::Key key, QString* title, QString* text) {
  // The lambda copies the two pointers, not the strings, so the caller's strings must live until
  // the box has run.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    *title = box->windowTitle();
    *text = box->text();
    // The key comes last because it ends the box whose texts were just read.
    QTest::keyClick(box, key);
  });
}

TEST_F(MessageBoxTest, TheInstalledHooksShowTheBoxWithTheProgramsTitle) {
  // The calls below pass no title, so the one expected has to come from this program object.
  CWinApp app("ノミカ");
  QtUserInterface ui;
  // Declared after `ui`, so that it is taken out again before the interface it refers to is
  // destroyed.
  const ScopedUserInterface installed(ui);
  QString title, text;
  AnswerNextBox(Qt::Key_N, &title, &text);
  EXPECT_EQ(AfxMessageBox("保存しますか？", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(title, "ノミカ");
  EXPECT_EQ(text, "保存しますか？");
  AnswerNextBox(Qt::Key_Escape, &title, &text);
  EXPECT_EQ(AfxMessageBox("x", MB_YESNOCANCEL), IDCANCEL);
  // Return presses the default button, which MB_DEFBUTTON2 makes the second of yes and no, hence
  // IDNO.
  AnswerNextBox(Qt::Key_Return, &title, &text);
  EXPECT_EQ(AfxMessageBox("x", MB_YESNO | MB_DEFBUTTON2), IDNO);
  // Esc does nothing in a box without Cancel: the box is still there for Y.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    QTest::keyClick(box, Qt::Key_Escape);
    // Y is sent from a second timer to give the loop a turn after Esc. Had Esc ended the box, the
    // call would not answer IDYES.
    QTimer::singleShot(0, [box] { QTest::keyClick(box, Qt::Key_Y); });
  });
  EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDYES);
}

TEST_F(MessageBoxTest, WaitCursorIsTheOverrideCursorWhilePending) {
  QtUserInterface ui;
  const ScopedUserInterface installed(ui);
  {
    // Waits nest: the end of the inner one must leave the outer one's cursor in place, and only
    // the end of the outer one removes it.
    CWaitCursor outer;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { CWaitCursor inner; }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MessageBoxTest, ABoxDuringAWaitShowsTheNormalCursorAndTheWaitGoesOnAfter) {
  QtUserInterface ui;
  const ScopedUserInterface installed(ui);
  CWaitCursor wait;
  // Starts as the wait cursor, so the check below fails if the timer's step never runs.
  Qt::CursorShape during = Qt::WaitCursor;
  QTimer::singleShot(0, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    // Having no override cursor counts as the normal arrow, so it does not matter whether the box
    // removes the wait cursor or covers it.
    during = cursor ? cursor->shape() : Qt::ArrowCursor;
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(AfxMessageBox("x", MB_OK), IDOK);
  EXPECT_EQ(during, Qt::ArrowCursor);
  // `wait` is still alive here, so its cursor must be back once the box has ended.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

}  // namespace
