// The encoding inquiry: the preview of the raw text in the checked kind, its
// cut after the last line end when it is not the whole text, the answers, a
// dialog without memory for its preview, and the loader asking through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/decode_text.h"
#include "dialogs/encoding_inquiry_dlg.h"
#include "document/headless_document_host.h"
#include "document/nomika_doc.h"
#include "platform/core/global_memory.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"
#include "tests/platform/core/temp_dir.h"
#include "tests/platform/ui/modal_dialog.h"
#include "tests/platform/ui/test_application.h"

namespace {

using Dialog = CEncodingInquiryDlg;
constexpr uint32_t kLimit = CEncodingInquiryDlg::kPreviewMaxBytes;
// Indexed by encoding kind: CheckedKind returns a position in this array as the kind, so the order
// must follow the numbers of kShiftJis, kJis and kEucJp.
const UINT kRadios[] = {IDC_INQUIRY_SJIS, IDC_INQUIRY_JIS, IDC_INQUIRY_EUC};

const std::string kEucLine = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\n";
const std::string kJisLine = "\x1B$BF|K\\8l\x1B(B\n";  // 日本語

std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

// `count` lines of `body` each ended by `end`.
std::string Lines(const std::string& body, const char* end, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += body + end;
  return text;
}

std::string Preview(const Dialog& dialog) { return dialog.GetDlgItemText(IDC_INQUIRY_PREVIEW); }

int CheckedKind(const Dialog& dialog) {
  for (int kind = 0; kind < 3; ++kind) {
    if (dialog.IsDlgButtonChecked(static_cast<int>(kRadios[kind])) == BST_CHECKED) return kind;
  }
  return -1;
}

class InquiryTest : public testing::Test {
 protected:
  // A test may end with a budget still set; clearing it here keeps the tests after it from running
  // out of memory.
  ~InquiryTest() override { ClearGlobalAllocationBudget(); }

  int Ask(int preselected, const std::string& bytes, std::function<void(Dialog&)> act) {
    // AskEncoding does not return before the dialog has ended, so `act` must be registered first,
    // and it must end the dialog itself, with a button or the close box.
    WhenModal<Dialog>(std::move(act));
    return AskEncoding(preselected, reinterpret_cast<const uint8_t*>(bytes.data()),
                       static_cast<uint32_t>(bytes.size()));
  }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

TEST_F(InquiryTest, ASmallFileShowsWholeAndEachClickDecodesTheSameBytesAgain) {
  std::string bytes = kEucLine + kJisLine;
  // 17 bytes of EUC-JP, 13 of JIS, 69 of 'a' and one LF make the 100 bytes.
  bytes += std::string(100 - bytes.size() - 1, 'a') + "\n";
  ASSERT_EQ(bytes.size(), 100u);
  const std::string original = bytes;
  std::vector<std::string> shown(3);
  const int answer = Ask(kEucJp, bytes, [&](Dialog& dialog) {
    EXPECT_EQ(CheckedKind(dialog), kEucJp);
    EXPECT_EQ(Preview(dialog).rfind("日本語のテキスト\r\n", 0), 0u) << Preview(dialog);
    // JIS comes last so that the answer after OK differs from the EUC-JP preselected. The texts
    // are stored by kind, not in the order of the clicks.
    for (int kind : {kShiftJis, kEucJp, kJis}) {
      ClickButton(dialog, kRadios[kind]);
      shown[static_cast<size_t>(kind)] = Preview(dialog);
    }
    ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(answer, kJis) << "the last button clicked";
  for (int kind = 0; kind < 3; ++kind) {
    // Each LF comes out as CR LF, so the decoded text can be longer than its source. Twice the
    // size holds even a text of line ends alone, and resize then cuts to the length DecodeText
    // returns.
    std::string expected(bytes.size() * 2, '\0');
    expected.resize(DecodeText(kind, true, reinterpret_cast<uint8_t*>(expected.data()),
                               reinterpret_cast<const uint8_t*>(bytes.data()),
                               static_cast<uint32_t>(bytes.size()), nullptr, nullptr));
    EXPECT_EQ(shown[static_cast<size_t>(kind)], Cp932ToUtf8(expected)) << kind;
  }
  // If the kinds gave the same text, the comparisons above would also pass for clicks that change
  // nothing.
  EXPECT_NE(shown[kShiftJis], shown[kJis]);
  EXPECT_NE(shown[kShiftJis], shown[kEucJp]);
  EXPECT_NE(shown[kJis].find("日本語\r\n"), std::string::npos);
  EXPECT_EQ(bytes, original) << "the preview works on its own copy";
  EXPECT_FALSE(m_ui.WaitCursorShown());
}

TEST_F(InquiryTest, APreviewThatIsNotTheWholeTextEndsAfterItsLastLineEnd) {
  // 27 bytes a line in Shift_JIS with CR LF, which 61440 is no multiple of,
  // and a last line without an end: 70 000 bytes.
  const std::string longCrLf =
      Lines(Sjis("漢字かな交じりの行ですabc"), "\r\n", 2592) + "tail without end";
  // 99 bytes a line with LF: 610 lines fit as they are but not with a CR each.
  std::string lfLine;
  // 48 two-byte characters and "xyz" are 99 bytes, so a line takes 100 with LF and 101 with CR LF.
  // 610 lines are 61 000 bytes, below the limit, but 61 610 once converted; 61440 / 101 leaves 608
  // complete lines.
  for (int i = 0; i < 48; ++i) lfLine += Sjis("行");
  lfLine += "xyz";
  const std::string nearLimitLf = Lines(lfLine, "\n", 610);
  std::string noLineEnd;
  // 70 000 bytes of two-byte characters: the even limit falls between two of them. One 'a' put in
  // front moves every character by a byte, so that the limit then splits one.
  for (int i = 0; i < 35000; ++i) noLineEnd += Sjis("漢");

  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;  // UTF-8, CR LF
  };
  // The search starts at the last byte within the limit, and the added 1 keeps the LF itself:
  // 61440 / 27 gives 2275 full lines, so 61 425 bytes stay.
  const size_t crLfKept = longCrLf.rfind('\n', kLimit - 1) + 1;
  // In the last row the bytes fill the limit exactly, 61 439 of 'a' and a CR, but the converted
  // line end would need two bytes where one is left. In the row before it, 61 439 bytes stay and a
  // space stands for the split character's lead byte.
  const Case cases[] = {
      {"70 000 bytes: the first 61440 up to their last line end", longCrLf,
       Cp932ToUtf8(longCrLf.substr(0, crLfKept))},
      {"LF near the limit: the complete lines that fit with CR LF", nearLimitLf,
       Cp932ToUtf8(Lines(lfLine, "\r\n", int{kLimit} / int(lfLine.size() + 2)))},
      {"cut without any line end: the cut text as it is", noLineEnd,
       Cp932ToUtf8(noLineEnd.substr(0, kLimit))},
      {"cut inside a character: its lead byte shows as a space", "a" + noLineEnd,
       Cp932ToUtf8(("a" + noLineEnd).substr(0, kLimit - 1)) + " "},
      {"the only line end, last, without room for its LF: left out",
       std::string(kLimit - 1, 'a') + "\r", std::string(kLimit - 1, 'a')},
  };
  ASSERT_EQ(longCrLf.size(), 70000u);
  ASSERT_GT(nearLimitLf.size() + 610, size_t{kLimit});
  ASSERT_LT(nearLimitLf.size(), size_t{kLimit});
  for (const Case& c : cases) {
    std::string shown;
    EXPECT_EQ(Ask(kShiftJis, c.bytes,
                  [&](Dialog& dialog) {
                    shown = Preview(dialog);
                    ClickButton(dialog, IDCANCEL);
                  }),
              -1);
    EXPECT_EQ(shown.size(), c.expected.size()) << c.name;
    EXPECT_TRUE(shown == c.expected) << c.name;
  }
}

TEST_F(InquiryTest, TheUnicodeChoicesDecodeThePreviewAndAnswerTheirKind) {
  const std::string utf8 = "\u65E5\u672C\u8A9E\r\n";
  // The length is given because the literal holds zero bytes: a string built from the pointer
  // alone would end at the first. The 12 bytes are the mark FF FE, three characters, CR and LF,
  // each with its low byte first.
  const std::string le = std::string("\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A\r\0\n\0", 12);
  const std::string be = std::string("\x65\xE5\x67\x2C\x8A\x9E\0\r\0\n", 10);  // no mark
  struct Case {
    const char* name;
    std::string bytes;
    int preselected;
    UINT click;
    UINT checkedAtStart;
    int answer;
  };
  const Case cases[] = {
      {"UTF-8 preselected", utf8, kUtf8, IDOK, IDC_INQUIRY_UTF8, kUtf8},
      {"UTF-16 LE preselected", le, kUtf16Le, IDOK, IDC_INQUIRY_UTF16, kUtf16Le},
      {"UTF-16 chosen, big endian by its zero bytes", be, kShiftJis, IDC_INQUIRY_UTF16,
       IDC_INQUIRY_SJIS, kUtf16Be},
      {"UTF-16 BE preselected", be, kUtf16Be, IDOK, IDC_INQUIRY_UTF16, kUtf16Be},
  };
  for (const Case& c : cases) {
    std::string shown;
    bool checked = false;
    EXPECT_EQ(Ask(c.preselected, c.bytes,
                  [&](Dialog& dialog) {
                    checked = dialog.IsDlgButtonChecked(static_cast<int>(c.checkedAtStart)) ==
                              BST_CHECKED;
                    if (c.click != IDOK) ClickButton(dialog, c.click);
                    shown = Preview(dialog);
                    ClickButton(dialog, IDOK);
                  }),
              c.answer)
        << c.name;
    EXPECT_TRUE(checked) << c.name;
    EXPECT_EQ(shown, "日本語\r\n") << c.name;
  }
}

TEST_F(InquiryTest, OkAnswersTheCheckedKindAndEveryOtherEndMinusOne) {
  struct Case {
    const char* name;
    int preselected;
    std::function<void(Dialog&)> act;
    int checkedAtStart, answer;
  };
  const Case cases[] = {
      {"OK keeps the preselection", kEucJp, [](Dialog& d) { ClickButton(d, IDOK); }, kEucJp,
       kEucJp},
      {"OK after choosing", kShiftJis,
       [](Dialog& d) {
         ClickButton(d, IDC_INQUIRY_JIS);
         ClickButton(d, IDOK);
       },
       kShiftJis, kJis},
      {"Cancel after choosing", kShiftJis,
       [](Dialog& d) {
         ClickButton(d, IDC_INQUIRY_EUC);
         ClickButton(d, IDCANCEL);
       },
       kShiftJis, -1},
      {"the close box", kJis, [](Dialog& d) { d.close(); }, kJis, -1},
      {"a kind that is none preselects Shift_JIS", 7, [](Dialog& d) { ClickButton(d, IDOK); },
       kShiftJis, kShiftJis},
  };
  for (const Case& c : cases) {
    // A value CheckedKind never returns, so a dialog that did not show cannot pass for one with
    // nothing checked.
    int checked = -2;
    EXPECT_EQ(Ask(c.preselected, kEucLine,
                  [&](Dialog& dialog) {
                    checked = CheckedKind(dialog);
                    c.act(dialog);
                  }),
              c.answer)
        << c.name;
    EXPECT_EQ(checked, c.checkedAtStart) << c.name;
  }
}

TEST_F(InquiryTest, WithoutMemoryForThePreviewTheDialogDoesNotShowAndAnswersMinusOne) {
  SetGlobalAllocationBudget(0);
  EXPECT_EQ(AskEncoding(kJis, reinterpret_cast<const uint8_t*>(kEucLine.data()),
                        static_cast<uint32_t>(kEucLine.size())),
            -1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ClearGlobalAllocationBudget();
  EXPECT_EQ(Ask(kJis, kEucLine, [](Dialog& d) { ClickButton(d, IDOK); }), kJis)
      << "the next question has its memory again";
}

// The document's host, asking the user.
class AskingHost : public HeadlessDocumentHost {
 public:
  int AskEncoding(int preselected, const uint8_t* text, uint32_t length) override {
    // The global qualifier is needed: the plain name would find this member, which would call
    // itself without end.
    return ::AskEncoding(preselected, text, length);
  }
};

TEST_F(InquiryTest, TheLoaderAsksWithShiftJisOrTheGuessAndFallsBackToItOnCancel) {
  // The four high bytes are two characters in the first reading and four in the second, both
  // valid, so the bytes alone do not settle the kind.
  const std::string ambiguous = "x\xA4\xA2\xA4\xA4\n";  // EUC-JP, or half-width kana
  struct Case {
    const char* name;
    std::string bytes;
    int16_t mode;
    int inquire;
    UINT click;  // 0: OK as shown
    UINT end;
    int checked;
    int16_t encoding;
  };
  // The first two rows leave inquire at 0 and still expect the question, because the mode asks for
  // it; the last two combine detection with inquire 1. Under detection the guess, EUC-JP, is
  // checked at the start and is also what Cancel leaves.
  const Case cases[] = {
      {"always ask, cancelled", kEucLine, kEncodingModeAsk, 0, 0, IDCANCEL, kShiftJis, kShiftJis},
      {"always ask, EUC-JP chosen", kEucLine, kEncodingModeAsk, 0, IDC_INQUIRY_EUC, IDOK, kShiftJis,
       kEucJp},
      {"doubtful, cancelled", ambiguous, kEncodingModeDetect, 1, 0, IDCANCEL, kEucJp, kEucJp},
      {"doubtful, Shift_JIS chosen", ambiguous, kEncodingModeDetect, 1, IDC_INQUIRY_SJIS, IDOK,
       kEucJp, kShiftJis},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // Host and document are new in each round, so an encoding chosen in one cannot carry over to
    // the next; the file is rewritten under the same name.
    AskingHost host;
    host.settings.InquireWhenStrayed.value = static_cast<int16_t>(c.inquire);
    host.settings.PreferWinText.value = 0;
    host.openRequest.encodingMode = c.mode;
    CNomikaDoc doc(host);
    const std::string path = dir.File("a.txt");
    WriteBytes(path, c.bytes);
    int checked = -2;
    // The loader asks from inside OnOpenDocument, so the action has to be in place before that
    // call.
    WhenModal<Dialog>([&](Dialog& dialog) {
      checked = CheckedKind(dialog);
      if (c.click) ClickButton(dialog, c.click);
      ClickButton(dialog, c.end);
    });
    // Cancel too has to end in an opened document: it declines the choice of an encoding, not the
    // file.
    ASSERT_TRUE(doc.OnOpenDocument(path)) << c.name;
    EXPECT_EQ(checked, c.checked) << c.name;
    EXPECT_EQ(doc.m_encoding, c.encoding) << c.name;
  }
}

}  // namespace
