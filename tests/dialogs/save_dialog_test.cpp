// The save chooser (Qt's own) and its conversion choices: the line end
// driving the encoding, the remembered choices and file type shown again,
// the fixed choices of the editor's copy, Cancel reading nothing, the
// chooser's checks of the name, and a document's Save As through it writing
// the exact bytes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "codec/encoding_kind.h"
#include "dialogs/prompt_file_name.h"
#include "dialogs/save_file_dialog.h"
#include "document/headless_document_host.h"
#include "document/nomika_doc.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/doc_template.h"
#include "res/string_ids.h"
#include "tests/platform/core/temp_dir.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/modal_dialog.h"
#include "tests/platform/ui/test_application.h"

namespace {

using Dialog = CSaveFileDialog;
using Act = std::function<void(Dialog&)>;

// The tests build their enabled lists by looping over these controls and compare them with five
// equal values, so a control added here changes those expected sizes too.
const UINT kConversionControls[] = {IDC_LINE_END_LABEL, IDC_LINE_END, IDC_ENCODING_LABEL,
                                    IDC_ENCODING, IDC_WIDEN_KANA};
// Pick finds a line end by this exact label and Shown is compared with it, so new wording in the
// dialog has to be repeated here.
constexpr const char* kCrLf = "Windows用 (CR+LF)";
constexpr const char* kLf = "UNIX系OS用 (LF)";
constexpr const char* kCr = "Mac OS用 (CR)";

QComboBox* Combo(const CDialog& d, UINT id) { return d.DlgItem<QComboBox>(id); }

// Picks the item with that text as the user would.
void Pick(CDialog& d, UINT id, const char* text) {
  QComboBox* combo = Combo(d, id);
  // An ASSERT in a helper returns from the helper alone. The calling act goes on after a failed
  // pick, so later expectations may fail as a consequence of the first one.
  ASSERT_NE(combo, nullptr) << id;
  const int index = combo->findText(QString::fromUtf8(text));
  ASSERT_GE(index, 0) << text;
  combo->setCurrentIndex(index);
  // Qt emits activated for a choice by the user but not for setCurrentIndex, so it is emitted by
  // hand. It is also the signal that still arrives when the picked item was already the current
  // one.
  emit combo->activated(index);
}

std::string Shown(const CDialog& d, UINT id) { return d.GetDlgItemText(static_cast<int>(id)); }

void SaveAs(const CFileDialog& d, const std::string& name) { Confirm(d, name); }

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps CR and LF as they are on disk, which the exact comparisons need. A file that
  // can't be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SaveDialogTest : public testing::Test {
 protected:
  // Runs one chooser from start to end and returns whether a name was accepted. The name, memory
  // and options are fixture members, so a test can read them afterwards, and a second Prompt in
  // the same test starts from what the first one left.
  bool Prompt(int16_t purpose, const Act& act, std::string name = "") {
    if (name.empty()) name = m_dir.File("proposed.txt");
    m_name = name;
    // The act has to be registered before the call below, because PromptFileName returns only
    // after the dialog has ended.
    WhenChooser<Dialog>(act);
    return PromptFileName(m_name, IDS_SAVE_AS_TITLE, OFN_PATHMUSTEXIST, &m_template, purpose,
                          m_memory, m_options);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : m_ui.Messages()) texts.push_back(m.text);
    return texts;
  }

  // Members are built in this order and destroyed in reverse, so the application exists before,
  // and outlives, the other members.
  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  // Declared after m_ui because it refers to it: on destruction this goes first, while m_ui still
  // exists.
  ScopedUserInterface m_installed{m_ui};
  TempDir m_dir;
  CSingleDocTemplate m_template{IDS_DOCUMENT_STRING, {}, {}, {}};
  SaveDialogMemory m_memory;
  SaveOptions m_options;
  std::string m_name;
};

TEST_F(SaveDialogTest, ALineEndOtherThanLfSelectsShiftJisAndLfKeepsTheEncoding) {
  struct Step {
    UINT list;
    const char* pick;
    const char* encodingAfter;
  };
  // The steps run in one open dialog, so each starts from the state the previous one left. JIS
  // then CR gives SJIS, and the LF after it keeps that SJIS instead of bringing JIS back. The
  // second CR+LF pick comes while CR+LF is still current, so nothing but the activated signal can
  // turn JIS into SJIS there.
  const Step steps[] = {
      {IDC_ENCODING, "JIS", "JIS"},
      {IDC_LINE_END, kCr, "SJIS"},
      {IDC_LINE_END, kLf, "SJIS"},
      {IDC_ENCODING, "EUC", "EUC"},
      {IDC_LINE_END, kLf, "EUC"},
      {IDC_LINE_END, kCrLf, "SJIS"},
      {IDC_ENCODING, "JIS", "JIS"},
      {IDC_LINE_END, kCrLf, "SJIS"},
      // UTF-8 goes with every line end.
      {IDC_ENCODING, "UTF-8", "UTF-8"},
      {IDC_LINE_END, kCr, "UTF-8"},
      {IDC_LINE_END, kLf, "UTF-8"},
      {IDC_LINE_END, kCrLf, "UTF-8"},
  };
  EXPECT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
    for (const Step& s : steps) {
      Pick(d, s.list, s.pick);
      EXPECT_EQ(Shown(d, IDC_ENCODING), s.encodingAfter) << "after " << s.pick;
    }
    // EUC survives here because LF is the line end picked after it. With CR+LF or CR in its place
    // the encoding would be SJIS again.
    Pick(d, IDC_ENCODING, "EUC");
    Pick(d, IDC_LINE_END, kLf);
    SaveAs(d, "out");
  }));
  EXPECT_EQ(m_options.lineEnd, kLineEndLf);
  EXPECT_EQ(m_options.encoding, kEucJp) << "the user may change the encoding afterwards";
  EXPECT_EQ(m_name, m_dir.File("out.txt")) << "the default extension is added";
  EXPECT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
    Pick(d, IDC_ENCODING, "UTF-8");
    Pick(d, IDC_LINE_END, kCrLf);
    SaveAs(d, "utf8");
  }));
  EXPECT_EQ(m_options.lineEnd, kLineEndCrLf);
  EXPECT_EQ(m_options.encoding, kUtf8);
}

TEST_F(SaveDialogTest, TheRememberedChoicesAreShownAndOkHandsThemOnByPurpose) {
  struct Case {
    const char* name;
    int16_t purpose;
    int16_t selectionOnly;
  };
  const Case cases[] = {{"Save As", kSavePurposeSaveAs, 0},
                        {"selection to a file", kSavePurposeSelection, 1}};
  for (const Case& c : cases) {
    // Set anew for each case, since an accepted dialog writes to the memory: the first case leaves
    // JIS there, and the second would otherwise not open on EUC.
    m_memory.lineEnd = kLineEndLf;
    m_memory.encoding = kEucJp;
    m_memory.widenKana = 1;
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    std::string caption;
    ASSERT_TRUE(Prompt(c.purpose, [&](Dialog& d) {
      // Read before any pick, so these are the values the dialog opened with. They have to be
      // copied out here because SaveAs ends the dialog.
      shown = {Shown(d, IDC_LINE_END), Shown(d, IDC_ENCODING), d.GetFileNameText()};
      for (UINT id : kConversionControls) enabled.push_back(d.GetDlgItem(id)->isEnabled());
      caption = d.GetChooser()->windowTitle().toStdString();
      EXPECT_EQ(d.IsDlgButtonChecked(IDC_WIDEN_KANA), UINT{BST_CHECKED});
      Pick(d, IDC_ENCODING, "JIS");
      SaveAs(d, "chosen.log");
    })) << c.name;
    EXPECT_EQ(shown, (std::vector<std::string>{kLf, "EUC", "proposed.txt"})) << c.name;
    EXPECT_EQ(enabled, std::vector<bool>(5, true)) << c.name;
    EXPECT_EQ(caption, "名前を付けて保存") << c.name;
    EXPECT_EQ(m_name, m_dir.File("chosen.log")) << c.name << ": a name with an extension";
    EXPECT_EQ(m_options.lineEnd, kLineEndLf) << c.name;
    EXPECT_EQ(m_options.encoding, kJis) << c.name;
    EXPECT_EQ(m_options.widenKana, 1) << c.name;
    // No control sets this field. It follows from the purpose handed to the prompt.
    EXPECT_EQ(m_options.selectionOnly, c.selectionOnly) << c.name;
    EXPECT_EQ(m_memory.encoding, kJis) << c.name << ": remembered for next time";
  }
}

TEST_F(SaveDialogTest, TheEditorCopyFixesShiftJisCrLfWithTheControlsDisabledAndSoStartsTheNext) {
  // Memory and options start with values that differ from the expected ones, so a field the prompt
  // failed to set shows up as a leftover.
  m_memory.lineEnd = kLineEndCr;
  m_memory.encoding = kJis;
  m_memory.widenKana = 1;
  m_options = {kLineEndLf, kEucJp, 1, 1};
  std::vector<std::string> shown;
  std::vector<bool> enabled;
  // 9 is neither BST_CHECKED nor BST_UNCHECKED, so the check below can't pass if the act never
  // ran.
  UINT checked = 9;
  ASSERT_TRUE(Prompt(kSavePurposeEditorCopy, [&](Dialog& d) {
    shown = {Shown(d, IDC_LINE_END), Shown(d, IDC_ENCODING)};
    checked = d.IsDlgButtonChecked(IDC_WIDEN_KANA);
    for (UINT id : kConversionControls) enabled.push_back(d.GetDlgItem(id)->isEnabled());
    SaveAs(d, "copy.txt");
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{kCrLf, "SJIS"}));
  EXPECT_EQ(checked, UINT{BST_UNCHECKED});
  EXPECT_EQ(enabled, std::vector<bool>(5, false));
  EXPECT_EQ(m_options.lineEnd, 0);
  EXPECT_EQ(m_options.encoding, 0);
  EXPECT_EQ(m_options.widenKana, 0);
  EXPECT_EQ(m_options.selectionOnly, 0);

  // The memory held CR, JIS and widened kana before the editor's copy. That this dialog opens on
  // CR+LF and SJIS, unchecked, shows that accepting the fixed choices overwrote the memory.
  ASSERT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
    shown = {Shown(d, IDC_LINE_END), Shown(d, IDC_ENCODING)};
    checked = d.IsDlgButtonChecked(IDC_WIDEN_KANA);
    EXPECT_TRUE(d.GetDlgItem(IDC_LINE_END)->isEnabled());
    SaveAs(d, "again.txt");
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{kCrLf, "SJIS"})) << "the next Save As";
  EXPECT_EQ(checked, UINT{BST_UNCHECKED});
}

TEST_F(SaveDialogTest, CancelReadsNothingAndRemembersNothing) {
  m_memory.lineEnd = kLineEndLf;
  m_memory.encoding = kEucJp;
  m_memory.filterIndex = 3;
  // Each field differs from what the editor's copy would store, and the test compares against this
  // copy after the cancelled dialog.
  const SaveOptions before{kLineEndCr, kJis, 1, 1};
  m_options = before;
  EXPECT_FALSE(Prompt(kSavePurposeSaveAs, [](Dialog& d) {
    Pick(d, IDC_LINE_END, kCr);
    ChooseType(d, "すべてのﾌｧｲﾙ (*.*)");
    d.DlgItem<QAbstractButton>(IDC_WIDEN_KANA)->setChecked(true);
    SaveAs(d, "*.doc");  // a pattern: the dialog stays
    EXPECT_TRUE(IsShowing(d));
    ClickCancel(d);
  }));
  EXPECT_EQ(m_memory.lineEnd, kLineEndLf);
  EXPECT_EQ(m_memory.encoding, kEucJp);
  EXPECT_EQ(m_memory.widenKana, 0);
  EXPECT_EQ(m_memory.filterIndex, 3u);
  // The pattern typed before Cancel would have become the custom type on OK. An empty string here
  // shows that it was dropped.
  EXPECT_EQ(m_memory.savedCustomFilter[0], '\0');
  // Comparing the whole struct covers its fields at once, including one added later.
  EXPECT_EQ(std::memcmp(&m_options, &before, sizeof before), 0);

  // The dialog itself keeps its fields on Cancel.
  Dialog dialog;
  dialog.m_ofn.lpstrFile = m_dir.File("x.txt");
  dialog.m_encoding = kEucJp;
  // This dialog is run directly, without PromptFileName around it, so the result shows that
  // DoModal itself leaves m_encoding alone after JIS was picked.
  WhenChooser<Dialog>([](Dialog& d) {
    Pick(d, IDC_ENCODING, "JIS");
    ClickCancel(d);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_encoding, kEucJp);
}

// Types are searched in list order for one whose patterns contain the typed text, ignoring case.
// "*.TXT" therefore finds type 1, and "*.h" finds type 4, because "*.htm" contains it and comes
// before the C type that lists "*.h" itself. Index 0 stands for the custom type.
TEST_F(SaveDialogTest, ATypedPatternPicksTheFirstTypeContainingItOrBecomesTheCustomType) {
  struct Case {
    const char* typed;
    uint32_t filterIndex;
    const char* shownNext;  // the type the next dialog starts on
  };
  // 1 text, 2 INI, 3 log, 4 HTML, 5 C, 6 TeX, 7 RTF, 8 all files.
  const Case cases[] = {
      {"*.TXT", 1, "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"}, {"*.c", 5, "C ﾌｧｲﾙ (*.c;*.cpp;*.h)"},
      {"*.h", 4, "HTML ﾌｧｲﾙ (*.htm)"},   {"*.doc", 0, "ｶｽﾀﾑ (*.doc)"},
      {"", 0, "ｶｽﾀﾑ (*.doc)"},  // nothing typed: the type it ended on
      {"*.Log", 3, "ﾛｸﾞ ﾌｧｲﾙ (*.log)"},
  };
  std::string startedOn;
  ASSERT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
    startedOn = ShownType(d);
    SaveAs(d, "first");
  }));
  EXPECT_EQ(startedOn, "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)");
  // The rows share m_memory and depend on their order: the row with nothing typed expects the
  // custom type left by the "*.doc" row before it.
  for (const Case& c : cases) {
    ASSERT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
      if (*c.typed) SaveAs(d, c.typed);
      // A pattern changes the type and leaves the dialog open, so a plain name has to follow to
      // end it with OK, which is when the memory is updated.
      SaveAs(d, "named");
    })) << c.typed;
    EXPECT_EQ(m_memory.filterIndex, c.filterIndex) << c.typed;
    std::string shown;
    // This second dialog looks at the starting type and cancels. Cancel leaves the memory
    // untouched, so the look doesn't influence the next row.
    EXPECT_FALSE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
      shown = ShownType(d);
      ClickCancel(d);
    }));
    EXPECT_EQ(shown, c.shownNext) << c.typed;
  }
  EXPECT_STREQ(m_memory.savedCustomFilter, "ｶｽﾀﾑ (*.doc)") << "kept by the later known types";
  // The buffer holds two strings in a row, each ending in NUL: the label, then its pattern. The
  // address one past the label's NUL is where the pattern starts.
  EXPECT_STREQ(m_memory.savedCustomFilter + std::strlen(m_memory.savedCustomFilter) + 1, "*.doc");

  // A pattern too long for the remembered pair is used but not kept.
  const std::string longPattern = "*." + std::string(40, 'z');
  ASSERT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
    SaveAs(d, longPattern);
    SaveAs(d, "named");
  }));
  EXPECT_STREQ(m_memory.savedCustomFilter, "ｶｽﾀﾑ (*.doc)");
}

TEST_F(SaveDialogTest, TheListsShowTheFolderAndTheNameIsCheckedBeforeTheDialogEnds) {
  std::ofstream(m_dir.File("a.txt")) << "a";
  std::ofstream(m_dir.File("b.log")) << "b";
  std::ofstream(m_dir.File(".hidden.txt")) << "h";
  std::filesystem::create_directory(m_dir.path() / "sub");
  std::filesystem::create_directory(m_dir.path() / ".git");
  std::vector<std::string> listed, messages;
  std::string picked;
  ASSERT_TRUE(Prompt(kSavePurposeSaveAs, [&](Dialog& d) {
    listed = ListedNames(d, "a.txt");
    // The order in which the chooser lists the names is not part of this test.
    std::sort(listed.begin(), listed.end());
    ClickFile(d, "a.txt");  // the user's choice fills the name
    picked = d.GetFileNameText();
    SaveAs(d, "missing/x.txt");  // no such folder
    // The answer has to be queued before SaveAs, since the question is asked while that call runs.
    m_ui.Script({IDNO});
    // The extension is added before the check for an existing file, so typing "a" asks about
    // a.txt.
    SaveAs(d, "a");  // a.txt exists: not replaced
    EXPECT_TRUE(IsShowing(d));
    m_ui.Script({IDYES});
    // The name is still in the field after the refusal, so OK asks the same question again. That
    // is why it appears twice in the expected messages.
    ClickOk(d);
  }));
  EXPECT_EQ(listed, (std::vector<std::string>{"a.txt", "sub"})) << "the text type, no hidden ones";
  EXPECT_EQ(picked, "a.txt");
  const std::vector<std::string> expected = {
      m_dir.File("missing/x.txt") +
          "\nﾊﾟｽが存在しません。\nﾊﾟｽ名が正しいかどうか確認してください。",
      m_dir.File("a.txt") + " は既に存在します。\n上書きしますか?",
      m_dir.File("a.txt") + " は既に存在します。\n上書きしますか?"};
  EXPECT_EQ(Messages(), expected);
  EXPECT_EQ(m_name, m_dir.File("a.txt"));
}

// The document's host, asking the user with the save chooser.
class PromptingHost : public HeadlessDocumentHost {
 public:
  // Keeps a reference, so the template must outlive the host. In the test it is a fixture member
  // and does.
  explicit PromptingHost(const CDocTemplate& docTemplate) : m_template(docTemplate) {}
  // The choices land in the host's saveOptions, where the test reads selectionOnly after the save.
  bool PromptSaveFileName(std::string& name, uint32_t titleId) override {
    return PromptFileName(name, titleId, OFN_PATHMUSTEXIST, &m_template, savePurpose, memory,
                          saveOptions);
  }
  // Belongs to the host, so a new host starts without choices remembered from an earlier one.
  SaveDialogMemory memory;

 private:
  const CDocTemplate& m_template;
};

TEST_F(SaveDialogTest, SaveAsWritesTheTextInTheChosenLineEndAndEncoding) {
  const std::string eucCrLf = "\xC6\xFC\xCB\xDC\xB8\xEC\r\nabc\r\n";  // 日本語, abc
  struct Case {
    const char* name;
    const char* lineEnd;
    const char* encoding;  // picked after the line end
    std::string expected;
  };
  const Case cases[] = {
      {"LF, SJIS", kLf, "SJIS", "\x93\xFA\x96\x7B\x8C\xEA\nabc\n"},
      {"CR, JIS", kCr, "JIS", "\x1B$BF|K\\8l\x1B(B\rabc\r"},
      {"CR LF, EUC", kCrLf, "EUC", eucCrLf},
  };
  for (const Case& c : cases) {
    PromptingHost host(m_template);
    // The source is EUC in each case, so the encoding is given for the open and the cases differ
    // in the save alone.
    host.openRequest.encodingMode = kEucJp;
    CNomikaDoc doc(host);
    const std::string source = m_dir.File("euc.txt");
    WriteBytes(source, eucCrLf);
    ASSERT_TRUE(doc.OnOpenDocument(source)) << c.name;
    const std::string target = m_dir.File("saved.txt");
    // The cases share one target name. A file left by the previous case would bring up the
    // overwrite question, and could also be mistaken for this case's output.
    std::remove(target.c_str());
    WhenChooser<Dialog>([&](Dialog& d) {
      // The line end has to be picked first: CR or CR+LF selects SJIS, which would undo an EUC or
      // JIS picked before it.
      Pick(d, IDC_LINE_END, c.lineEnd);
      Pick(d, IDC_ENCODING, c.encoding);
      SaveAs(d, target);
    });
    doc.OnFileSaveAs();
    EXPECT_TRUE(ReadBytes(target) == c.expected) << c.name;
    EXPECT_EQ(doc.GetPathName(), target) << c.name;
    EXPECT_EQ(host.saveOptions.selectionOnly, 0) << c.name;
  }
}

}  // namespace
