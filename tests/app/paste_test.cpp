// Pasting clipboard text as a new document in the running application: the
// question before the shown text goes, copy then paste giving back the
// same internal text (of 64 MB too, also by way of another program),
// detection of pasted EUC-JP and JIS, the modified pasted text, the wait
// cursor over the whole paste, and the failures with what they leave, every
// exhausted allocation included.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <new>
#include <ostream>
#include <random>

#include "app_fixture.h"
#include "codec/sjis_bytes.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/sjis_text.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "view/nomika_view.h"

namespace {

// Takes the length from the document instead of stopping at a NUL, and returns a copy, so the
// result can still be compared after a paste has replaced the text.
std::string InternalText(const CNomikaDoc& doc) {
  return std::string(reinterpret_cast<const char*>(doc.m_text.data), doc.GetTextLength());
}

// Finds the pane through its command id, so the tests do not depend on the order of the panes.
std::string PaneText(CMainFrame* frame, UINT id) {
  return frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(id));
}

// Raw bytes on the clipboard as another program would offer them.
void PutRawText(const std::string& bytes) {
  // The clipboard takes ownership in setMimeData, so nothing here deletes the object.
  auto* mime = new QMimeData;
  // Setting the bytes directly keeps them undecoded; setText would need a QString, and EUC-JP or
  // JIS bytes would no longer reach the paste as they are.
  mime->setData("text/plain", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}

// A second window to hold the clipboard against the application. QWidget is the first base, so it
// is constructed before CWnd gets the pointer.
struct OtherWindow : QWidget, CWnd {
  OtherWindow() : CWnd(this) {}
};

// Another program's text; each read calls `onRead` first, and throws as the
// toolkit does when memory is exhausted if it says so.
class WatchedMimeData : public QMimeData {
 public:
  WatchedMimeData(QString text, std::function<bool()> onRead)
      : m_text(std::move(text)), m_onRead(std::move(onRead)) {}
  bool hasFormat(const QString& type) const override { return type == "text/plain"; }
  QStringList formats() const override { return {"text/plain"}; }

 protected:
  // Qt calls this for both text() and data(). A request for another type returns before the
  // callback, so it neither counts as a read nor throws. The callback returns true to deliver the
  // text and false to throw; a reader preferring a QString gets the text itself, others its UTF-8
  // bytes.
  QVariant retrieveData(const QString& type, QMetaType preferred) const override {
    if (type != "text/plain") return {};
    if (!m_onRead()) throw std::bad_alloc();
    if (preferred.id() == QMetaType::QString) return m_text;
    return m_text.toUtf8();
  }

 private:
  QString m_text;
  std::function<bool()> m_onRead;
};

// Every double-byte code of code page 932, the half-width kana, ASCII and TAB
// in lines of about 60 bytes, repeated to at least `bytes` bytes.
std::string EveryCharacterText(size_t bytes) {
  // Pairs are taken by byte range alone, whether or not the code page assigns a character to them.
  std::vector<std::string> characters;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(uint8_t(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (IsTrailByte(uint8_t(trail))) characters.push_back({char(lead), char(trail)});
    }
  }
  for (int b = 0xA1; b <= 0xDF; ++b) characters.push_back(std::string(1, char(b)));
  for (int b = 0x20; b <= 0x7E; ++b) characters.push_back(std::string(1, char(b)));
  characters.push_back("\t");
  std::string text;
  size_t lineStart = 0;
  // The size is checked only between passes over the whole set, so the last pass is completed and
  // the text may end somewhat beyond `bytes`.
  while (text.size() < bytes) {
    for (const std::string& c : characters) {
      text += c;
      // Checked only after a whole character, so no double-byte code is split by a line end: a
      // line at 59 bytes that gets a two-byte code ends at 61. lineStart is carried into the next
      // pass, which continues the unfinished line.
      if (text.size() - lineStart >= 60) {
        text += '\n';
        lineStart = text.size();
      }
    }
  }
  return text;
}

// Start must come first in each test, since the accessors below dereference `app`. The settings
// belong to the application object, so tests set InquireWhenPaste again after another Start.
class PasteTest : public AppTest {
 protected:
  // The application showing `text` (a Shift_JIS file with LF line ends).
  void Start(const std::string& text) {
    if (app) {
      Stop();
      ForgetPendingExit();
    }
    app = std::make_unique<TestNomikaApp>(Profile(), MakeFile("shown.txt", text));
    ASSERT_TRUE(app->InitInstance());
    app->Frame()->resize(500, 400);
    QCoreApplication::processEvents();
    // Drops what start-up recorded, so that the tests count only their own messages, beeps and
    // cursor events.
    m_ui.Clear();
  }
  void TearDown() override { Stop(); }
  // Ends the application without asking about the text.
  void Stop() {
    // Start and TearDown both come here; without an application there is nothing to end.
    if (!app) return;
    // Must precede End: a pasted text is modified, and closing it would ask about saving.
    if (CNomikaDoc* doc = app->Doc()) doc->SetModifiedFlag(false);
    app->End();
    app.reset();
  }
  CNomikaView* View() const { return dynamic_cast<CNomikaView*>(app->Frame()->GetActiveView()); }
  CNomikaDoc* Doc() const { return app->Doc(); }
  // Goes through the frame's command routing, where a disabled paste does nothing. A test that
  // needs the handler regardless calls OnEditPaste on the view.
  BOOL Paste() { return app->Frame()->OnCommand(ID_EDIT_PASTE); }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : m_ui.Messages()) texts.push_back(m.text);
    return texts;
  }

  std::unique_ptr<TestNomikaApp> app;
};

// Japanese prose with tabs, half-width katakana, a line longer than the
// wrap column, and no line end at the end.
const std::string kRoundTripText = kSjisText + "\t\x83^\x83u\t\xC0\xCC\xDE tab\n" +
                                   std::string(50, 'w') + "\x93\xfa\x96{\x8c\xea" +
                                   std::string(40, 'z') + "\n\nlast";

struct RoundTripCase {
  const char* name;
  DisplayPos anchor, end;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public PasteTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, CopyThenPasteGivesBackTheSelectedText) {
  const RoundTripCase& c = GetParam();
  Start(kRoundTripText);
  // The loaded text has to equal the constant byte for byte, because offsets into the document are
  // used below to cut the expected text out of the constant.
  ASSERT_EQ(InternalText(*Doc()), kRoundTripText);
  View()->SetSelection(c.anchor, c.end);
  TextPos from = 0, to = 0;
  // The view itself turns the display positions into byte offsets, so a position inside a tab or a
  // double-byte character needs no rounding rule here.
  View()->GetSelectionTextRange(&from, &to);
  ASSERT_LT(from, to);
  const std::string selected = kRoundTripText.substr(from, to - from);
  ASSERT_TRUE(app->Frame()->OnCommand(ID_EDIT_COPY));
  app->m_settings.InquireWhenPaste.value = 0;
  ASSERT_TRUE(Paste());
  EXPECT_EQ(InternalText(*Doc()), selected);
  // Holds for plain ASCII as well: the last case selects only "ast", and detection must still
  // settle on Shift_JIS.
  EXPECT_EQ(Doc()->m_encoding, kShiftJis);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_EQ(app->m_openRequest.origin, kOriginPaste);
  EXPECT_EQ(app->m_openRequest.encodingMode, kEncodingModeDetect);
}

constexpr int kLineEnd = 81;  // the default wrap column + 1

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Selections, RoundTripTest,
    testing::Values(
        RoundTripCase{"WholeText", {0, 0}, {0, 8}},
        RoundTripCase{"HalfCharactersAtBothEnds", {3, 0}, {5, 1}},
        RoundTripCase{"TabsAndHalfwidthKana", {0, 3}, {kLineEnd, 3}},
        RoundTripCase{"InsideTabs", {2, 3}, {15, 3}},
        RoundTripCase{"AcrossAWrap", {70, 4}, {10, 5}},
        RoundTripCase{"EmptyLineAndTheEnd", {kLineEnd, 5}, {0, 8}},
        RoundTripCase{"LastLineWithoutLineEnd", {1, 7}, {kLineEnd, 7}}));
// clang-format on

TEST_F(PasteTest, AnySelectionRoundTrips) {
  Start(kRoundTripText);
  app->m_settings.InquireWhenPaste.value = 0;
  const std::string path = Path("shown.txt");
  // A fixed seed, so that a failing selection comes up again on the next run.
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> line(0, 8), column(0, kLineEnd);
  for (int i = 0; i < 40; ++i) {
    const DisplayPos a{column(random), line(random)}, b{column(random), line(random)};
    View()->SetSelection(a, b);
    TextPos from = 0, to = 0;
    View()->GetSelectionTextRange(&from, &to);
    if (from == to) continue;  // nothing to copy: the command is disabled
    ASSERT_TRUE(app->Frame()->OnCommand(ID_EDIT_COPY));
    View()->OnEditPaste();
    EXPECT_EQ(InternalText(*Doc()), kRoundTripText.substr(from, to - from))
        << "(" << a.column << ", " << a.line << ") to (" << b.column << ", " << b.line << ")";
    // Each round needs the full text again for its offsets to fit the constant. The flag goes
    // first, as opening a file over a modified text would ask, and the check after the loop allows
    // no message.
    Doc()->SetModifiedFlag(false);
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
  }
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(PasteTest, TheQuestionComesOnlyWhenTheShownTextWouldGo) {
  const std::string question = LoadString(IDS_ASK_REPLACE_TEXT);
  // `answer` is scripted for every row, also where no question is expected; `asked` then verifies
  // that it was not needed.
  struct Row {
    const char* name;
    int16_t inquire;
    std::string shown;
    int answer;
    bool asked, replaced;
  };
  const Row rows[] = {
      {"asked, No", 1, "shown\n", IDNO, true, false},
      {"asked, Yes", 1, "shown\n", IDYES, true, true},
      {"setting off", 0, "shown\n", IDYES, false, true},
      {"nothing shown", 1, "", IDNO, false, true},
  };
  for (const Row& r : rows) {
    // The text is freshly loaded and unmodified, yet the first two rows expect the question: it
    // depends on text being shown, not on unsaved changes.
    Start(r.shown);
    QGuiApplication::clipboard()->setText("pasted");
    app->m_settings.InquireWhenPaste.value = r.inquire;
    m_ui.Script({r.answer});
    Paste();
    EXPECT_EQ(MessageTexts(),
              r.asked ? std::vector<std::string>{question} : std::vector<std::string>{})
        << r.name;
    if (r.asked) {
      EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONQUESTION}) << r.name;
      EXPECT_EQ(m_ui.Messages()[0].style & MB_TYPEMASK, unsigned{MB_YESNO}) << r.name;
    }
    EXPECT_EQ(InternalText(*Doc()), r.replaced ? "pasted" : r.shown) << r.name;
    // A refused paste leaves the loaded text unmodified, while a pasted one is modified even when
    // nothing was shown before.
    EXPECT_EQ(Doc()->IsModified(), r.replaced) << r.name;
  }
}

TEST_F(PasteTest, PastedEucAndJisAreDetectedAndConverted) {
  struct Row {
    const char* name;
    std::string bytes;
    int16_t encoding;
    const char* pane;
  };
  const Row rows[] = {
      {"EUC-JP", kEucText, kEucJp, "EUC"},
      {"JIS", kJisText, kJis, "JIS"},
  };
  Start("");
  for (const Row& r : rows) {
    PutRawText(r.bytes);
    ASSERT_TRUE(Paste());
    EXPECT_EQ(Doc()->m_encoding, r.encoding) << r.name;
    // Both byte strings hold the same prose, so one Shift_JIS text is expected whichever encoding
    // was detected.
    EXPECT_EQ(InternalText(*Doc()), kSjisText) << r.name;
    EXPECT_EQ(PaneText(app->Frame(), IDS_INDICATOR_ENCODING), r.pane) << r.name;
    Doc()->SetModifiedFlag(false);
  }
}

TEST_F(PasteTest, APastedTextIsModifiedSoClosingAsksAboutSaving) {
  Start("");
  QGuiApplication::clipboard()->setText("日本語");
  ASSERT_TRUE(Paste());
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(app->Frame()->windowTitle().toStdString(), "ノミカ - 無題");
  // The extent's y counts lines: 1 for this text without a line end, 0 for an empty document.
  EXPECT_EQ(View()->GetTextExtent().y, 1) << "the views show the new text";
  // Only the question asked by closing may be counted below.
  m_ui.Clear();
  m_ui.Script({IDCANCEL});
  app->Frame()->OnClose();
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].style & MB_TYPEMASK, unsigned{MB_YESNOCANCEL});
  EXPECT_NE(app->Frame(), nullptr) << "cancelled: the window stays";
}

TEST_F(PasteTest, FailuresLeaveTheNewEmptyDocument) {
  const std::string clipboardMessage = LoadString(IDS_CLIPBOARD_OPEN_FAILED);
  Start("shown\n");
  app->m_settings.InquireWhenPaste.value = 0;

  // Held open by another program.
  QGuiApplication::clipboard()->setText("pasted");
  OtherWindow other;
  // While the other window holds the clipboard, the application cannot open it. The text was put
  // there before, so the hold is the only cause of the failure.
  ASSERT_TRUE(OpenClipboard(&other));
  Paste();
  CloseClipboard();
  EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{clipboardMessage});
  // The shown text is gone although nothing could be read: the new document is made before the
  // clipboard is opened.
  EXPECT_EQ(Doc()->GetLineCount(), 0);
  EXPECT_FALSE(Doc()->IsModified());

  // No text on the clipboard: the command is disabled; run anyway, the
  // handler still ends quietly with the new document.
  Start("shown\n");
  app->m_settings.InquireWhenPaste.value = 0;
  QGuiApplication::clipboard()->clear();
  Paste();
  EXPECT_EQ(InternalText(*Doc()), "shown\n") << "a disabled command does nothing";
  // Called directly to get past the disabled command, which left the text alone just above.
  View()->OnEditPaste();
  EXPECT_EQ(Doc()->GetLineCount(), 0);
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(PasteTest, ExhaustedMemoryAnywhereEndsInAConsistentDocument) {
  const std::string memory = LoadString(IDS_OUT_OF_MEMORY);
  const std::string clipboard = LoadString(IDS_CLIPBOARD_OPEN_FAILED);
  Start("");
  app->m_settings.InquireWhenPaste.value = 0;
  const std::string pasted = kSjisText + std::string(5000, 'x');
  // Each turn allows one more allocation, so the failure moves on to the next one until a paste
  // succeeds and ends the loop.
  for (long budget = 0;; ++budget) {
    // Filled before the budget is set, so that the test's own allocations do not use it up; for
    // the same reason the budget is cleared before the checks.
    PutRawText(pasted);
    m_ui.Clear();
    SetGlobalAllocationBudget(budget);
    Paste();
    ClearGlobalAllocationBudget();
    const std::string text = InternalText(*Doc());
    if (text == pasted) {
      EXPECT_TRUE(m_ui.Messages().empty()) << budget;
      break;
    }
    EXPECT_EQ(text, "") << budget;
    EXPECT_EQ(View()->GetTextExtent().y, 0) << budget;
    // Reading the clipboard and copying its block tell of memory, a failed
    // load of the text that the clipboard could not be read.
    ASSERT_EQ(MessageTexts().size(), 1u) << budget;
    EXPECT_TRUE(MessageTexts()[0] == memory || MessageTexts()[0] == clipboard)
        << budget << ": " << MessageTexts()[0];
    EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << budget;
    Doc()->SetModifiedFlag(false);
    // Keeps the loop from running forever if the paste never succeeds.
    ASSERT_LT(budget, 1000);
  }
}

}  // namespace

namespace {

TEST_F(PasteTest, MemoryRunningOutInTheToolkitTellsOfMemoryAndLeavesTheNewEmptyDocument) {
  const std::string memory = LoadString(IDS_OUT_OF_MEMORY);
  struct Row {
    const char* name;
    bool exhaustedData;  // the other program's data throws when read
    // 0 makes the toolkit's copy fail at once; -1 sets no limit, so in the second row only the
    // throwing data fails.
    long toolkitBudget;
  };
  const Row rows[] = {
      {"the toolkit's copy of the text", false, 0},
      {"reading the other program's data", true, -1},
  };
  for (const Row& r : rows) {
    Start("shown\n");
    app->m_settings.InquireWhenPaste.value = 0;
    const bool exhausted = r.exhaustedData;
    QGuiApplication::clipboard()->setMimeData(
        new WatchedMimeData("日本語", [exhausted] { return !exhausted; }));
    SetClipboardToolkitBudget(r.toolkitBudget);
    Paste();
    // Lifted before the checks, so that neither they nor the next row run under the limit.
    SetClipboardToolkitBudget(-1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{memory}) << r.name;
    EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << r.name;
    EXPECT_EQ(Doc()->GetLineCount(), 0) << r.name;
    EXPECT_FALSE(Doc()->IsModified()) << r.name;
    // The wait cursor must be taken down on the failure path too.
    EXPECT_FALSE(m_ui.WaitCursorShown()) << r.name;
  }
}

TEST_F(PasteTest, TheWaitCursorCoversReadingTheClipboardAndTheLoad) {
  Start("");
  std::vector<bool> shownWhileRead;
  QGuiApplication::clipboard()->setMimeData(
      new WatchedMimeData("日本語\n", [this, &shownWhileRead] {
        shownWhileRead.push_back(m_ui.WaitCursorShown());
        return true;
      }));
  m_ui.Clear();
  ASSERT_TRUE(Paste());
  EXPECT_EQ(InternalText(*Doc()), "\x93\xfa\x96{\x8c\xea\n");
  // Without a recorded read the loop below would pass without checking anything.
  ASSERT_FALSE(shownWhileRead.empty());
  for (const bool shown : shownWhileRead) EXPECT_TRUE(shown);
  // One pair of events means that reading and loading share a single wait; two separate waits
  // would give four.
  EXPECT_EQ(m_ui.Events(), (std::vector<std::string>{"wait on", "wait off"}));
}

TEST_F(PasteTest, A64MegabyteTextRoundTrips) {
  const std::string text = EveryCharacterText(size_t{64} << 20);
  Start(text);
  app->m_settings.InquireWhenPaste.value = 0;
  ASSERT_EQ(InternalText(*Doc()), text);
  View()->SelectAll();
  ASSERT_TRUE(app->Frame()->OnCommand(ID_EDIT_COPY));
  // What another program gets when it asks for text/plain, taken before the paste and offered
  // again below as foreign data.
  const QByteArray theirs = QGuiApplication::clipboard()->mimeData()->data("text/plain");

  ASSERT_TRUE(Paste());
  // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 64 MB.
  EXPECT_TRUE(InternalText(*Doc()) == text) << "our own copy comes back byte for byte";

  // By way of another program: each character as the code page maps it back.
  Doc()->SetModifiedFlag(false);
  PutRawText(theirs.toStdString());
  ASSERT_TRUE(Paste());
  // Code page 932 holds some characters twice, for example U+7E8A at both ED40 and FA5C, and
  // Unicode cannot tell which code it came from. The expected text therefore makes the same trip
  // through Unicode, whereas the program's own copy above has to keep the original bytes.
  EXPECT_TRUE(InternalText(*Doc()) == QStringToCp932(Cp932ToQString(text)));
  EXPECT_TRUE(m_ui.Messages().empty());
}

}  // namespace
