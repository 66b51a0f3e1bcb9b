// The modeless find dialog: its preset, the signals of Find Next with the
// options read from the controls and of its end, the 127-byte limit of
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

// One signal of the dialog: a Find Next with its options, or the end.
struct Notification {
  // When this is true, options stay at their defaults, since the end of the dialog carries none;
  // equality still compares both fields.
  bool terminating;
  FindOptions options;
  bool operator==(const Notification&) const = default;
};

// googletest finds this by argument lookup and uses it to print a Notification in a failed
// comparison. The text is converted from code page 932 so that the message is readable UTF-8.
void PrintTo(const Notification& n, std::ostream* os) {
  if (n.terminating) {
    *os << "{terminated}";
    return;
  }
  const FindOptions& o = n.options;
  *os << "{\"" << Cp932ToUtf8(o.what) << "\" down=" << o.down << " case=" << o.matchCase
      << " word=" << o.wholeWord << "}";
}

// A Find Next as the tests expect it; `what` is in code page 932, as the dialog reports it, so
// non-ASCII text has to go through Utf8ToCp932 first.
Notification Next(const std::string& what, bool down, bool matchCase, bool wholeWord) {
  return {false, {what, down, matchCase, wholeWord}};
}
const Notification kTerminated{true, {}};

// The frame's side: the dialog's owner.
class Owner : public QWidget, public CWnd {
 public:
  // QWidget is the first base, so it is already constructed when CWnd receives the pointer to it.
  Owner() : QWidget(nullptr), CWnd(this) {}
};

// Commits the text as an input method does, one event for each UTF-16 unit, so the dialog accepts
// or refuses each unit separately. A character outside the BMP would be split in two here; a test
// that needs one has to send the whole string in a single event.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QInputMethodEvent event;
    event.setCommitString(c);
    QApplication::sendEvent(widget, &event);
  }
}

// Open records the signals in m_notes and remembers the dialog in m_dialog; Control, Edit and
// Click then act on the dialog opened last, and need it to be still alive.
class FindDialogTest : public testing::Test {
 protected:
  // A dialog owned by m_owner, its signals recorded; the test never deletes it.
  CFindReplaceDialog* Open(const std::string& seed, FindOptions preset = {}) {
    auto* dialog = new CFindReplaceDialog;
    // Both signals are connected before Create, so that one sent during creation would be recorded
    // too.
    QObject::connect(dialog, &CFindReplaceDialog::findNext, &m_owner, [this](const FindOptions& o) {
      m_notes.push_back({false, o});
    });
    QObject::connect(dialog, &CFindReplaceDialog::terminated, &m_owner,
                     [this] { m_notes.push_back(kTerminated); });
    // The seed replaces whatever `what` the preset holds.
    preset.what = seed;
    EXPECT_TRUE(dialog->Create(preset, &m_owner));
    m_dialog = dialog;
    return dialog;
  }
  template <class Widget>
  Widget* Control(UINT id) const {
    return m_dialog->template DlgItem<Widget>(static_cast<int>(id));
  }
  QLineEdit* Edit() const { return Control<QLineEdit>(IDC_FIND_WHAT); }
  void Click(UINT id) const { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }

  // Members are constructed in this order and destroyed in reverse. A widget needs the application
  // object, so m_owner has to stay below m_qt, and m_installed refers to m_ui, which must come
  // before it.
  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
  Owner m_owner;
  std::vector<Notification> m_notes;
  // Becomes null by itself when the dialog is deleted, which is how a test sees that the deletion
  // took place.
  QPointer<CFindReplaceDialog> m_dialog;
};

struct PresetCase {
  const char* name;
  FindOptions preset;
};

TEST_F(FindDialogTest, ThePresetShowsInTheControls) {
  const PresetCase cases[] = {
      {"down", {"abc", true, false, false}},
      {"up", {"abc", false, false, false}},
      {"options", {"abc", true, true, true}},
      {"match case up", {"abc", false, true, false}},
  };
  for (const PresetCase& c : cases) {
    const FindOptions& p = c.preset;
    CFindReplaceDialog* dialog = Open("abc", p);
    EXPECT_TRUE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->windowTitle(), "検索");
    EXPECT_EQ(Edit()->text(), "abc");
    EXPECT_EQ(Edit()->selectedText(), "abc") << "focused with its text selected";
    EXPECT_EQ(dialog->focusWidget(), Edit());
    EXPECT_EQ(Control<QRadioButton>(IDC_FIND_DOWN)->isChecked(), p.down) << c.name;
    EXPECT_EQ(Control<QRadioButton>(IDC_FIND_UP)->isChecked(), !p.down) << c.name;
    EXPECT_EQ(Control<QCheckBox>(IDC_FIND_MATCH_CASE)->isChecked(), p.matchCase) << c.name;
    EXPECT_EQ(Control<QCheckBox>(IDC_FIND_WHOLE_WORD)->isChecked(), p.wholeWord) << c.name;
    EXPECT_TRUE(Control<QRadioButton>(IDC_FIND_UP)->isEnabled()) << c.name;
    EXPECT_FALSE(Control<QPushButton>(IDC_FIND_HELP)->isVisibleTo(dialog)) << c.name;
    EXPECT_EQ(Control<QPushButton>(IDOK)->text(), "次を検索(&F)");
    EXPECT_TRUE(Control<QPushButton>(IDOK)->isDefault());
    EXPECT_EQ(Control<QCheckBox>(IDC_FIND_WHOLE_WORD)->text(), "単語単位で探す(&W)");
    // Drops the end signal that the previous round's Cancel recorded, so that the count below is
    // this round's alone.
    m_notes.clear();
    // No control has been touched, so the options sent must equal the preset: it has gone into the
    // controls and been read back.
    Click(IDOK);
    ASSERT_EQ(m_notes.size(), 1u) << c.name;
    EXPECT_EQ(m_notes[0].options, p) << "the preset as it is, " << c.name;
    Click(IDCANCEL);
  }
}

TEST_F(FindDialogTest, FindNextNotifiesTheOwnerWithTheOptionsOfTheControls) {
  Open(Utf8ToCp932("漢字ｶﾅ"));
  Click(IDOK);
  Click(IDC_FIND_MATCH_CASE);
  Click(IDC_FIND_WHOLE_WORD);
  Click(IDC_FIND_UP);
  // End removes any selection and puts the cursor last, so the x is appended to the text instead
  // of replacing it.
  QTest::keyClick(Edit(), Qt::Key_End);
  QTest::keyClicks(Edit(), "x");
  QTest::keyClick(Edit(), Qt::Key_Return);
  const std::string kanji = Utf8ToCp932("漢字ｶﾅ");
  const std::vector<Notification> expected = {
      Next(kanji, true, false, false),
      Next(kanji + "x", false, true, true),
  };
  // The whole list is compared, so a signal sent by a mere click on an option would fail the test
  // as well.
  EXPECT_EQ(m_notes, expected);
  EXPECT_TRUE(m_dialog->isVisible()) << "Find Next keeps the dialog";
}

TEST_F(FindDialogTest, MnemonicsReachTheirControls) {
  CFindReplaceDialog* dialog = Open("abc");
  // Qt delivers mnemonics to the active window, so the test waits for activation before it sends
  // the first key.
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
  ASSERT_TRUE(QTest::qWaitFor([this] { return !m_notes.empty(); }));
  // Alt+U turned the direction to up and Alt+C switched matching case on, hence down=false and
  // case=true.
  const std::vector<Notification> expected = {Next("abc", false, true, false)};
  EXPECT_EQ(m_notes, expected);
}

TEST_F(FindDialogTest, FindNextWaitsForATextToFind) {
  Open("");
  auto* findNext = Control<QPushButton>(IDOK);
  EXPECT_FALSE(findNext->isEnabled());
  QTest::keyClick(Edit(), Qt::Key_Return);
  // accept is virtual in QDialog, so the call through the base still runs the dialog's own
  // override if it has one.
  static_cast<QDialog*>(m_dialog)->accept();  // as the toolkit ends a dialog
  EXPECT_TRUE(m_notes.empty());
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
    m_notes.clear();
    Open("abc", {"abc", true, true, false});
    end();
    // Exactly one end signal and no Find Next, whichever way the dialog is closed.
    const std::vector<Notification> expected = {kTerminated};
    EXPECT_EQ(m_notes, expected) << name;
    ASSERT_TRUE(m_dialog) << "deleted only once control is back in the event loop";
    EXPECT_FALSE(m_dialog->isVisible()) << name;
    // Deferred deletions normally wait for the event loop; this carries them out now, and the
    // QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_dialog) << name;
  }
}

struct LimitCase {
  const char* name;
  std::string seed;  // code page 932
  // What the dialog keeps of the seed, also in code page 932.
  std::string kept;
};

TEST_F(FindDialogTest, TheTextToFindIsAtMost127BytesOfCodePage932) {
  const std::string kanji = Utf8ToCp932("漢");
  // A kanji takes two bytes and is kept or dropped whole: after 126 bytes it would reach 128, so
  // 126 remain; after 125 it reaches exactly 127, and the b that follows no longer fits.
  const LimitCase cases[] = {
      {"a 255-byte seed", std::string(255, 'a'), std::string(127, 'a')},
      {"a kanji across the limit", std::string(126, 'a') + kanji, std::string(126, 'a')},
      {"a kanji up to the limit", std::string(125, 'a') + kanji + "b",
       std::string(125, 'a') + kanji},
      {"half-width kana are one byte each", std::string(130, '\xB1'), std::string(127, '\xB1')},
  };
  for (const LimitCase& c : cases) {
    Open(c.seed);
    Click(IDOK);
    ASSERT_FALSE(m_notes.empty());
    // The notes pile up over the rounds, so only the last one belongs to this case.
    EXPECT_EQ(m_notes.back().options.what, c.kept) << c.name;
    // No room for a kanji.
    QTest::keyClick(Edit(), Qt::Key_End);
    // In the case with 126 bytes kept, one byte is still free, yet the two-byte kanji must be
    // refused.
    Type(Edit(), "漢");
    EXPECT_EQ(Utf8ToCp932(Edit()->text().toStdString()), c.kept) << c.name;
    Click(IDCANCEL);
  }
  Open(std::string(124, 'a'));
  QTest::keyClick(Edit(), Qt::Key_End);
  // From 124 bytes, 漢 makes 126, 字 would make 128 and is refused, x fills the last byte to 127,
  // and y is refused.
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
  // The literal is in two pieces because the letter a is a hex digit and would otherwise be read
  // as part of the escape \x40.
  Open(seed);
  Click(IDOK);
  QTest::keyClick(Edit(), Qt::Key_End);
  // An edit at the end must leave the bytes before it as they were, so the second search expects
  // the seed's own codes followed by z.
  QTest::keyClicks(Edit(), "z");
  Click(IDOK);
  ASSERT_EQ(m_notes.size(), 2u);
  EXPECT_EQ(m_notes[0].options.what, seed);
  EXPECT_EQ(m_notes[1].options.what, seed + "z");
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
    // With everything selected, the commit replaces the previous case's text.
    Edit()->selectAll();
    QInputMethodEvent event;
    // The string goes in as one commit, which keeps the two UTF-16 halves of U+1F600 together;
    // they must give one unmatchable byte, not two. A typed question mark has to remain a plain
    // one.
    event.setCommitString(QString::fromUtf8(c.typed));
    QApplication::sendEvent(Edit(), &event);
    Click(IDOK);
    ASSERT_FALSE(m_notes.empty());
    EXPECT_EQ(m_notes.back().options.what, c.what) << c.typed;
  }
  Click(IDCANCEL);
}

TEST_F(FindDialogTest, ASecondWindowIsRefused) {
  CFindReplaceDialog* dialog = Open("a");
  // The refused call must also leave the open window as it was: its edit still shows "a", not "b".
  EXPECT_FALSE(dialog->Create({"b", true, false, false}, &m_owner));
  EXPECT_EQ(Edit()->text(), "a");
  Click(IDCANCEL);
}

}  // namespace
