// The keys scroll a real view: each navigation key with and without Ctrl,
// and the letters of the pager less with the setting ResembleLess on and
// off, q closing the frame and v asking for the editor.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "platform/ui/frame_wnd.h"
#include "tests/platform/ui/client_view.h"
#include "tests/view/view_fixture.h"

namespace {

// What a view shows: the window's full rows and columns (margin included).
struct Window {
  int rows, columns;
};

// Both quotients round down, so a partly visible row or column does not count. A client 200 high
// with lines of 16 gives 12 rows.
Window WindowOf(const CTextView& view) {
  CRect client;
  view.GetClientRect(&client);
  return {client.Height() / view.GetLineHeight(), client.Width() / view.GetCharWidth()};
}

// Far enough from the top and left edges that a jump of 20 columns or a page up is not cut short.
constexpr GridPoint kStart{30, 30};
// 40 lines of 100 letters: 80 display lines of the 80-column page.
constexpr int32_t kDisplayLines = 80;
constexpr int32_t kPageEnd = 81;

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers keys;
  // A function, because the row and column counts depend on the font and are known only once the
  // view exists.
  std::function<GridPoint(Window)> expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class NavigationKeyTest : public ViewTest, public testing::WithParamInterface<KeyCase> {};

// Each line of 100 letters wraps into 80 and 20, which makes 80 display lines; the last newline
// adds none. With 12 rows PageDown goes from 30 to 41, keeping one line in common, and Ctrl+End
// goes to 80 - 12 = 68. The std::max in the End cases means that these keys do not scroll back
// when the view is already further on.
TEST_P(NavigationKeyTest, ScrollsOneStep) {
  const KeyCase& c = GetParam();
  std::string text;
  for (int i = 0; i < kDisplayLines / 2; ++i) text += std::string(100, 'x') + "\n";
  Load(doc, text);
  auto view = MakeView(doc, 300, 200);
  // A wrong extent would shift the expected End positions, so the test stops here rather than
  // blame the key.
  ASSERT_EQ(view->GetTextExtent(), (GridPoint{kPageEnd, kDisplayLines}));
  view->ScrollToPosition(kStart);
  ASSERT_EQ(view->GetScrollPosition(), kStart);
  QTest::keyClick(view.get(), c.key, c.keys);
  EXPECT_EQ(view->GetScrollPosition(), c.expected(WindowOf(*view)));
}

const Qt::KeyboardModifiers kNone = {};
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

GridPoint At(int32_t x, int32_t y) { return GridPoint{x, y}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationKeyTest,
    testing::Values(
        KeyCase{"PageDown", Qt::Key_PageDown, kNone,
                [](Window w) { return At(30, 30 + w.rows - 1); }},
        KeyCase{"PageUp", Qt::Key_PageUp, kNone, [](Window w) { return At(30, 30 - w.rows + 1); }},
        KeyCase{"CtrlPageDownGoesRight", Qt::Key_PageDown, kCtrl,
                [](Window w) { return At(std::min(30 + w.columns - 1, kPageEnd), 30); }},
        KeyCase{"CtrlPageUpGoesLeft", Qt::Key_PageUp, kCtrl,
                [](Window w) { return At(std::max(30 - w.columns + 1, 0), 30); }},
        KeyCase{"EndToTheRightEdge", Qt::Key_End, kNone,
                [](Window w) { return At(std::max(30, kPageEnd - w.columns), 30); }},
        KeyCase{"CtrlEndToTheLastLine", Qt::Key_End, kCtrl,
                [](Window w) { return At(30, std::max(30, kDisplayLines - w.rows)); }},
        KeyCase{"HomeToColumnZero", Qt::Key_Home, kNone, [](Window) { return At(0, 30); }},
        KeyCase{"CtrlHomeToTheTop", Qt::Key_Home, kCtrl, [](Window) { return At(30, 0); }},
        KeyCase{"Left", Qt::Key_Left, kNone, [](Window) { return At(29, 30); }},
        KeyCase{"CtrlLeftJumps", Qt::Key_Left, kCtrl, [](Window) { return At(10, 30); }},
        KeyCase{"Right", Qt::Key_Right, kNone, [](Window) { return At(31, 30); }},
        KeyCase{"CtrlRightJumps", Qt::Key_Right, kCtrl, [](Window) { return At(50, 30); }},
        KeyCase{"Up", Qt::Key_Up, kNone, [](Window) { return At(30, 29); }},
        KeyCase{"Down", Qt::Key_Down, kNone, [](Window) { return At(30, 31); }},
        KeyCase{"CtrlUpDoesNothing", Qt::Key_Up, kCtrl, [](Window) { return kStart; }},
        KeyCase{"CtrlDownDoesNothing", Qt::Key_Down, kCtrl, [](Window) { return kStart; }},
        KeyCase{"ShiftIsNotLookedAt", Qt::Key_Down, Qt::ShiftModifier,
                [](Window) { return At(30, 31); }},
        KeyCase{"OtherKeysDoNothing", Qt::Key_Return, kNone, [](Window) { return kStart; }},
        KeyCase{"LettersWithoutTheSettingDoNothing", Qt::Key_J, kNone,
                [](Window) { return kStart; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ViewTest, ARepeatCountIsStillOneStep) {
  Load(doc, NumberedLines(100));
  auto view = MakeView(doc, 300, 200);
  view->OnKeyDown(Qt::Key_Down, 5, KF_REPEAT);
  EXPECT_EQ(view->GetScrollPosition().y, 1);
}

// A frame that records its closing instead of closing, around a view that
// records the editor requests.
class ClosingFrame : public CFrameWnd {
 public:
  // Not calling the base class keeps the frame usable for the checks that follow.
  void OnClose() override { ++closes; }
  int closes = 0;
};

class LessView : public CNomikaView {
 public:
  using CNomikaView::CNomikaView;
  void LaunchEditor() override { ++launches; }
  int launches = 0;
};

// Show must run before Type, because view is null until then. The view is created inside frame, so
// frame has to outlive every use of it.
class LessTest : public ViewTest {
 protected:
  // The setting and the text are in place before the view is created, and the window must be
  // exposed before keys are sent to it. The function has to return void, since ASSERT_TRUE leaves
  // it with a plain return.
  void Show(const std::string& text, bool resembleLess) {
    host.settings.ResembleLess.value = resembleLess ? 1 : 0;
    Load(doc, text);
    CCreateContext context;
    context.m_pNewViewClass = MakeViewFactory<LessView>();
    context.m_pCurrentDoc = &doc;
    view = static_cast<LessView*>(CreateClientView(frame.get(), &context));
    frame->resize(400, 300);
    frame->InitialUpdateFrame(&doc, TRUE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  // The close asked for by q happens in the event loop, not during the key click, so the events
  // are run here and a check after Type sees the result.
  void Type(char ch) {
    QTest::keyClick(view, ch);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<ClosingFrame> frame = std::make_unique<ClosingFrame>();
  LessView* view = nullptr;
};

struct LetterCase {
  const char* name;
  char letter;
  // The top line with ResembleLess on, from line 50 of 100.
  std::function<int32_t(Window)> top;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

// In the middle of the text, so that steps and pages have room in both directions.
constexpr int32_t kFrom = 50;
constexpr int32_t kLines = 100;

// Each letter is paired with false and true, so 17 letters make 34 tests.
class LetterTest : public LessTest,
                   public testing::WithParamInterface<std::tuple<LetterCase, bool>> {};

TEST_P(LetterTest, ScrollsOnlyWithTheSetting) {
  const auto& [c, resembleLess] = GetParam();
  Show(NumberedLines(kLines), resembleLess);
  view->ScrollToPosition({0, kFrom});
  Type(c.letter);
  EXPECT_EQ(view->GetScrollPosition().y, resembleLess ? c.top(WindowOf(*view)) : kFrom);
  EXPECT_EQ(frame->closes, 0);
  EXPECT_EQ(view->launches, 0);
}

const auto kUnmoved = [](Window) { return kFrom; };

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterTest,
    testing::Combine(
        testing::Values(
            LetterCase{"Space", ' ', [](Window w) { return kFrom + w.rows - 1; }},
            LetterCase{"f", 'f', [](Window w) { return kFrom + w.rows - 1; }},
            LetterCase{"b", 'b', [](Window w) { return kFrom - w.rows + 1; }},
            LetterCase{"e", 'e', [](Window) { return kFrom + 1; }},
            LetterCase{"j", 'j', [](Window) { return kFrom + 1; }},
            LetterCase{"y", 'y', [](Window) { return kFrom - 1; }},
            LetterCase{"k", 'k', [](Window) { return kFrom - 1; }},
            LetterCase{"g", 'g', [](Window) { return 0; }},
            LetterCase{"Less", '<', [](Window) { return 0; }},
            LetterCase{"CapitalG", 'G', [](Window w) { return std::max(kFrom, kLines - w.rows); }},
            LetterCase{"Greater", '>', [](Window w) { return std::max(kFrom, kLines - w.rows); }},
            LetterCase{"CapitalF", 'F', kUnmoved}, LetterCase{"CapitalJ", 'J', kUnmoved},
            LetterCase{"CapitalK", 'K', kUnmoved}, LetterCase{"CapitalQ", 'Q', kUnmoved},
            LetterCase{"CapitalV", 'V', kUnmoved}, LetterCase{"UnlistedN", 'n', kUnmoved}),
        testing::Bool()),
    [](const auto& info) {
      // GoogleTest wants unique names made of letters, digits and underscores, so '<' goes by the
      // name Less and the suffix separates the two modes.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "WithResembleLess" : "Without");
    });

TEST_F(LessTest, QClosesTheFrameOnceBackInTheEventLoop) {
  Show(NumberedLines(10), true);
  // Not Type, which would run the event loop at once and hide that the close comes only
  // afterwards.
  QTest::keyClick(view, 'q');
  EXPECT_EQ(frame->closes, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->closes, 1);
}

TEST_F(LessTest, QWithoutTheSettingKeepsTheFrame) {
  Show(NumberedLines(10), false);
  // Type runs the events, so a count of 0 also means that no close was left waiting.
  Type('q');
  EXPECT_EQ(frame->closes, 0);
}

struct EditorCase {
  const char* name;
  const char* text;
  bool resembleLess;
  char letter;
  int launches;
};
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

class EditorLetterTest : public LessTest, public testing::WithParamInterface<EditorCase> {};

// A launch takes three things together: the small letter, the setting and a document with text.
// The three cases that expect 0 each take away one of them.
TEST_P(EditorLetterTest, AsksForTheEditor) {
  const EditorCase& c = GetParam();
  Show(c.text, c.resembleLess);
  Type(c.letter);
  EXPECT_EQ(view->launches, c.launches);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorLetterTest,
                         testing::Values(EditorCase{"VWithText", "abc\n", true, 'v', 1},
                                         EditorCase{"CapitalVDoesNothing", "abc\n", true, 'V', 0},
                                         EditorCase{"VWithoutTheSetting", "abc\n", false, 'v', 0},
                                         EditorCase{"VInAnEmptyDocument", "", true, 'v', 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LessTest, StepsStopAtTheEndOfTheText) {
  Show(NumberedLines(kLines), true);
  for (int i = 0; i < kLines + 20; ++i) Type('j');
  EXPECT_EQ(view->GetScrollPosition().y, kLines);  // the window shows no line
  Type('g');
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(LessTest, CapitalGInAShortDocumentStays) {
  Show(NumberedLines(3), true);
  // The window has more than 3 rows, so 3 minus the rows would be negative, and the top line stays
  // at 0.
  Type('G');
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}

}  // namespace
