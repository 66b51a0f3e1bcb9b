// One search at a time on a real view: where it starts (the selection in
// view, else the visible lines), overlapping matches, case and whole-word
// matching at double-byte characters, the end of a wrapped line, scrolling
// the match into view, the not-found outcome, and the find command's seed.

#include <ostream>
#include <vector>

#include "platform/core/recording_user_interface.h"
#include "platform/ui/frame_wnd.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "tests/platform/ui/client_view.h"
#include "tests/view/view_fixture.h"

namespace {

// Drives DoFind on a view and reads the outcome from two places: the selection in the view, and
// the messages, beeps and wait events kept by a recording user interface, where no message means a
// match. The parameterized test sends a list of requests to one view, so the selection left by one
// step is the starting point of the next. The single tests look at display positions and
// scrolling, and the last one sends the find command to a view inside a frame that records the
// seed.
struct Step {
  FindRequest request;
  bool found;
  TextPos from = 0, to = 0;  // the selection afterwards, when found
};

struct FindCase {
  const char* name;
  std::string text;
  std::vector<Step> steps;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// FindRequest is filled by position: text, down, match case, whole word. A whole-word search that
// ignores case is therefore written Down("cat", FALSE, kWord).
FindRequest Down(const char* what, BOOL matchCase = FALSE, BOOL wholeWord = FALSE) {
  return FindRequest{what, TRUE, matchCase, wholeWord};
}
FindRequest Up(const char* what, BOOL matchCase = FALSE, BOOL wholeWord = FALSE) {
  return FindRequest{what, FALSE, matchCase, wholeWord};
}
constexpr BOOL kCase = TRUE, kWord = TRUE;

class FindTest : public ViewTest {
 protected:
  // The cases hold raw bytes that must load as double-byte characters, so the encoding is fixed
  // before any Load.
  FindTest() { host.openRequest.encodingMode = kShiftJis; }
  // The wrap width has to reach the document through LoadLayoutSettings before the text is loaded
  // and the view is made. It is narrowed to int16_t, so wrap must fit that type.
  std::unique_ptr<TestView> Show(const std::string& text, int wrap = 80, int width = 400,
                                 int height = 300) {
    host.settings.WrapColumns.value = static_cast<int16_t>(wrap);
    doc.LoadLayoutSettings();
    Load(doc, text);
    return MakeView(doc, width, height);
  }
  static std::pair<TextPos, TextPos> Selected(const CNomikaView& view) {
    TextPos from = 0, to = 0;
    view.GetSelectionTextRange(&from, &to);
    return {from, to};
  }
  static int32_t Rows(const CTextView& view) {
    return view.viewport()->height() / view.GetLineHeight();
  }
  RecordingUserInterface ui;
  // Declared after ui, so it is destroyed first and never refers to a recorder that is already
  // gone.
  ScopedUserInterface installed{ui};
};

class FindSequenceTest : public FindTest, public testing::WithParamInterface<FindCase> {};

// Positions are byte offsets with an exclusive end. In "aaa" the match 0 to 2 is followed by 1 to
// 3, so the next search begins one character after the start of the match, not at its end. In the
// whole-word case "cats" at 0 and "concat" at 5 are passed over and 16 to 19 is the first hit.
TEST_P(FindSequenceTest, EachFindNextGoesOnFromTheLastMatch) {
  const FindCase& c = GetParam();
  auto view = Show(c.text);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    const auto before = Selected(*view);
    // Cleared for each step, since an empty message list is what counts as found.
    ui.Clear();
    view->DoFind(s.request);
    EXPECT_EQ(ui.Messages().empty(), s.found) << c.name << " step " << i;
    if (s.found) {
      EXPECT_EQ(Selected(*view), std::make_pair(s.from, s.to)) << c.name << " step " << i;
    } else {
      // A failed search must keep the old selection, which is also where the next step starts.
      EXPECT_EQ(Selected(*view), before) << c.name << " step " << i;
    }
  }
}

const std::string kKatakanaA = "\x83\x41";  // its second byte is "A"

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, FindSequenceTest,
    testing::Values(
        FindCase{"NextMatchesFollowAndTheEndSaysSo", "ABAB",
                 {{Down("AB"), true, 0, 2}, {Down("AB"), true, 2, 4}, {Down("AB"), false}}},
        FindCase{"OverlappingMatches", "aaa",
                 {{Down("aa"), true, 0, 2}, {Down("aa"), true, 1, 3}, {Down("aa"), false}}},
        FindCase{"UpFromTheVeryStartDoesNotSearch", "aXa",
                 {{Down("a"), true, 0, 1}, {Up("a"), false}}},
        FindCase{"UpWithoutSelectionStartsAtTheEnd", "abc abc",
                 {{Up("abc"), true, 4, 7}, {Up("abc"), true, 0, 3}, {Up("abc"), false}}},
        FindCase{"CaseFolded", "ABC Abc abc",
                 {{Down("abc"), true, 0, 3}, {Down("abc"), true, 4, 7}, {Down("abc"), true, 8, 11}}},
        FindCase{"CaseMatched", "ABC Abc abc",
                 {{Down("abc", kCase), true, 8, 11}, {Down("abc", kCase), false}}},
        FindCase{"NeverOnASecondByte", kKatakanaA + "a",
                 {{Down("A"), true, 2, 3}, {Down("A"), false}, {Up("A", kCase), false}}},
        FindCase{"NeverHalfACharacterEitherCase", kKatakanaA + kKatakanaA,
                 {{Down("A"), false}, {Up("A", kCase), false}}},
        FindCase{"WholeWords", "cats concat the cat sat cat.\ncat",
                 {{Down("cat", FALSE, kWord), true, 16, 19}, {Down("cat", FALSE, kWord), true, 24, 27},
                  {Down("cat", FALSE, kWord), true, 29, 32}, {Down("cat", FALSE, kWord), false}}},
        FindCase{"WholeWordBesideDoubleByte", "\x82\xa0" "cat\x82\xa0" "cats",
                 {{Down("cat", FALSE, kWord), true, 2, 5}, {Down("cat", FALSE, kWord), false}}},
        FindCase{"EmptyOrLongerThanTheText", "abc",
                 {{Down(""), false}, {Down("abcd"), false}}}));
// clang-format on

TEST_F(FindTest, NotFoundSaysSoAndLeavesSelectionAndScroll) {
  auto view = Show(NumberedLines(100));
  view->SetSelection({0, 30}, {4, 30});
  view->ScrollToPosition({0, 20});
  ui.Clear();
  view->DoFind(Down("absent"));
  // The order matters: the wait state ends before the beep and the message.
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"wait on", "wait off", "beep", "message"}));
  EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONASTERISK});
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, "見つかりませんでした。");
  EXPECT_EQ(ui.Messages()[0].style, unsigned{MB_ICONASTERISK | MB_OK});
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{0, 30}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{4, 30}));
  EXPECT_EQ(view->GetScrollPosition(), (GridPoint{0, 20}));
}

TEST_F(FindTest, AMatchAtTheEndOfAWrappedLineEndsOnThatLine) {
  auto view = Show("abcdefghij", 5);
  view->DoFind(Down("de"));
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{3, 0}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{6, 0}));
  EXPECT_EQ(Selected(*view), std::make_pair(TextPos{3}, TextPos{5}));
}

TEST_F(FindTest, ASelectionOutOfViewIsNotWhereTheSearchStarts) {
  auto view = Show(NumberedLines(100));
  view->DoFind(Down("line"));
  ASSERT_EQ(Selected(*view).first, 0u);
  view->ScrollToPosition({0, 50});
  view->DoFind(Down("line"));
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{0, 50})) << "from the top line, not after line 0";
  view->ScrollToPosition({0, 60});
  view->DoFind(Up("ne"));
  EXPECT_EQ(view->GetAnchor().line, 60 + Rows(*view) - 1) << "from the end of the last row";
}

TEST_F(FindTest, AMatchBelowBecomesTheBottomRowAndATallOneShowsItsFirstLine) {
  auto view = Show(NumberedLines(100));
  const int32_t rows = Rows(*view);
  view->DoFind(Down("line 50"));
  EXPECT_EQ(view->GetScrollPosition().y, 50 - rows + 1);
  view->DoFind(Up("line 3", FALSE, kWord));
  EXPECT_EQ(view->GetAnchor().line, 3);
  EXPECT_EQ(view->GetScrollPosition().y, 3) << "a match above becomes the top row";

  // Display lines 1 to 3 in a window of two rows.
  auto tall = Show("xxxxabcdefghijklyyyy", 4);
  const int lineHeight = tall->GetLineHeight();
  // The height minus the viewport height is what surrounds the viewport, so the viewport becomes
  // two and a half lines high. The extra half line keeps the quotient in Rows at 2.
  tall->resize(400, tall->height() - tall->viewport()->height() + 2 * lineHeight + lineHeight / 2);
  Flush(*tall);
  ASSERT_EQ(Rows(*tall), 2);
  tall->DoFind(Down("abcdefghijkl"));
  EXPECT_EQ(tall->GetScrollPosition().y, 1);
}

TEST_F(FindTest, AMatchOutsideTheColumnsScrollsSideways) {
  const std::string far(150, 'x');
  // 150 + 7 + 60 letters make 217 columns, below the wrap width of 250, so all stay on one display
  // line: "target" at 150 to 156, the last word from 157.
  auto view = Show(far + "target " + std::string(60, 'w') + "\n", 250, 200, 200);
  const int cw = view->GetCharWidth();
  const int visibleColumns = (view->viewport()->width() - CTextView::TextMargin) / cw;
  view->DoFind(Down("target"));
  const int32_t x = view->GetScrollPosition().x;
  EXPECT_LE(x, 150);
  EXPECT_GE(x + visibleColumns, 156) << "the right edge in view";
  // The temporary string lives until the end of the full expression, so its pointer holds through
  // DoFind.
  view->DoFind(Down(std::string(60, 'w').c_str()));
  EXPECT_EQ(view->GetScrollPosition().x, 157) << "wider than the window: the left edge wins";
}

// A frame whose find dialog only records what it was asked.
class FindFrame : public CFrameWnd, public MainFrameServices {
 public:
  BOOL ShowFindDialog(const std::string& seed) override {
    seeds.push_back(seed);
    return dialogAnswer;
  }
  CMenu* GetContextMenu() override { return nullptr; }
  void SetOpenRequest(int16_t, int16_t) override {}
  std::vector<std::string> seeds;
  BOOL dialogAnswer = TRUE;
};

TEST_F(FindTest, TheFindCommandSeedsTheDialogWithTheSelectionsFirstPlainText) {
  struct Row {
    const char* name;
    std::string text;
    DisplayPos anchor, end;
    std::string seed;
  };
  const std::string printable(300, 'p');
  const Row rows[] = {
      {"up to the first tab", "abc\tdef\n", {0, 0}, {0, 1}, "abc"},
      {"up to the line end, backwards", "\x93\xfa\x96{\nxyz", {0, 1}, {0, 0}, "\x93\xfa\x96{"},
      {"nothing selected", "abc", {0, 0}, {0, 0}, ""},
      {"at most 255 bytes", printable, {0, 0}, {0, 1}, std::string(255, 'p')},
  };
  for (const Row& r : rows) {
    // One document serves all rows, so the text of the previous row has to go first.
    doc.DeleteContents();
    // 255 columns let one display line hold 255 of the 300 letters, so selecting from {0, 0} to
    // {0, 1} covers them.
    host.settings.WrapColumns.value = 255;
    doc.LoadLayoutSettings();
    Load(doc, r.text);
    // A new frame for each row starts with an empty seed list and dialogAnswer TRUE.
    auto frame = std::make_unique<FindFrame>();
    CCreateContext context;
    context.m_pNewViewClass = MakeViewFactory<CNomikaView>();
    context.m_pCurrentDoc = &doc;
    auto* view = static_cast<CNomikaView*>(CreateClientView(frame.get(), &context));
    frame->InitialUpdateFrame(&doc, TRUE);
    view->SetSelection(r.anchor, r.end);
    ui.Clear();
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_FIND, CN_COMMAND));
    EXPECT_EQ(frame->seeds, std::vector<std::string>{r.seed}) << r.name;
    EXPECT_TRUE(ui.Messages().empty()) << r.name;

    // The first command left no message, so the beep and the message checked below come from this
    // refusal by the dialog.
    frame->dialogAnswer = FALSE;
    view->OnCmdMsg(ID_EDIT_FIND, CN_COMMAND);
    EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << r.name;
    ASSERT_EQ(ui.Messages().size(), 1u) << r.name;
    EXPECT_EQ(ui.Messages()[0].text, LoadString(IDS_OUT_OF_MEMORY)) << r.name;
  }
}

}  // namespace
