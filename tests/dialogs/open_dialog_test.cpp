// The open chooser (Qt's own) and its preview: the head and tail excerpts
// of real files, the grown and shrunk chooser on the desktop, the preview
// following the name box as names are typed and files clicked, patterns,
// places, the remembered choices, and what a confirmed dialog asks of the
// loader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QtTest/QTest>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codec/encoding_kind.h"
#include "dialogs/open_file_dialog.h"
#include "dialogs/preview_excerpt.h"
#include "dialogs/prompt_file_name.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/sjis_text.h"
#include "res/string_ids.h"
#include "tests/platform/core/temp_dir.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/modal_dialog.h"
#include "tests/platform/ui/test_application.h"

namespace {

using Dialog = COpenFileDialog;
using Act = std::function<void(Dialog&)>;

const UINT kPreviewControls[] = {IDC_PREVIEW_LABEL, IDC_PREVIEW_HEAD, IDC_PREVIEW_TAIL,
                                 IDC_NOT_SHOWN_CORRECTLY, IDC_PREVIEW_TEXT};

// "日本語入" in EUC-JP (its "入" rules Shift_JIS out) and in Shift_JIS.
const std::string kEucWords = "\xC6\xFC\xCB\xDC\xB8\xEC\xC6\xFE";
const std::string kSjisWords = "\x93\xFA\x96\x7B\x8C\xEA\x93\xFC";

std::string Numbered(int first, int last, const char* end) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + end;
  return text;
}

// Holds for ASCII alone: the high byte is zero and the character itself is the low byte, so "a"
// becomes 00 61.
std::string Utf16Be(const std::string& ascii) {
  std::string text;
  for (char c : ascii) text += std::string(1, '\0') + c;
  return text;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps LF and CR LF as given. The temporary stream is destroyed at the end of the
  // statement, so the file is written and closed before a test opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

struct FileCloser {
  // unique_ptr does not call its deleter for a null pointer, so a file that did not open never
  // reaches fclose.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

TEST(PreviewExcerpt, HeadAndTailOfRealFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string head, tail;
    bool whole;
  };
  // Longer than one excerpt can hold, so neither the head nor the tail reaches from one end of the
  // run to the other.
  const std::string zs(3000, 'z');
  const Case cases[] = {
      {"three short lines", "a\nb\nc\n", "a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n", true},
      {"100 lines, LF", Numbered(1, 100, "\n"), Numbered(1, 5, "\r\n"), Numbered(96, 100, "\r\n"),
       false},
      {"100 lines, CR LF, the last one unended", Numbered(1, 100, "\r\n") + "end",
       Numbered(1, 5, "\r\n"), Numbered(97, 100, "\r\n") + "end", false},
      {"lines ended by CR", "a\rb\r", "a\r\nb\r\n", "a\r\nb\r\n", true},
      {"NUL bytes show as blanks", std::string("a\0b\n", 4), "a b\r\n", "a b\r\n", true},
      {"no line end in the last 1285 bytes", "x\r\n" + zs, "x\r\n" + zs.substr(0, 1282), "", false},
      {"fewer than five line ends in the first 1285 bytes", "a\r\nb\r\n" + zs,
       "a\r\nb\r\n" + zs.substr(0, 1279), "", false},
      {"an ASCII head with an EUC-JP tail", Numbered(1, 200, "\n") + kEucWords + "\n",
       Numbered(1, 5, "\r\n"), Numbered(197, 200, "\r\n") + kSjisWords + "\r\n", false},
      {"a last line end that no longer fits", std::string(1284, 'a') + "\n", std::string(1284, 'a'),
       "", false},
      {"JIS", "\x1B$BF|K\\8l\x1B(B\n", "\x93\xFA\x96\x7B\x8C\xEA\r\n",
       "\x93\xFA\x96\x7B\x8C\xEA\r\n", true},
      {"UTF-8", "\u65E5\u672C\u8A9E\n", "\x93\xFA\x96\x7B\x8C\xEA\r\n",
       "\x93\xFA\x96\x7B\x8C\xEA\r\n", true},
      {"an ASCII head with a UTF-8 tail", Numbered(1, 200, "\n") + "\u65E5\u672C\n",
       Numbered(1, 5, "\r\n"), Numbered(197, 200, "\r\n") + "\x93\xFA\x96\x7B\r\n", false},
      {"UTF-16 LE with its mark", std::string("\xFF\xFE\xE5\x65\x2C\x67\n\0a\0", 10),
       "\x93\xFA\x96\x7B\r\na", "\x93\xFA\x96\x7B\r\na", true},
      {"UTF-16 BE, long", "\xFE\xFF" + Utf16Be(Numbered(1, 200, "\n")), Numbered(1, 5, "\r\n"),
       Numbered(196, 200, "\r\n"), false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.File("f.txt");
    WriteBytes(path, c.bytes);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    ASSERT_TRUE(file) << c.name;
    char head[kExcerptBufferSize], tail[kExcerptBufferSize];
    // The kind is found first because both readers and the decoding take it. DecodeExcerpts
    // rewrites both buffers in place, so it has to come after both readers. It takes them
    // together: an ASCII head says nothing about the encoding, while a Japanese tail can.
    const int utf16Kind = Utf16KindOfFile(file.get());
    ReadHeadExcerpt(file.get(), head, utf16Kind);
    const bool whole = ReadTailExcerpt(file.get(), tail, utf16Kind);
    DecodeExcerpts(head, tail, true, utf16Kind);
    // The buffers are read as C strings, which is why a NUL byte from the file has to show as a
    // blank: it would end the text early.
    EXPECT_EQ(std::string(head), c.head) << c.name;
    EXPECT_EQ(std::string(tail), c.tail) << c.name;
    EXPECT_EQ(whole, c.whole) << c.name;
  }
}

TEST(GrowWithinDesktop, MovesUpAsFarAsNeededButNeverAboveTheTop) {
  const CRect desktop(0, 20, 800, 600);
  struct Case {
    CRect window;
    int height;
    CRect grown;
  };
  // With 150 the second window would end at 650, 50 below the desktop, so its top goes from 500 to
  // 450. With 700 the third cannot fit into the 580 available; its top stops at 20 and its bottom
  // runs out to 720.
  const Case cases[] = {
      {{10, 100, 310, 200}, 150, {10, 100, 310, 250}},  // fits: only the bottom moves
      {{10, 500, 310, 580}, 150, {10, 450, 310, 600}},  // up by what lies below
      {{10, 500, 310, 580}, 700, {10, 20, 310, 720}},   // taller than the desktop: top kept
  };
  for (const Case& c : cases) {
    const CRect grown = GrowWithinDesktop(c.window, c.height, desktop);
    EXPECT_EQ(grown.left, c.grown.left);
    EXPECT_EQ(grown.top, c.grown.top);
    EXPECT_EQ(grown.right, c.grown.right);
    EXPECT_EQ(grown.bottom, c.grown.bottom);
  }
}

class OpenDialogTest : public testing::Test {
 protected:
  // Runs one whole dialog. `act` is registered first because PromptFileName returns after the
  // chooser has closed, and `act` must be what closes it. Without a name the temporary folder is
  // passed and the chooser starts there. m_name receives the chosen path; m_memory and m_request
  // last for the whole test, so a second call continues from where the first ended.
  bool Prompt(const Act& act, const std::string& name = "", bool recognizeUnicode = true) {
    m_name = name.empty() ? m_dir.File("") : name;
    WhenChooser<Dialog>(act);
    return PromptFileName(m_name, IDS_OPEN_TITLE, OFN_FILEMUSTEXIST, &m_template, true,
                          recognizeUnicode, m_memory, m_request);
  }
  std::string File(const char* name, const std::string& bytes) {
    WriteBytes(m_dir.File(name), bytes);
    return m_dir.File(name);
  }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
  TempDir m_dir;
  CSingleDocTemplate m_template{IDS_DOCUMENT_STRING, {}, {}, {}};
  OpenDialogMemory m_memory;
  // The confirmed dialogs checked below leave the open dialog's origin and the mode ask or detect,
  // so these starting values show when a dialog has left the request untouched.
  OpenRequest m_request{kOriginShell, kShiftJis};
  std::string m_name;
};

// isVisible is also false for a control whose window is hidden, so this has to be asked while the
// dialog is showing.
bool Shown(const CDialog& d, UINT id) { return d.GetDlgItem(id)->isVisible(); }
bool Enabled(const CDialog& d, UINT id) { return d.GetDlgItem(id)->isEnabled(); }
std::string Text(const CDialog& d, UINT id) { return d.GetDlgItemText(static_cast<int>(id)); }

// OK, and Cancel when a refusal kept the chooser open, so that the test goes on.
void OkOrCancel(const Dialog& d) {
  ClickOk(d);
  if (IsShowing(d)) ClickCancel(d);
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(OpenDialogTest, ThePreviewGrowsTheChooserAndFollowsTheNameBox) {
  File("lines.txt", Numbered(1, 100, "\r\n"));
  File("small.txt", "a\nb\nc\n");
  // The values are gathered while the dialog is up and checked after Prompt has returned. The
  // flags begin as the opposite of what is expected, so that an action that never ran fails the
  // test; missingText is the exception, beginning true because it is gathered with &= over the
  // controls.
  struct Seen {
    std::string caption, button;
    int shrunk = 0, grown = 0, panelShrunk = 0, panelGrown = 0, units = 0;
    bool previewHidden = false, previewShown = false;
    std::string head, tail, small, missing;
    bool smallChoice = true, smallCheck = false, missingText = true, linesChoice = false;
  } seen;
  ASSERT_TRUE(Prompt(
      [&](Dialog& d) {
        seen.caption = d.GetChooser()->windowTitle().toStdString();
        seen.units = QFontMetrics(d.font()).height();
        seen.shrunk = d.GetChooser()->height();
        seen.panelShrunk = d.height();
        seen.previewHidden = !Shown(d, IDC_PREVIEW_TEXT) && !Shown(d, IDC_NOT_SHOWN_CORRECTLY);
        ClickButton(d, IDC_PREVIEW_TOGGLE);
        seen.grown = d.GetChooser()->height();
        seen.panelGrown = d.height();
        seen.button = Text(d, IDC_PREVIEW_TOGGLE);
        seen.previewShown = true;
        for (UINT id : kPreviewControls) seen.previewShown &= Shown(d, id);
        seen.head = Text(d, IDC_PREVIEW_TEXT);
        ClickButton(d, IDC_PREVIEW_TAIL);
        seen.tail = Text(d, IDC_PREVIEW_TEXT);
        seen.linesChoice = Enabled(d, IDC_PREVIEW_HEAD);

        TypeName(d, "small.txt");  // a bare name: the chooser's folder
        seen.small = Text(d, IDC_PREVIEW_TEXT);
        seen.smallChoice = Enabled(d, IDC_PREVIEW_LABEL) || Enabled(d, IDC_PREVIEW_HEAD) ||
                           Enabled(d, IDC_PREVIEW_TAIL);
        seen.smallCheck = Enabled(d, IDC_NOT_SHOWN_CORRECTLY) && Enabled(d, IDC_PREVIEW_TEXT);

        TypeName(d, "missing.txt");
        seen.missing = Text(d, IDC_PREVIEW_TEXT);
        for (UINT id : kPreviewControls) seen.missingText &= !Enabled(d, id);

        // Back to a file that exists: with "missing.txt" in the box the check box is disabled and
        // OK would be refused.
        TypeName(d, "lines.txt");
        ClickButton(d, IDC_NOT_SHOWN_CORRECTLY);
        ClickOk(d);
      },
      m_dir.File("lines.txt")));
  EXPECT_EQ(seen.caption, "開く");
  // The panel is the template from its topmost control down.
  const int grownBy = seen.units * kOpenDialogGrownHeight / 8 - seen.units * kOpenDialogHeight / 8;
  // The template's heights count in eighths of the font's height: with a font of 16 pixels, 10
  // units are 20 pixels. What lies above the topmost control is missing from both panel heights
  // and drops out of the difference; the one pixel of tolerance takes the rounding.
  EXPECT_NEAR(seen.panelGrown - seen.panelShrunk, grownBy, 1);
  EXPECT_EQ(seen.grown - seen.shrunk, seen.panelGrown - seen.panelShrunk);
  EXPECT_TRUE(seen.previewHidden);
  EXPECT_TRUE(seen.previewShown);
  EXPECT_EQ(seen.button, "ﾌﾟﾚﾋﾞｭｰ <<");
  EXPECT_EQ(seen.head, Numbered(1, 5, "\r\n"));
  EXPECT_EQ(seen.tail, Numbered(96, 100, "\r\n"));
  EXPECT_TRUE(seen.linesChoice);
  EXPECT_EQ(seen.small, "a\r\nb\r\nc\r\n");
  EXPECT_FALSE(seen.smallChoice) << "head and tail are the same text";
  EXPECT_TRUE(seen.smallCheck);
  EXPECT_EQ(seen.missing, "");
  EXPECT_TRUE(seen.missingText) << "nothing to preview";

  EXPECT_EQ(m_name, m_dir.File("lines.txt"));
  EXPECT_EQ(m_request.origin, kOriginOpenDialog);
  // The mode to ask comes from the check box, clicked while the preview was showing. The next test
  // hides the preview again after the click and gets detection instead.
  EXPECT_EQ(m_request.encodingMode, kEncodingModeAsk);
  EXPECT_EQ(m_memory.previewShown, 1);
  EXPECT_EQ(m_memory.headSelected, 0);
}

TEST_F(OpenDialogTest, TheNextDialogStartsAsTheLastEndedAndAHiddenPreviewNeverAsks) {
  File("lines.txt", Numbered(1, 100, "\n"));
  // Set as a dialog confirmed with its preview open and the tail chosen leaves them, so no first
  // dialog has to be run.
  m_memory.previewShown = 1;
  m_memory.headSelected = 0;
  struct Seen {
    bool grown = false, tailChecked = false, boxChecked = true;
    std::string shown;
  } seen;
  ASSERT_TRUE(Prompt(
      [&](Dialog& d) {
        seen.grown = Shown(d, IDC_PREVIEW_TEXT);
        seen.tailChecked = d.IsDlgButtonChecked(IDC_PREVIEW_TAIL) == BST_CHECKED;
        seen.boxChecked = d.IsDlgButtonChecked(IDC_NOT_SHOWN_CORRECTLY) == BST_CHECKED;
        seen.shown = Text(d, IDC_PREVIEW_TEXT);
        ClickButton(d, IDC_NOT_SHOWN_CORRECTLY);
        ClickButton(d, IDC_PREVIEW_TOGGLE);  // hidden again: the check box does not count
        ClickOk(d);
      },
      m_dir.File("lines.txt")));
  EXPECT_TRUE(seen.grown);
  EXPECT_TRUE(seen.tailChecked);
  EXPECT_FALSE(seen.boxChecked) << "always starts unchecked";
  EXPECT_EQ(seen.shown, Numbered(96, 100, "\r\n"));
  EXPECT_EQ(m_request.encodingMode, kEncodingModeDetect);
  EXPECT_EQ(m_memory.previewShown, 0);
  EXPECT_EQ(m_memory.headSelected, 0);
}

TEST_F(OpenDialogTest, NearTheBottomTheGrownChooserMovesUpOntoTheDesktop) {
  CRect desktop;
  QRect before, after;
  ASSERT_FALSE(Prompt([&](Dialog& d) {
    GetDesktopWindowRect(&desktop);
    QFileDialog* chooser = d.GetChooser();
    // Half the desktop's height leaves room to grow, and a bottom edge 5 pixels above the
    // desktop's makes any larger growth run past it unless the chooser moves. The frame counts
    // too, hence frameGeometry for the position.
    chooser->resize(chooser->width(), desktop.Height() / 2);
    chooser->move(chooser->x(), desktop.bottom - chooser->frameGeometry().height() - 5);
    before = chooser->frameGeometry();
    ClickButton(d, IDC_PREVIEW_TOGGLE);
    after = chooser->frameGeometry();
    ClickCancel(d);
  }));
  // QRect::bottom() is the last row inside, top + height - 1, while the desktop's bottom lies one
  // past its last row.
  EXPECT_EQ(after.bottom() + 1, desktop.bottom);
  EXPECT_LT(after.top(), before.top());
  EXPECT_GE(after.top(), desktop.top);
  EXPECT_EQ(after.left(), before.left());
  EXPECT_EQ(after.width(), before.width());
}

// The preview of a UTF-8 file detects as the settings say: recognised as
// UTF-8, or with the recognition off, the three-way guess of old.
TEST_F(OpenDialogTest, ThePreviewRecognisesUtf8OnlyWhenTheSettingSaysSo) {
  const std::string utf8 = "\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\n";
  File("utf8.txt", utf8);
  char head[kExcerptBufferSize], tail[kExcerptBufferSize];
  // The text in the form an excerpt has before decoding: the LF is replaced by CR LF, which makes
  // 24 + 2 bytes.
  const std::string crLf = utf8.substr(0, utf8.size() - 1) + "\r\n";
  std::memcpy(head, crLf.c_str(), crLf.size() + 1);
  std::memcpy(tail, head, sizeof head);
  DecodeExcerpts(head, tail, true, -1, false);
  // The "off" row expects what the decoding itself gives without recognition, not a text spelled
  // out here, so it does not depend on which kind the guess picks.
  const std::string guessed = Cp932ToUtf8(head);
  struct Case {
    const char* name;
    bool recognize;
    std::string shown;
  };
  const Case cases[] = {
      {"on", true, "日本語のテキスト\r\n"},
      {"off", false, guessed},
  };
  ASSERT_NE(guessed, cases[0].shown) << "the guess must differ for the test to tell";
  // Set once for both rows, as a cancelled dialog leaves the memory as it was.
  m_memory.previewShown = 1;
  for (const Case& c : cases) {
    std::string shown;
    EXPECT_FALSE(Prompt(
        [&](Dialog& d) {
          shown = Text(d, IDC_PREVIEW_TEXT);
          ClickCancel(d);
        },
        m_dir.File("utf8.txt"), c.recognize))
        << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

TEST_F(OpenDialogTest, CancelKeepsEverythingAndTheTypeMemoryWorksAsForSaving) {
  File("a.txt", "a\n");
  File("b.doc", "b\n");
  // A cancelled dialog with a typed pattern remembers nothing.
  std::vector<std::string> before, listed;
  EXPECT_FALSE(Prompt([&](Dialog& d) {
    before = ListedNames(d, "a.txt");
    // A confirmed pattern filters the list and leaves the chooser open, so the dialog can go on
    // and still be cancelled.
    Confirm(d, "*.doc");
    listed = ListedNames(d, "b.doc");
    ClickButton(d, IDC_PREVIEW_TOGGLE);
    ClickCancel(d);
  }));
  EXPECT_EQ(before, std::vector<std::string>{"a.txt"}) << "the text type";
  EXPECT_EQ(listed, std::vector<std::string>{"b.doc"}) << "the typed pattern filters the list";
  EXPECT_EQ(m_memory.filterIndex, 0u);
  EXPECT_EQ(m_memory.previewShown, 0);
  EXPECT_EQ(m_request.origin, kOriginShell) << "untouched";
  EXPECT_EQ(m_request.encodingMode, kShiftJis);

  struct Step {
    const char* typed;
    uint32_t filterIndex;
    const char* shownNext;
  };
  // "*.TXT" matches the list's text type without regard to case and is remembered as that type,
  // number 1. "*.doc" belongs to no type of the list, so it is kept as the custom type, number 0.
  const Step steps[] = {
      {"*.TXT", 1, "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"},
      {"*.doc", 0, "ｶｽﾀﾑ (*.doc)"},
  };
  for (const Step& s : steps) {
    // "b.doc" opens after either pattern: the pattern filters what is listed, not which names may
    // be typed.
    ASSERT_TRUE(Prompt([&](Dialog& d) {
      Confirm(d, s.typed);
      Confirm(d, "b.doc");
    })) << s.typed;
    EXPECT_EQ(m_name, m_dir.File("b.doc"));
    EXPECT_EQ(m_memory.filterIndex, s.filterIndex);
    std::string shown;
    // A second dialog serves just to read which type a new one starts with; cancelling it keeps
    // the memory unchanged for the next step.
    EXPECT_FALSE(Prompt([&](Dialog& d) {
      shown = ShownType(d);
      ClickCancel(d);
    }));
    EXPECT_EQ(shown, s.shownNext);
  }
}

TEST_F(OpenDialogTest, AClickOnAFilePutsItsNameInTheBoxAndThePreviewShowsIt) {
  File("first.txt", Numbered(1, 3, "\n"));
  File("second.txt", Numbered(10, 12, "\n"));
  File(" third  .txt", Numbered(20, 22, "\n"));
  m_memory.previewShown = 1;
  struct Seen {
    std::string named, previewed;
  } second, third;
  EXPECT_TRUE(Prompt([&](Dialog& d) {
    ClickFile(d, "second.txt");
    second = {d.GetFileNameText(), Text(d, IDC_PREVIEW_TEXT)};
    ClickFile(d, " third  .txt");
    third = {d.GetFileNameText(), Text(d, IDC_PREVIEW_TEXT)};
    // Clicked once more so that OK has to follow the latest click, not the last name that was new.
    ClickFile(d, "second.txt");
    OkOrCancel(d);
  }));
  EXPECT_EQ(second.named, "second.txt");
  EXPECT_EQ(second.previewed, Numbered(10, 12, "\r\n"));
  EXPECT_EQ(third.named, " third  .txt") << "blanks and all";
  EXPECT_EQ(third.previewed, Numbered(20, 22, "\r\n"));
  EXPECT_EQ(m_name, m_dir.File("second.txt"));

  // A double click opens the file.
  EXPECT_TRUE(Prompt([&](Dialog& d) {
    ClickFile(d, "first.txt", true);
    // The double click should have closed the dialog. If it did not, Cancel ends it, and the false
    // from Prompt fails the test.
    if (IsShowing(d)) ClickCancel(d);
  }));
  EXPECT_EQ(m_name, m_dir.File("first.txt"));
}

TEST_F(OpenDialogTest, BlanksAroundATypedNameBelongToIt) {
  const char* const names[] = {"a.txt", " a.txt", "a.txt ", " a b.txt  "};
  // Each file holds its own name as its text. If the blanks were trimmed, " a.txt" would preview
  // as "a.txt" and the mix-up would show.
  for (const char* name : names) File(name, name);
  m_memory.previewShown = 1;
  for (const char* typed : names) {
    std::string previewed;
    const bool opened = Prompt([&](Dialog& d) {
      TypeName(d, typed);
      previewed = Text(d, IDC_PREVIEW_TEXT);
      OkOrCancel(d);
    });
    ASSERT_TRUE(opened) << "[" << typed << "]";
    EXPECT_EQ(m_name, m_dir.File(typed));
    EXPECT_EQ(previewed, typed) << "the preview shows that very file";
  }
}

TEST_F(OpenDialogTest, ATypedPathToAnotherFolderStaysAsTyped) {
  // The folder must exist before the next line, as the stream in WriteBytes does not create
  // folders. Both files are called sample.txt, so their text is what tells which one the preview
  // has read.
  std::filesystem::create_directory(m_dir.path() / "other");
  const std::string elsewhere = File("other/sample.txt", "elsewhere\n");
  File("sample.txt", "here\n");
  m_memory.previewShown = 1;
  for (const std::string& typed : {elsewhere, std::string("other/sample.txt")}) {
    // A folder listed before "other", removed while the dialog shows: the
    // chooser's list changes above the typed file, as when another program
    // changes the folder or a slow disk's folder is read late.
    const std::filesystem::path gone = m_dir.path() / "a-gone";
    std::filesystem::create_directory(gone);
    std::string named, previewed;
    ASSERT_TRUE(Prompt([&](Dialog& d) {
      TypeName(d, typed);
      // The focus leaves the name box, as it does for the preview's controls.
      QTest::keyClick(NameBox(d), Qt::Key_Tab);
      // The two clicks hide the preview and show it again, which leaves it open for the check of
      // its text below.
      ClickButton(d, IDC_PREVIEW_TOGGLE);
      ClickButton(d, IDC_PREVIEW_TOGGLE);
      // The folder has to be listed before it is removed; otherwise its removal would not change
      // the list, and the typed name would never be put to the test.
      EXPECT_TRUE(WaitForItem(FileView(d), "a-gone").isValid());
      std::filesystem::remove(gone);
      EXPECT_TRUE(WaitUntilUnlisted(FileView(d), "a-gone")) << typed;
      named = d.GetFileNameText();
      previewed = Text(d, IDC_PREVIEW_TEXT);
      OkOrCancel(d);
    })) << typed;
    EXPECT_EQ(named, typed);
    EXPECT_EQ(previewed, "elsewhere\r\n") << typed;
    EXPECT_EQ(m_name, elsewhere) << typed;
  }
}

// Moves the type list one item down with the key, as the user does.
void StepType(const Dialog& d) { QTest::keyClick(TypeBox(d), Qt::Key_Down); }

TEST_F(OpenDialogTest, OnlyAPatternTypedInTheDialogCountsAsTyped) {
  File("a.txt", "a\n");
  File("b.doc", "b\n");
  struct Step {
    const char* name;
    std::function<void(Dialog&)> act;  // before opening the file
    const char* file;
    const char* shownNext;
  };
  // The rounds build on one another through m_memory and must keep their order. The second steps
  // down from the custom type the first left and lands on the text type; the third changes nothing
  // and keeps it. The fourth's single step then lands on INI, one past the text type: typing
  // "*.doc" did not move the type list onto the custom type.
  const Step steps[] = {
      {"typed", [](Dialog& d) { Confirm(d, "*.doc"); }, "b.doc", "ｶｽﾀﾑ (*.doc)"},
      // The types: the custom one, then those of the list.
      {"the text type chosen", [](Dialog& d) { StepType(d); }, "a.txt", "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"},
      {"nothing done", [](Dialog&) {}, "a.txt", "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"},
      {"typed, then a type chosen",
       [](Dialog& d) {
         Confirm(d, "*.doc");
         StepType(d);
       },
       "b.doc", "INI ﾌｧｲﾙ (*.ini)"},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(Prompt([&](Dialog& d) {
      s.act(d);
      TypeName(d, s.file);
      OkOrCancel(d);
    })) << s.name;
    EXPECT_EQ(m_name, m_dir.File(s.file)) << s.name;
    std::string shown, custom;
    EXPECT_FALSE(Prompt([&](Dialog& d) {
      shown = ShownType(d);
      custom = TypeBox(d)->itemText(0).toStdString();
      ClickCancel(d);
    }));
    EXPECT_EQ(shown, s.shownNext) << s.name;
    EXPECT_EQ(custom, "ｶｽﾀﾑ (*.doc)") << s.name << ": still offered";
  }
}

TEST_F(OpenDialogTest, TheChosenTypeListsItsFilesAndAllFilesListsEveryFile) {
  File("a.txt", "a\n");
  File("b.c", "b\n");
  File("c.h", "c\n");
  File("README", "r\n");
  // Folders pass each of the filters, so "sub" is expected under all three types.
  std::filesystem::create_directory(m_dir.path() / "sub");
  std::map<std::string, std::vector<std::string>> listed;
  EXPECT_FALSE(Prompt([&](Dialog& d) {
    listed["text"] = Sorted(ListedNames(d, "a.txt"));
    QComboBox* types = TypeBox(d);
    for (const char* type : {"C ﾌｧｲﾙ (*.c;*.cpp;*.h)", "すべてのﾌｧｲﾙ (*.*)"}) {
      // Steps down with the key until the wanted type shows. The bound on the index ends the loop
      // at the last type, so a type missing from the list fails the comparison below instead of
      // looping for ever.
      while (types->currentText() != QString::fromUtf8(type) &&
             types->currentIndex() + 1 < types->count()) {
        StepType(d);
      }
      listed[type] = Sorted(ListedNames(d, "sub"));
    }
    ClickCancel(d);
  }));
  using Names = std::vector<std::string>;
  EXPECT_EQ(listed["text"], (Names{"a.txt", "sub"}));
  EXPECT_EQ(listed["C ﾌｧｲﾙ (*.c;*.cpp;*.h)"], (Names{"b.c", "c.h", "sub"}));
  EXPECT_EQ(listed["すべてのﾌｧｲﾙ (*.*)"], (Names{"README", "a.txt", "b.c", "c.h", "sub"}))
      << "with or without a dot";
}

TEST_F(OpenDialogTest, ANameMustNameAnExistingFile) {
  File("readme", "r\n");
  File("notes.txt", "n\n");
  std::vector<std::string> opened;
  for (const char* typed : {"nothing", "readme", "notes"}) {
    const bool confirmed = Prompt([&](Dialog& d) {
      TypeName(d, typed);
      OkOrCancel(d);
    });
    opened.push_back(confirmed ? m_name : "-");
  }
  // Without an extension the name as typed comes first, then with ".txt".
  EXPECT_EQ(opened, (std::vector<std::string>{"-", m_dir.File("readme"), m_dir.File("notes.txt")}));
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(
      m_ui.Messages()[0].text,
      m_dir.File("nothing") + "\nﾌｧｲﾙが見つかりません。\nﾌｧｲﾙ名が正しいかどうか確認してください。");
}

TEST_F(OpenDialogTest, WithoutAFolderOfItsOwnTheNextDialogStartsWhereTheLastEnded) {
  std::filesystem::create_directory(m_dir.path() / "sub");
  File("sub/x.txt", "x\n");
  ASSERT_TRUE(Prompt([](Dialog& d) {
    Confirm(d, "sub");  // enters the folder
    Confirm(d, "x.txt");
  }));
  EXPECT_EQ(m_name, m_dir.File("sub/x.txt"));
  std::string folder;
  // The name brings no folder, so the chooser has to pick one itself. It takes "sub", where the
  // dialog before ended, not the temporary folder in which that dialog began.
  EXPECT_FALSE(Prompt(
      [&](Dialog& d) {
        folder = d.GetFolder();
        ClickCancel(d);
      },
      "untitled.txt"));
  EXPECT_EQ(folder, m_dir.File("sub"));
}

TEST_F(OpenDialogTest, APlaceInTheSidebarEntersItsFolder) {
  const std::string home = QDir::homePath().toStdString();
  std::string folder;
  EXPECT_FALSE(Prompt([&](Dialog& d) {
    auto* places = d.GetChooser()->findChild<QListView*>("sidebar");
    ASSERT_NE(places, nullptr);
    QModelIndex found;
    for (int row = 0; row < places->model()->rowCount(); ++row) {
      const QModelIndex index = places->model()->index(row, 0);
      // The places hold their folder's URL beside their name.
      if (index.data(Qt::UserRole + 1).toUrl() == QUrl::fromLocalFile(QDir::homePath())) {
        found = index;
      }
    }
    ClickItem(places, found);
    folder = d.GetFolder();
    ClickCancel(d);
  }));
  ASSERT_NE(home, m_dir.File("")) << "the chooser must start elsewhere";
  EXPECT_EQ(folder, home);
}

}  // namespace
