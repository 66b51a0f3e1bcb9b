// Pasting clipboard text as a new document in the running application: the
// question before the shown text goes, copy then paste giving back the
// same internal text, detection of pasted EUC-JP and JIS, the modified
// pasted text, and the failures with what they leave.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <ostream>
#include <random>

#include "app_fixture.h"
#include "platform/ui/clipboard.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "view/nomika_view.h"

namespace {

std::string InternalText(const CNomikaDoc& doc) {
  return std::string(reinterpret_cast<const char*>(doc.m_text.data), doc.GetTextLength());
}

std::string PaneText(CMainFrame* frame, UINT id) {
  return frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(id));
}

// Raw bytes on the clipboard as another program would offer them.
void PutRawText(const std::string& bytes) {
  auto* mime = new QMimeData;
  mime->setData("text/plain", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}

struct OtherWindow : QWidget, CWnd {
  OtherWindow() : CWnd(this) {}
};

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
    m_ui.Clear();
  }
  void TearDown() override { Stop(); }
  // Ends the application without asking about the text.
  void Stop() {
    if (!app) return;
    if (CNomikaDoc* doc = app->Doc()) doc->SetModifiedFlag(false);
    app->End();
    app.reset();
  }
  CNomikaView* View() const { return dynamic_cast<CNomikaView*>(app->Frame()->GetActiveView()); }
  CNomikaDoc* Doc() const { return app->Doc(); }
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
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public PasteTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, CopyThenPasteGivesBackTheSelectedText) {
  const RoundTripCase& c = GetParam();
  Start(kRoundTripText);
  ASSERT_EQ(InternalText(*Doc()), kRoundTripText);
  View()->SetSelection(c.anchor, c.end);
  TextPos from = 0, to = 0;
  View()->GetSelectionTextRange(&from, &to);
  ASSERT_LT(from, to);
  const std::string selected = kRoundTripText.substr(from, to - from);
  ASSERT_TRUE(app->Frame()->OnCommand(ID_EDIT_COPY));
  app->m_settings.InquireWhenPaste.value = 0;
  ASSERT_TRUE(Paste());
  EXPECT_EQ(InternalText(*Doc()), selected);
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
    Doc()->SetModifiedFlag(false);
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
  }
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(PasteTest, TheQuestionComesOnlyWhenTheShownTextWouldGo) {
  const std::string question = LoadString(IDS_ASK_REPLACE_TEXT);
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
  EXPECT_EQ(app->Frame()->GetWindowText(), "ノミカ - 無題");
  EXPECT_EQ(View()->GetTextExtent().y, 1) << "the views show the new text";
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
  ASSERT_TRUE(OpenClipboard(&other));
  Paste();
  CloseClipboard();
  EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{clipboardMessage});
  EXPECT_EQ(Doc()->GetLineCount(), 0);
  EXPECT_FALSE(Doc()->IsModified());

  // No text on the clipboard: the command is disabled; run anyway, the
  // handler still ends quietly with the new document.
  Start("shown\n");
  app->m_settings.InquireWhenPaste.value = 0;
  QGuiApplication::clipboard()->clear();
  Paste();
  EXPECT_EQ(InternalText(*Doc()), "shown\n") << "a disabled command does nothing";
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
  for (long budget = 0;; ++budget) {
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
    for (const std::string& message : MessageTexts()) {
      EXPECT_TRUE(message == memory || message == clipboard) << budget << ": " << message;
    }
    Doc()->SetModifiedFlag(false);
    ASSERT_LT(budget, 1000);
  }
}

}  // namespace
