// The modeless find dialog: its preset, the notifications of Find Next and of
// its end with the options read from the controls, the 127-byte limit of
// the text to find in code page 932, and that it deletes itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>

#include "platform/core/recording_user_interface.h"
#include "platform/ui/find_replace_dialog.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"
#include "test_application.h"

namespace {

struct Notification {
  std::string what;  // code page 932
  BOOL findNext, terminating, down, matchCase, wholeWord;
  bool operator==(const Notification&) const = default;
};

void PrintTo(const Notification& n, std::ostream* os) {
  *os << "{\"" << Cp932ToUtf8(n.what) << "\" next=" << n.findNext << " term=" << n.terminating
      << " down=" << n.down << " case=" << n.matchCase << " word=" << n.wholeWord << "}";
}

// The frame's side: records what each notification says.
class Owner : public QWidget, public CWnd {
 public:
  Owner() : QWidget(nullptr), CWnd(this) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != RegisterWindowMessage(FINDMSGSTRING)) {
      return CWnd::WindowProc(message, wParam, lParam);
    }
    const CFindReplaceDialog* dialog = CFindReplaceDialog::GetNotifier(lParam);
    m_notes.push_back({dialog->GetFindString(), dialog->FindNext(), dialog->IsTerminating(),
                       dialog->SearchDown(), dialog->MatchCase(), dialog->MatchWholeWord()});
    return 0;
  }
  std::vector<Notification> m_notes;
};

void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QInputMethodEvent event;
    event.setCommitString(c);
    QApplication::sendEvent(widget, &event);
  }
}

class FindDialogTest : public testing::Test {
 protected:
  // A dialog owned by m_owner; the test never deletes it.
  CFindReplaceDialog* Open(const std::string& seed, DWORD flags = FR_DOWN) {
    auto* dialog = new CFindReplaceDialog;
    EXPECT_TRUE(dialog->Create(TRUE, seed.c_str(), nullptr, flags, &m_owner));
    m_dialog = dialog;
    return dialog;
  }
  template <class Widget>
  Widget* Control(UINT id) const {
    return m_dialog->template DlgItem<Widget>(static_cast<int>(id));
  }
  QLineEdit* Edit() const { return Control<QLineEdit>(IDC_FIND_WHAT); }
  void Click(UINT id) const { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
  Owner m_owner;
  QPointer<CFindReplaceDialog> m_dialog;
};

struct PresetCase {
  const char* name;
  DWORD flags;
  bool down, matchCase, wholeWord, directionEnabled, helpShown;
};

TEST_F(FindDialogTest, ThePresetShowsInTheControls) {
  const PresetCase cases[] = {
      {"down", FR_DOWN, true, false, false, true, false},
      {"up", 0, false, false, false, true, false},
      {"options", FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD, true, true, true, true, false},
      {"no direction, help", FR_NOUPDOWN | FR_SHOWHELP, false, false, false, false, true},
  };
  for (const PresetCase& c : cases) {
    CFindReplaceDialog* dialog = Open("abc", c.flags);
    EXPECT_TRUE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->windowTitle(), "検索");
    EXPECT_EQ(Edit()->text(), "abc");
    EXPECT_EQ(Edit()->selectedText(), "abc") << "focused with its text selected";
    EXPECT_EQ(dialog->focusWidget(), Edit());
    EXPECT_EQ(Control<QRadioButton>(IDC_FIND_DOWN)->isChecked(), c.down) << c.name;
    EXPECT_EQ(Control<QRadioButton>(IDC_FIND_UP)->isChecked(), !c.down) << c.name;
    EXPECT_EQ(Control<QCheckBox>(IDC_FIND_MATCH_CASE)->isChecked(), c.matchCase) << c.name;
    EXPECT_EQ(Control<QCheckBox>(IDC_FIND_WHOLE_WORD)->isChecked(), c.wholeWord) << c.name;
    EXPECT_EQ(Control<QRadioButton>(IDC_FIND_UP)->isEnabled(), c.directionEnabled) << c.name;
    EXPECT_EQ(Control<QPushButton>(IDC_FIND_HELP)->isVisibleTo(dialog), c.helpShown) << c.name;
    EXPECT_EQ(Control<QPushButton>(IDOK)->text(), "次を検索(&F)");
    EXPECT_TRUE(Control<QPushButton>(IDOK)->isDefault());
    EXPECT_EQ(Control<QCheckBox>(IDC_FIND_WHOLE_WORD)->text(), "単語単位で探す(&W)");
    Click(IDCANCEL);
  }
}

TEST_F(FindDialogTest, FindNextNotifiesTheOwnerWithTheOptionsOfTheControls) {
  Open(Utf8ToCp932("漢字ｶﾅ"));
  Click(IDOK);
  Click(IDC_FIND_MATCH_CASE);
  Click(IDC_FIND_WHOLE_WORD);
  Click(IDC_FIND_UP);
  QTest::keyClick(Edit(), Qt::Key_End);
  QTest::keyClicks(Edit(), "x");
  QTest::keyClick(Edit(), Qt::Key_Return);
  const std::string kanji = Utf8ToCp932("漢字ｶﾅ");
  const std::vector<Notification> expected = {
      {kanji, TRUE, FALSE, TRUE, FALSE, FALSE},
      {kanji + "x", TRUE, FALSE, FALSE, TRUE, TRUE},
  };
  EXPECT_EQ(m_owner.m_notes, expected);
  EXPECT_TRUE(m_dialog->isVisible()) << "Find Next keeps the dialog";
}

TEST_F(FindDialogTest, MnemonicsReachTheirControls) {
  CFindReplaceDialog* dialog = Open("abc");
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  // A button's mnemonic clicks it the way a press and release would.
  QTest::keyClick(dialog, Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Control<QRadioButton>(IDC_FIND_UP)->isChecked(); }));
  QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return Control<QCheckBox>(IDC_FIND_MATCH_CASE)->isChecked(); }));
  QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), Edit()) << "the label leads to the edit";
  QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !m_owner.m_notes.empty(); }));
  const std::vector<Notification> expected = {{"abc", TRUE, FALSE, FALSE, TRUE, FALSE}};
  EXPECT_EQ(m_owner.m_notes, expected);
}

TEST_F(FindDialogTest, FindNextWaitsForATextToFind) {
  Open("");
  auto* findNext = Control<QPushButton>(IDOK);
  EXPECT_FALSE(findNext->isEnabled());
  QTest::keyClick(Edit(), Qt::Key_Return);
  m_dialog->SendMessage(WM_COMMAND, IDOK);
  EXPECT_TRUE(m_owner.m_notes.empty());
  QTest::keyClicks(Edit(), "a");
  EXPECT_TRUE(findNext->isEnabled());
  QTest::keyClick(Edit(), Qt::Key_Backspace);
  EXPECT_FALSE(findNext->isEnabled());
}

TEST_F(FindDialogTest, CancelEscAndTheCloseBoxEndTheDialogWhichDeletesItself) {
  const std::vector<std::pair<const char*, std::function<void()>>> ends = {
      {"Cancel", [this] { Click(IDCANCEL); }},
      {"Esc", [this] { QTest::keyClick(Edit(), Qt::Key_Escape); }},
      {"close box", [this] { m_dialog->close(); }},
  };
  for (const auto& [name, end] : ends) {
    m_owner.m_notes.clear();
    Open("abc", FR_DOWN | FR_MATCHCASE);
    end();
    const std::vector<Notification> expected = {{"abc", FALSE, TRUE, TRUE, TRUE, FALSE}};
    EXPECT_EQ(m_owner.m_notes, expected) << name;
    ASSERT_TRUE(m_dialog) << "deleted only once control is back in the event loop";
    EXPECT_FALSE(m_dialog->isVisible()) << name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_dialog) << name;
  }
}

struct LimitCase {
  const char* name;
  std::string seed;  // code page 932
  std::string kept;
};

TEST_F(FindDialogTest, TheTextToFindIsAtMost127BytesOfCodePage932) {
  const std::string kanji = Utf8ToCp932("漢");
  const LimitCase cases[] = {
      {"a 255-byte seed", std::string(255, 'a'), std::string(127, 'a')},
      {"a kanji across the limit", std::string(126, 'a') + kanji, std::string(126, 'a')},
      {"a kanji up to the limit", std::string(125, 'a') + kanji + "b",
       std::string(125, 'a') + kanji},
      {"half-width kana are one byte each", std::string(130, '\xB1'), std::string(127, '\xB1')},
  };
  for (const LimitCase& c : cases) {
    CFindReplaceDialog* dialog = Open(c.seed);
    EXPECT_EQ(dialog->GetFindString(), c.kept) << c.name;
    Click(IDOK);
    ASSERT_FALSE(m_owner.m_notes.empty());
    EXPECT_EQ(m_owner.m_notes.back().what, c.kept) << c.name;
    // No room for a kanji.
    QTest::keyClick(Edit(), Qt::Key_End);
    Type(Edit(), "漢");
    EXPECT_EQ(Utf8ToCp932(Edit()->text().toStdString()), c.kept) << c.name;
    Click(IDCANCEL);
  }
  Open(std::string(124, 'a'));
  QTest::keyClick(Edit(), Qt::Key_End);
  Type(Edit(), "漢字xy");
  EXPECT_EQ(Utf8ToCp932(Edit()->text().toStdString()), std::string(124, 'a') + kanji + "x")
      << "what fits of what is typed goes in";
}

TEST_F(FindDialogTest, CodesWithoutAUnicodeOfTheirOwnStayAsTheTextHasThem) {
  // An NEC-selected IBM extension (same character as its IBM code) and an
  // unassigned pair (shown as the default character).
  const std::string seed =
      "\xED\x40"
      "a\x85\x40";
  Open(seed);
  Click(IDOK);
  QTest::keyClick(Edit(), Qt::Key_End);
  QTest::keyClicks(Edit(), "z");
  Click(IDOK);
  ASSERT_EQ(m_owner.m_notes.size(), 2u);
  EXPECT_EQ(m_owner.m_notes[0].what, seed);
  EXPECT_EQ(m_owner.m_notes[1].what, seed + "z");
}

TEST_F(FindDialogTest, ACharacterWithoutACodeIsAByteNoTextMatches) {
  const std::string none(1, kUnmatchableFindByte);
  const struct {
    const char* typed;
    std::string what;
  } cases[] = {
      {"é", none},
      {"what? é", "what? " + none},
      {"?", "?"},
      {"é漢", none + Utf8ToCp932("漢")},
      {"\U0001F600x", none + "x"},  // outside the BMP: one character
  };
  Open("");
  for (const auto& c : cases) {
    Edit()->selectAll();
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(c.typed));
    QApplication::sendEvent(Edit(), &event);
    Click(IDOK);
    ASSERT_FALSE(m_owner.m_notes.empty());
    EXPECT_EQ(m_owner.m_notes.back().what, c.what) << c.typed;
  }
  Click(IDCANCEL);
}

TEST_F(FindDialogTest, ReplacingAndASecondWindowAreRefused) {
  auto* replace = new CFindReplaceDialog;
  EXPECT_FALSE(replace->Create(FALSE, "a", "b", FR_DOWN, &m_owner));
  delete replace;
  CFindReplaceDialog* dialog = Open("a");
  EXPECT_FALSE(dialog->Create(TRUE, "b", nullptr, FR_DOWN, &m_owner));
  EXPECT_EQ(Edit()->text(), "a");
  Click(IDCANCEL);
}

TEST(TruncateCp932, KeepsWholeCharacters) {
  EXPECT_EQ(TruncateCp932("ab\x88\x9F", 3), "ab");
  EXPECT_EQ(TruncateCp932("ab\x88\x9F", 4), "ab\x88\x9F");
  EXPECT_EQ(TruncateCp932("ab\x88", 3), "ab\x88") << "a lead byte at the end stays one byte";
}

}  // namespace
