// Copying to the clipboard: the CF_TEXT block of a byte range, what the copy
// of a selection puts on the real clipboard at double-byte characters, tabs,
// wrapped lines and the ends of lines and of the text, large copies, the wait
// cursor over the whole copy, the failures and what they leave (every
// exhausted allocation, and memory really running out), select all, and the
// update handlers.

#include <QClipboard>
#include <QMimeData>
#include <algorithm>
#include <chrono>
#include <ostream>
#include <random>

#include "codec/sjis_bytes.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/clipboard.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "tests/platform/ui/address_space_limit.h"
#include "tests/view/view_fixture.h"
#include "view/clipboard_text.h"

namespace {

constexpr int kWrap = 10;
constexpr int kPageEnd = kWrap + 1;

// What the clipboard holds as CF_TEXT, without the terminating NUL.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<clipboard not open>";
  if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// Another program's window, to hold the clipboard open.
struct OtherWindow : QWidget, CWnd {
  OtherWindow() : CWnd(this) {}
};

std::string InternalText(const CNomikaDoc& doc) {
  return std::string(reinterpret_cast<const char*>(doc.m_text.data), doc.GetTextLength());
}

class CopyTest : public ViewTest {
 protected:
  CopyTest() {
    host.settings.WrapColumns.value = kWrap;
    host.openRequest.encodingMode = kShiftJis;
    doc.LoadLayoutSettings();
  }
  // The view over `text`, whose internal form must be the bytes as given.
  std::unique_ptr<TestView> Show(const std::string& text) {
    Load(doc, text);
    EXPECT_EQ(InternalText(doc), text);
    return MakeView(doc, 400, 300);
  }
  RecordingUserInterface ui;
  ScopedUserInterface installed{ui};
};

struct BlockCase {
  const char* name;
  std::string text;
  TextPos from, to;
  std::string block;  // without its NUL
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class ClipboardBlockTest : public CopyTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(ClipboardBlockTest, HoldsTheRangeInClipboardForm) {
  const BlockCase& c = GetParam();
  Load(doc, c.text);
  ASSERT_EQ(InternalText(doc), c.text);
  HGLOBAL block = MakeClipboardText(doc.Laid(), c.from, c.to);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), c.block.size() + 1) << "exactly the size used";
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  EXPECT_EQ(std::string(bytes, GlobalSize(block)), c.block + std::string(1, '\0'));
  EXPECT_EQ(GlobalUnlock(block), 0u) << "handed out unlocked";
  GlobalFree(block);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ranges, ClipboardBlockTest,
    testing::Values(
        BlockCase{"LineEndsBecomeCrLf", "ab\ncd\n\n", 0, 7, "ab\r\ncd\r\n\r\n"},
        BlockCase{"NulAndControlsBecomeSpaces",
                  std::string("a\0b\x01\x1b\x7f\x80\xa0\xfd\xff", 10) + "c", 0, 11,
                  "a b       c"},
        BlockCase{"TabsAndKanaStay", "\tx\xB1\xDF~ ", 0, 6, "\tx\xB1\xDF~ "},
        BlockCase{"DoubleByteKeptWholeEvenWithAsciiSecondByte", "\x83\x41\x82\xA0", 0, 4,
                  "\x83\x41\x82\xA0"},
        BlockCase{"StartOnSecondByteTakesTheWholeCharacter", "\x82\xA0\x82\xA2", 1, 4,
                  "\x82\xA0\x82\xA2"},
        BlockCase{"EndOnSecondByteStopsBeforeTheCharacter", "\x82\xA0\x82\xA2", 0, 3, "\x82\xA0"},
        BlockCase{"EmptyRange", "abc", 2, 2, ""},
        BlockCase{"ManyLineEndsOutgrowTheEstimate", std::string(1000, '\n'), 0, 1000,
                  [] {
                    std::string s;
                    for (int i = 0; i < 1000; ++i) s += "\r\n";
                    return s;
                  }()}));
// clang-format on

// The block by the rule, a byte at a time from the start of the text: an end
// on a second byte moved back onto its character (the end of the text has no
// byte to be one), then LF as CR LF, a lead byte with the
// byte after it as they are, TAB, ASCII and kana as they are, all else a space.
std::string PlainBlock(const std::string& text, size_t from, size_t to) {
  auto characterStart = [&text](size_t pos) {
    if (pos == text.size()) return pos;
    size_t start = 0;
    while (start < pos) {
      const size_t next = start + (IsLeadByte(uint8_t(text[start])) ? 2 : 1);
      if (next > pos) return start;
      start = next;
    }
    return pos;
  };
  from = characterStart(from);
  to = characterStart(to);
  std::string out;
  for (size_t q = from; q < to; ++q) {
    const auto b = uint8_t(text[q]);
    if (b == '\n') {
      out += "\r\n";
    } else if (IsLeadByte(b)) {
      out += char(b);
      if (q + 1 < to) out += text[++q];
    } else if (b == '\t' || (b >= 0x20 && b <= 0x7E) || IsHalfwidthKana(b)) {
      out += char(b);
    } else {
      out += ' ';
    }
  }
  return out;
}

TEST(MakeClipboardText, GivesWhatTheRuleGivesForAnyBytesAndRange) {
  // Bytes of every class the rule tells apart, lead-range runs of every
  // length among them, even where no decoder would leave them.
  const uint8_t alphabet[] = {'\n', 0x00, '\t', 0x1B, 0x7F, 0x80, 0xA0, 0xFD, 0xFF, 'a',
                              0xB1, 0x81, 0x9F, 0xE0, 0xFC, 0x40, 0x7E, 0xA1, 0xDF};
  std::mt19937 random(3);
  std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1), shortText(0, 80),
      longText(0, 3000);
  for (int i = 0; i < 5000; ++i) {
    // Some long enough to grow the block and to be written in several runs.
    std::string text(i % 10 == 0 ? longText(random) : shortText(random), '\0');
    for (char& c : text) c = char(alphabet[pick(random)]);
    std::uniform_int_distribution<size_t> at(0, text.size());
    size_t from = at(random), to = at(random);
    if (from > to) std::swap(from, to);
    // One display line, so that finding the second bytes only counts back.
    const uint32_t lines[] = {0, uint32_t(text.size())};
    const LaidOutText laid(reinterpret_cast<const uint8_t*>(text.data()), lines[1], lines,
                           text.empty() ? 0 : 2, 255, 8);
    HGLOBAL block = MakeClipboardText(laid, TextPos(from), TextPos(to));
    ASSERT_NE(block, nullptr);
    const std::string made(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    ASSERT_EQ(made, PlainBlock(text, from, to) + '\0')
        << testing::PrintToString(text) << " [" << from << ", " << to << ")";
  }
}

TEST(MakeClipboardText, ABigCopyShowsItsProgressAndIsTheSameInRuns) {
  RecordingUserInterface ui;
  const ScopedUserInterface installed(ui);
  ui.SetProgressDelay(std::chrono::seconds(0));
  std::string text;
  for (int i = 0; i < (1 << 20); ++i) text += "a\x82\xA0\n\x81";  // pairs across the runs
  const uint32_t lines[] = {0, uint32_t(text.size())};
  const LaidOutText laid(reinterpret_cast<const uint8_t*>(text.data()), lines[1], lines, 2, 255, 8);
  HGLOBAL block = MakeClipboardText(laid, 1, TextPos(text.size()));
  ASSERT_NE(block, nullptr);
  const std::string made(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_TRUE(made == PlainBlock(text, 1, text.size()) + '\0');
  const std::vector<int>& progress = ui.Progress();
  ASSERT_GE(progress.size(), 4u) << "several runs, 100 and the end";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end() - 2));
  EXPECT_EQ(progress[progress.size() - 2], 100);
  EXPECT_EQ(progress.back(), RecordingUserInterface::kProgressEnd);
}

TEST_F(CopyTest, AnyExhaustedAllocationGivesNoBlockAndLeaksNothing) {
  Load(doc, std::string(1000, '\n'));
  for (long budget = 0;; ++budget) {
    SetGlobalAllocationBudget(budget);
    HGLOBAL block = MakeClipboardText(doc.Laid(), 0, 1000);
    ClearGlobalAllocationBudget();
    if (block) {
      GlobalFree(block);
      ASSERT_GT(budget, 1) << "the estimate and a growth both need memory";
      break;
    }
  }
}

struct SelectionCase {
  const char* name;
  std::string text;  // laid out at kWrap columns
  DisplayPos anchor, end;
  std::string clipboard;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class CopySelectionTest : public CopyTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(CopySelectionTest, PutsTheSelectedTextOnTheClipboard) {
  const SelectionCase& c = GetParam();
  auto view = Show(c.text);
  view->SetSelection(c.anchor, c.end);
  PutOnClipboard("old");
  ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_COPY, CN_COMMAND));
  EXPECT_EQ(ClipboardText(), c.clipboard);
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(view->GetAnchor(), c.anchor) << "the selection stays";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Selections, CopySelectionTest,
    testing::Values(
        SelectionCase{"WithinALine", "abcdef\n", {1, 0}, {4, 0}, "bcd"},
        SelectionCase{"BackwardsDrag", "abcdef\n", {4, 0}, {1, 0}, "bcd"},
        SelectionCase{"PastTheLineEndTakesItsLf", "abc\ndef\n", {1, 0}, {kPageEnd, 0}, "bc\r\n"},
        SelectionCase{"AcrossLines", "abc\ndef\n", {2, 0}, {1, 1}, "c\r\nd"},
        SelectionCase{"WrappedLineHasNoLineEnd", "0123456789abc\n", {8, 0}, {2, 1}, "89ab"},
        SelectionCase{"ToTheEndOfTheText", "abc\ndef", {1, 1}, {0, 2}, "ef"},
        SelectionCase{"WholeTextWithFinalLf", "abc\ndef\n", {0, 0}, {0, 2}, "abc\r\ndef\r\n"},
        SelectionCase{"InsideATabTakesTheWholeTab", "a\tb\n", {3, 0}, {kPageEnd, 0}, "\tb\r\n"},
        SelectionCase{"DoubleByteCharacters", "\x93\xfa\x96{\x8c\xea\n", {2, 0}, {6, 0},
                      "\x96{\x8c\xea"},
        SelectionCase{"HalfACharacterAtEitherEnd", "\x93\xfa\x96{\x8c\xea\n", {1, 0}, {5, 0},
                      "\x93\xfa\x96{"}));
// clang-format on

TEST_F(CopyTest, ACopyOfMoreThan64KbIsOneBlock) {
  std::string text, expected;
  for (int i = 0; i < 12000; ++i) {
    const std::string line = std::to_string(i) + "\x82\xa0\t";
    text += line + "\n";
    expected += line + "\r\n";
  }
  ASSERT_GT(expected.size(), 65536u);
  auto view = Show(text);
  ASSERT_TRUE(view->CopyAllToClipboard());
  EXPECT_EQ(ClipboardText(), expected);
}

TEST_F(CopyTest, FailuresTellTheUserAndLeaveTheClipboard) {
  const std::string memory = LoadString(IDS_OUT_OF_MEMORY);
  const std::string clipboard = LoadString(IDS_CLIPBOARD_OPEN_FAILED);
  struct Row {
    const char* name;
    long budget;         // -1: none
    long toolkitBudget;  // -1: none
    bool clipboardHeld;  // by another window
    std::string message;
    QString clipboardAfter;
  };
  const Row rows[] = {
      {"no memory for the block", 0, -1, false, memory, "kept"},
      {"the clipboard refuses the data", -1, 0, false, memory, ""},
      {"clipboard held elsewhere", -1, -1, true, clipboard, "kept"},
  };
  auto view = Show("abc\n");
  view->SelectAll();
  OtherWindow other;
  for (const Row& r : rows) {
    ui.Clear();
    PutOnClipboard("kept");
    if (r.clipboardHeld) {
      ASSERT_TRUE(OpenClipboard(&other));
    }
    if (r.budget >= 0) SetGlobalAllocationBudget(r.budget);
    SetClipboardToolkitBudget(r.toolkitBudget);
    EXPECT_FALSE(view->CopyToClipboard(view->GetAnchor(), view->GetEnd())) << r.name;
    ClearGlobalAllocationBudget();
    SetClipboardToolkitBudget(-1);
    if (r.clipboardHeld) CloseClipboard();
    EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << r.name;
    ASSERT_EQ(ui.Messages().size(), 1u) << r.name;
    EXPECT_EQ(ui.Messages()[0].text, r.message) << r.name;
    EXPECT_EQ(ui.Messages()[0].style & MB_TYPEMASK, unsigned{MB_OK}) << r.name;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), r.clipboardAfter) << r.name;
    EXPECT_FALSE(ui.WaitCursorShown()) << r.name << ": the message comes after the wait";
  }
}

TEST_F(CopyTest, EveryExhaustedAllocationEndsInTheMemoryMessage) {
  const std::string memory = LoadString(IDS_OUT_OF_MEMORY);
  // Its CR grow the block a few times beyond the first estimate.
  const std::string text = std::string(100, '\n') + "abc";
  auto view = Show(text);
  for (const bool toolkit : {false, true}) {
    for (long budget = 0;; ++budget) {
      ui.Clear();
      PutOnClipboard("kept");
      if (toolkit) {
        SetClipboardToolkitBudget(budget);
      } else {
        SetGlobalAllocationBudget(budget);
      }
      const BOOL copied = view->CopyAllToClipboard();
      ClearGlobalAllocationBudget();
      SetClipboardToolkitBudget(-1);
      if (copied) {
        EXPECT_TRUE(ui.Messages().empty()) << budget;
        EXPECT_EQ(ClipboardText().size(), text.size() + 100) << "every LF as CR LF";
        break;
      }
      ASSERT_EQ(ui.Messages().size(), 1u) << budget;
      EXPECT_EQ(ui.Messages()[0].text, memory) << budget;
      EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << budget;
      // The block is made first; once it is, the clipboard was emptied for it.
      EXPECT_EQ(QGuiApplication::clipboard()->text(), toolkit ? "" : "kept") << budget;
      ASSERT_LT(budget, 100);
    }
  }
}

TEST_F(CopyTest, TheWaitCursorCoversTheWholeCopy) {
  auto view = Show("abc\n");
  view->SelectAll();
  std::vector<bool> shownWhileTheClipboardChanged;
  const QMetaObject::Connection watch =
      QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                       [&] { shownWhileTheClipboardChanged.push_back(ui.WaitCursorShown()); });
  ui.Clear();
  ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_COPY, CN_COMMAND));
  QObject::disconnect(watch);
  ASSERT_FALSE(shownWhileTheClipboardChanged.empty());
  for (const bool shown : shownWhileTheClipboardChanged) EXPECT_TRUE(shown);
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"wait on", "wait off"}));
}

// A copy of 48 MB with the address space nearly full: room for the CF_TEXT
// block, none for a second copy of the text; then not even for the block.
TEST_F(CopyTest, MemoryRunningOutForAHugeCopyTellsTheUserAndTheProgramGoesOn) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "sanitizers reserve the address space";
  UseThreadsafeDeathTests();
  std::string text;
  while (text.size() < (size_t{48} << 20)) text += NumberedLines(1000);
  const std::string memory = LoadString(IDS_OUT_OF_MEMORY);
  EXPECT_EXIT(
      {
        auto view = Show(text);
        if (!LimitAddressSpaceGrowth(text.size() / 4 * 5)) std::_Exit(2);
        const bool copied = view->CopyAllToClipboard() && ui.Messages().empty();
        // Another program asks for it: nothing comes, and nothing breaks.
        const bool unread = QGuiApplication::clipboard()->text().isEmpty();
        if (!LimitAddressSpaceGrowth(text.size() / 4)) std::_Exit(2);
        const bool refused = !view->CopyAllToClipboard() && ui.Messages().size() == 1 &&
                             ui.Messages()[0].text == memory;
        std::_Exit(copied && unread && refused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(CopyTest, SelectAllSelectsTheWholeTextWithoutScrolling) {
  auto view = Show(NumberedLines(100));
  view->ScrollToPosition({0, 50});
  ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_SELECT_ALL, CN_COMMAND));
  EXPECT_EQ(view->GetAnchor(), (DisplayPos{0, 0}));
  EXPECT_EQ(view->GetEnd(), (DisplayPos{0, 100}));
  EXPECT_EQ(view->GetScrollPosition(), (GridPoint{0, 50}));
}

// Whether the view's update handler enables `id`.
bool Enabled(CNomikaView& view, UINT id) {
  CTestCmdUI state;
  state.m_nID = id;
  EXPECT_TRUE(view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state)) << id;
  EXPECT_TRUE(state.m_bEnableChanged) << id;
  return state.m_bEnabled;
}

TEST_F(CopyTest, UpdateHandlersFollowTheSelectionTheTextAndTheClipboard) {
  struct Row {
    const char* name;
    std::string text;
    DisplayPos anchor, end;
    bool clipboardHasText;
    bool copy, selectAll, paste, find;
  };
  const Row rows[] = {
      {"empty text", "", {0, 0}, {0, 0}, false, false, false, false, false},
      {"text, nothing selected", "a\tb\n", {0, 0}, {0, 0}, true, false, true, true, true},
      {"two points in one tab", "a\tb\n", {2, 0}, {4, 0}, true, false, true, true, true},
      {"two points past one line end",
       "ab\n",
       {5, 0},
       {kPageEnd, 0},
       true,
       false,
       true,
       true,
       true},
      {"a character selected", "a\tb\n", {0, 0}, {1, 0}, false, true, true, false, true},
  };
  for (const Row& r : rows) {
    doc.DeleteContents();
    auto view = Show(r.text);
    view->SetSelection(r.anchor, r.end);
    if (r.clipboardHasText) {
      PutOnClipboard("x");
    } else {
      QGuiApplication::clipboard()->clear();
    }
    EXPECT_EQ(Enabled(*view, ID_EDIT_COPY), r.copy) << r.name;
    EXPECT_EQ(Enabled(*view, ID_EDIT_SELECT_ALL), r.selectAll) << r.name;
    EXPECT_EQ(Enabled(*view, ID_EDIT_PASTE), r.paste) << r.name;
    EXPECT_EQ(Enabled(*view, ID_EDIT_FIND), r.find) << r.name;
  }
}

}  // namespace
