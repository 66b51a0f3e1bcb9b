// The find command in the running application, driven through the find
// dialog's own controls: the seed, Find Next forwards and backwards with
// case and whole-word matching, the not-found message, the match selected
// and scrolled into view, one dialog at a time, and its end.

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
#include <ostream>

#include "app_fixture.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "view/nomika_view.h"

namespace {

// Text typed into `widget` as an input method commits it, so that any
// character can be typed.
void Type(QWidget* widget, const QString& text) {
  // Committed text replaces the edit's selection, so callers select everything first when the old
  // text has to go. sendEvent is synchronous: the text is in place on return.
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// Start() shows a text, Find() sends the command that opens the dialog, and the helpers then work
// its controls with simulated clicks and typing. Results are read from the view's selection and
// the recorded messages.
class FindCommandTest : public AppTest {
 protected:
  void Start(const std::string& text) {
    app = std::make_unique<TestNomikaApp>(Profile(), MakeFile("shown.txt", text));
    ASSERT_TRUE(app->InitInstance());
    // A fixed size, laid out before the test goes on, since the scrolling test computes with the
    // view's height.
    app->Frame()->resize(500, 400);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    if (app) app->End();
  }
  CNomikaView* View() const { return dynamic_cast<CNomikaView*>(app->Frame()->GetActiveView()); }
  // Asks the frame afresh each time, so it is null once the dialog has closed. Control(), Edit(),
  // Click() and Set() go through it and need an open dialog.
  CFindReplaceDialog* Dialog() const { return app->Frame()->GetFindDialog(); }
  template <class Widget>
  Widget* Control(UINT id) const {
    return Dialog()->template DlgItem<Widget>(static_cast<int>(id));
  }
  QLineEdit* Edit() const { return Control<QLineEdit>(IDC_FIND_WHAT); }
  void Click(UINT id) const { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }
  // Sets a check box or radio button by clicking it when it differs.
  void Set(UINT id, bool on) const {
    // Clicking a box that is already checked would clear it. A radio button can be switched on
    // this way but not off; to change direction, pass true for the other button.
    if (Control<QAbstractButton>(id)->isChecked() != on) Click(id);
  }
  void Find() { ASSERT_TRUE(app->Frame()->OnCommand(ID_EDIT_FIND)); }
  // Offsets into the text, not display positions. The end is exclusive: "ab" at the very start
  // gives {0, 2}.
  std::pair<TextPos, TextPos> Selected() const {
    TextPos from = 0, to = 0;
    View()->GetSelectionTextRange(&from, &to);
    return {from, to};
  }

  std::unique_ptr<TestNomikaApp> app;
};

// What the user sets in the dialog before one press of Find Next.
struct Press {
  const char* what;
  bool down, matchCase, wholeWord;
  // When false, `from` and `to` are not read; the test then wants one message, one beep and an
  // unchanged selection.
  bool found;
  // Counted in bytes of the internal text, so two kanji span four: the second 日本 of the DoubleByte
  // case is 8 to 12.
  TextPos from = 0, to = 0;
};

// The presses run in order in one dialog, each searching on from the selection the last one left.
// In "ABAB abab", "ab" without case is found at 0, 2 and 5 going down, then at 2 and 0 going up;
// one more press finds nothing, as the search does not wrap round.
struct DialogCase {
  const char* name;
  std::string text;
  std::vector<Press> presses;
};
// googletest finds this by its name and argument type, and shows the case's name in place of the
// raw members.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class FindDialogCaseTest : public FindCommandTest,
                           public testing::WithParamInterface<DialogCase> {};

TEST_P(FindDialogCaseTest, FindNextSelectsEachMatch) {
  const DialogCase& c = GetParam();
  Start(c.text);
  Find();
  ASSERT_NE(Dialog(), nullptr);
  for (size_t i = 0; i < c.presses.size(); ++i) {
    const Press& p = c.presses[i];
    Edit()->selectAll();
    Type(Edit(), QString::fromUtf8(p.what));
    Set(p.down ? IDC_FIND_DOWN : IDC_FIND_UP, true);
    Set(IDC_FIND_MATCH_CASE, p.matchCase);
    Set(IDC_FIND_WHOLE_WORD, p.wholeWord);
    // Drops what earlier presses left, so the counts below belong to this press alone.
    m_ui.Clear();
    const auto before = Selected();
    Click(IDOK);
    if (p.found) {
      EXPECT_TRUE(m_ui.Messages().empty()) << c.name << " press " << i;
      EXPECT_EQ(Selected(), std::make_pair(p.from, p.to)) << c.name << " press " << i;
    } else {
      ASSERT_EQ(m_ui.Messages().size(), 1u) << c.name << " press " << i;
      EXPECT_EQ(m_ui.Messages()[0].text, "見つかりませんでした。");
      EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONASTERISK});
      EXPECT_EQ(Selected(), before) << c.name << " press " << i;
    }
  }
}

// Names for the bare flags in the table. In the WholeWord case kWord passes over "concat" and
// "cats" and reaches the "cat" at 12 to 15, where the full stop ends the word.
constexpr bool kDown = true, kUp = false, kCase = true, kWord = true, kFound = true;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Presses, FindDialogCaseTest,
    testing::Values(
        DialogCase{"ForwardsThenBackwards", "ABAB abab\n",
                   {{"ab", kDown, false, false, kFound, 0, 2},
                    {"ab", kDown, false, false, kFound, 2, 4},
                    {"ab", kDown, false, false, kFound, 5, 7},
                    {"ab", kUp, false, false, kFound, 2, 4},
                    {"ab", kUp, false, false, kFound, 0, 2},
                    {"ab", kUp, false, false, !kFound}}},
        DialogCase{"MatchCase", "ABAB abab\n",
                   {{"ab", kDown, kCase, false, kFound, 5, 7},
                    {"AB", kUp, kCase, false, kFound, 2, 4}}},
        DialogCase{"WholeWord", "concat cats cat.\n",
                   {{"cat", kDown, false, kWord, kFound, 12, 15},
                    {"cat", kUp, false, kWord, !kFound}}},
        DialogCase{"DoubleByte", "\x93\xfa\x96{\x8c\xea\x82\xcc\x93\xfa\x96{\n",
                   {{"日本", kDown, false, false, kFound, 0, 4},
                    {"日本", kDown, false, false, kFound, 8, 12},
                    {"日本", kDown, false, false, !kFound}}},
        // A character the internal text cannot hold is never found, not as
        // the "?" the code page would give it.
        DialogCase{"OutsideCodePage932", "what? yes? no\n",
                   {{"é", kDown, false, false, !kFound},
                    {"?", kDown, false, false, kFound, 4, 5},
                    {"é", kDown, false, false, !kFound},
                    {"\U0001F600", kDown, false, false, !kFound},
                    {"s? é", kUp, false, false, !kFound}}}));
// clang-format on

TEST_F(FindCommandTest, TheSeedIsTheSelectionAndTheDialogKeeps127Bytes) {
  // 300 one-byte characters, far more than the dialog keeps, so the seed must be cut.
  Start(std::string(300, 'p') + "\n");
  View()->SelectAll();
  Find();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Dialog()->isVisible());
  EXPECT_EQ(Edit()->text().toStdString(), std::string(127, 'p'));
  EXPECT_TRUE(Control<QRadioButton>(IDC_FIND_DOWN)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(IDC_FIND_MATCH_CASE)->isChecked());
}

TEST_F(FindCommandTest, OneDialogAtATimeKeepingWhatTheUserSetUntilClosed) {
  Start("abc\tdef\nabc\n");
  // Positions are {column, line}: this selects the whole first line with its tab and line end, of
  // which the seed keeps "abc".
  View()->SetSelection({0, 0}, {0, 1});
  Find();
  // A QPointer turns null when its object is deleted, which is how the test sees the dialog go.
  const QPointer<CFindReplaceDialog> first = Dialog();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Edit()->text(), "abc") << "up to the tab";
  Edit()->selectAll();
  QTest::keyClicks(Edit(), "def");
  Set(IDC_FIND_UP, true);
  Set(IDC_FIND_MATCH_CASE, true);

  // Selects "ab" on the second line. The open dialog must ignore it; the one opened after the
  // close takes it.
  View()->SetSelection({0, 1}, {2, 1});
  Find();
  EXPECT_EQ(Dialog(), first) << "only activated";
  EXPECT_EQ(Edit()->text(), "def");
  EXPECT_TRUE(Control<QRadioButton>(IDC_FIND_UP)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(IDC_FIND_MATCH_CASE)->isChecked());

  Click(IDCANCEL);
  EXPECT_EQ(Dialog(), nullptr) << "the frame forgets the closed dialog";
  // Qt holds back deferred deletions until control returns to the event loop, which does not
  // happen inside a test, so they are delivered explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first) << "the closed dialog deleted itself";
  Find();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Edit()->text(), "ab") << "a new dialog takes the new seed";
  EXPECT_TRUE(Control<QRadioButton>(IDC_FIND_DOWN)->isChecked()) << "and starts downwards";
}

TEST_F(FindCommandTest, EscAndTheCloseBoxEndTheDialogAsCancelDoes) {
  Start("abc\n");
  // Functions, because the controls have to be looked up in the dialog that is open when each one
  // is called.
  const std::vector<std::pair<const char*, std::function<void()>>> ends = {
      {"Esc", [this] { QTest::keyClick(Edit(), Qt::Key_Escape); }},
      {"close box", [this] { Dialog()->close(); }},
  };
  for (const auto& [name, end] : ends) {
    Find();
    const QPointer<CFindReplaceDialog> dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << name;
    end();
    EXPECT_EQ(Dialog(), nullptr) << name;
    // The pointer is still valid here: the closed dialog is hidden, and it is deleted by the
    // delivery of events that follows.
    EXPECT_FALSE(dialog->isVisible()) << name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog) << name;
  }
  Find();
  Type(Edit(), "b");
  Click(IDOK);
  EXPECT_EQ(Selected(), std::make_pair(TextPos{1}, TextPos{2})) << "a new dialog reaches the view";
}

TEST_F(FindCommandTest, AMatchFarBelowIsSelectedAndScrolledIntoView) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\n";
  Start(text);
  Find();
  Edit()->selectAll();
  QTest::keyClicks(Edit(), "line 400");
  Click(IDOK);
  CNomikaView* view = View();
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{0, 400}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{8, 400}));
  const int32_t rows = view->viewport()->height() / view->GetLineHeight();
  EXPECT_EQ(view->GetScrollPosition().y, 400 - rows + 1) << "the match's line is the bottom row";
  const CStatusBar& bar = app->Frame()->m_wndStatusBar;
  // The pane gives the top line counted from 1, right-aligned in 13 characters: in the same
  // example, 382.
  EXPECT_EQ(bar.GetPaneText(bar.CommandToIndex(IDS_INDICATOR_LINE)),
            QString("%1").arg(400 - rows + 2, 13).toStdString());
}

}  // namespace
