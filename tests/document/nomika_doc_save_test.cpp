/*
 * Drives the document's save commands and compares the written bytes with what the document then
 * says of itself, such as its title, encoding and modified flag. A test opens or loads a text,
 * sets the name and options the host is to give and, where a message box is due, scripts its
 * answer; only then does it call the command. The host and ui record what was asked, so their
 * records are cleared before a step that counts them anew. A save either makes the document stand
 * for the new file or writes a mere copy, and many checks turn on that difference.
 */
#include <cstring>

#include "res/string_table.h"
#include "tests/document/doc_fixture.h"

namespace {
const std::string kEucLf = "\xB0\xFE\xA4\xA2\n\xA4\xA4\n";  // 旭あ / い in EUC-JP with LF
}

TEST_F(DocTest, SaveAsConvertsAndTheDocumentStandsForTheNewFile) {
  ASSERT_TRUE(Open(kEucLf, kEncodingModeDetect, "in.txt"));
  host.saveName = dir.File("out.txt");
  host.saveOptions = {kLineEndCrLf, kShiftJis, 0, 0};
  doc.OnFileSaveAs();
  EXPECT_EQ(host.savePurpose, kSavePurposeSaveAs);
  ASSERT_EQ(host.saveQuestions.size(), 1u);
  EXPECT_EQ(host.saveQuestions[0].first, dir.File("in.txt"));
  EXPECT_EQ(host.saveQuestions[0].second, IDS_SAVE_AS_TITLE);
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "\x88\xFC\x82\xA0\r\n\x82\xA2\r\n");
  EXPECT_EQ(doc.GetTitle(), "OUT.TXT");
  EXPECT_EQ(doc.GetPathName(), dir.File("out.txt"));
  EXPECT_EQ(doc.m_encoding, kShiftJis);
  EXPECT_EQ(doc.m_lineEnd, kLineEndCrLf);
  EXPECT_EQ(host.shownEncoding, kShiftJis);
  EXPECT_EQ(host.shownLineEnd, kLineEndCrLf);
  EXPECT_EQ(ReadBytes(dir.File("in.txt")), kEucLf);
}

TEST_F(DocTest, SaveAsUtf8) {
  ASSERT_TRUE(Open(kEucLf, kEncodingModeDetect, "in.txt"));
  host.saveName = dir.File("out.txt");
  host.saveOptions = {kLineEndLf, kUtf8, 0, 0};
  doc.OnFileSaveAs();
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "\u852D\u3042\n\u3044\n");
  EXPECT_EQ(doc.m_encoding, kUtf8);
  EXPECT_EQ(host.shownEncoding, kUtf8);
  host.saveName = dir.File("marked.txt");
  // The fifth option, left out above, puts the UTF-8 mark in front, so this file begins with
  // U+FEFF. The document holds its text with LF alone, so each save puts in the line ends of its
  // own options.
  host.saveOptions = {kLineEndCrLf, kUtf8, 0, 0, 1};
  doc.OnFileSaveAs();
  EXPECT_EQ(ReadBytes(dir.File("marked.txt")), "\uFEFF\u852D\u3042\r\n\u3044\r\n");
}

TEST_F(DocTest, ASaveOfReplacedCharactersAsksFirst) {
  const std::string withEmoji = "\u3042\u3044\u3046\U0001F600\n";
  ASSERT_TRUE(Open(withEmoji, kEncodingModeDetect, "in.txt"));
  host.saveName = dir.File("out.txt");
  host.saveOptions = {kLineEndLf, kUtf8, 0, 0};
  ui.Script({IDNO});
  // The empty path makes DoSave ask the host for a name, but the question about replaced
  // characters comes first: after No there is neither a name dialog nor a file.
  EXPECT_FALSE(doc.DoSave({}, false));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, FormatMessage1(IDS_ASK_SAVE_REPLACED, "1"));
  EXPECT_TRUE(host.saveQuestions.empty());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.txt"});

  ui.Clear();
  ui.Script({IDYES});
  EXPECT_TRUE(doc.DoSave({}, false));  // a copy: the document still stands for its file
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "\u3042\u3044\u3046\u3013\n");
  EXPECT_EQ(ui.Messages().size(), 1u);
  // The count outlives the copy, since the document still stands for in.txt, which holds the emoji
  // itself.
  EXPECT_EQ(doc.m_replacedCount, 1u);

  // Once the document stands for the saved file, the 〓 are that file's own.
  ui.Clear();
  ui.Script({IDYES});
  EXPECT_TRUE(doc.DoSave({}, true));
  EXPECT_EQ(doc.m_replacedCount, 0u);
  ui.Clear();
  EXPECT_TRUE(doc.DoSave({}, true));
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(DocTest, SaveAsWithWideningWidensTheShownTextOnce) {
  ASSERT_TRUE(Open("\xB6\xDE\n"));
  host.saveName = dir.File("wide.txt");
  host.saveOptions = {kLineEndLf, kEucJp, 1, 0};
  doc.OnFileSaveAs();
  EXPECT_EQ(ReadBytes(dir.File("wide.txt")), "\xA5\xAC\n");  // ガ
  EXPECT_EQ(Text(), "\x83\x4B\n");
  EXPECT_EQ(doc.m_halfwidthKanaCount, 0u);
  EXPECT_EQ(doc.m_encoding, kEucJp);
  // The widening option is still set, but B6 DE has already been joined into the one character 83
  // 4B, so the second save finds nothing to widen.
  doc.OnFileSaveAs();
  EXPECT_EQ(Text(), "\x83\x4B\n");
}

TEST_F(DocTest, NoMemoryToWidenKeepsTheDocumentButTheFileIsWritten) {
  ASSERT_TRUE(Open("\xB1\xB2\xB3\n", kEncodingModeDetect, "in.txt"));
  for (long budget = 0; budget < 2; ++budget) {  // the widened text, then its layout
    SCOPED_TRACE(budget);
    ui.Clear();
    host.saveName = dir.File("out.txt");
    host.saveOptions = {kLineEndLf, kShiftJis, 1, 0};
    // The save itself allocates no global memory; the widening does.
    SetGlobalAllocationBudget(budget);
    // Writing widened kana to the file does not depend on widening the shown text, so DoSave
    // succeeds even when the latter runs out of memory. The document then keeps its old name,
    // because its text is not what out.txt holds.
    EXPECT_TRUE(doc.DoSave({}, true));
    ClearGlobalAllocationBudget();
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "\x83\x41\x83\x43\x83\x45\n");
    EXPECT_EQ(Text(), "\xB1\xB2\xB3\n");
    EXPECT_EQ(doc.m_halfwidthKanaCount, 3u);
    EXPECT_EQ(doc.GetTitle(), "IN.TXT");
    EXPECT_EQ(doc.GetLineCount(), 1);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, LoadString(IDS_OUT_OF_MEMORY));
    EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  }
}

TEST_F(DocTest, CopyToFileWritesTheSelectionAndChangesNothing) {
  host.settings.WrapColumns.value = 80;
  ASSERT_TRUE(Open("abc\x82\xA0\ndef\nghi\n", kEncodingModeDetect, "in.txt"));
  doc.SetModifiedFlag(true);
  // Positions are column, then row. With the wrap column at 80 no line here wraps, so rows 0 to 2
  // are the three source lines. The last one gives "gh" without a line end, as the selection stops
  // before "i".
  host.selection = {{2, 2}, {2, 0}};  // ends in either order: from "c" up to "i"
  EXPECT_TRUE(doc.CanCopyToFile());
  host.saveName = dir.File("part.txt");
  host.saveOptions = {kLineEndCrLf, kJis, 0, 1};
  doc.OnCopyToFile();
  EXPECT_EQ(host.savePurpose, kSavePurposeSelection);
  EXPECT_EQ(host.saveQuestions.at(0).second, IDS_COPY_TO_FILE_TITLE);
  EXPECT_EQ(ReadBytes(dir.File("part.txt")), "c\x1B$B\x24\x22\x1B(B\r\ndef\r\ngh");
  EXPECT_EQ(doc.GetTitle(), "IN.TXT");
  EXPECT_EQ(doc.m_encoding, kShiftJis);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocTest, CommandAvailability) {
  EXPECT_FALSE(doc.CanSaveAs());
  ASSERT_TRUE(Open("x"));
  EXPECT_TRUE(doc.CanSaveAs());
  EXPECT_FALSE(doc.CanCopyToFile());
  // Equal ends enclose no text, so this counts as no selection.
  host.selection = {{1, 0}, {1, 0}};
  EXPECT_FALSE(doc.CanCopyToFile());
}

TEST(ProposedSaveName, CutsTheTitle) {
  struct Row {
    const char* title;
    const char* name;
  };
  // The name is the title up to its first blank, #, %, / or \, and at most 8 bytes as code page
  // 932 counts them: in "ab無題無題" 2 + 3 * 2 = 8 leaves "ab無題無", while half-width kana take one byte
  // each, so eight of them fit.
  const Row rows[] = {
      {"無題", "無題.txt"},
      {"abcdefghij", "abcdefgh.txt"},
      {"my notes", "my.txt"},
      {"a#b", "a.txt"},
      {"x%y;z", "x.txt"},
      {"ab/cd", "ab.txt"},
      {"ab\\cd", "ab.txt"},
      {"無題無題無題", "無題無題.txt"},  // 8 bytes of code page 932, never half a character
      {"ab無題無題", "ab無題無.txt"},
      {"ｶﾀｶﾅｶﾀｶﾅｶﾅ", "ｶﾀｶﾅｶﾀｶﾅ.txt"},
      {"", ".txt"},
  };
  for (const Row& r : rows) EXPECT_EQ(ProposedSaveName(r.title, ".txt"), r.name) << r.title;
}

TEST_F(DocTest, SavingAModifiedPastedText) {
  struct Row {
    const char* name;
    int answer;
    bool dialogOk;
    bool result;
    size_t dialogs;
  };
  // SaveModified returns true when the caller may go on and drop the text. No therefore gives true
  // without a save, while a cancelled name dialog counts like Cancel.
  const Row rows[] = {
      {"no", IDNO, false, true, 0},
      {"cancel", IDCANCEL, false, false, 0},
      {"yes, dialog cancelled", IDYES, false, false, 1},
      {"yes, saved", IDYES, true, true, 1},
  };
  const std::string pasted = "pasted\n";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("無題");
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, uint32_t(pasted.size()));
    std::memcpy(GlobalLock(block), pasted.data(), pasted.size());
    GlobalUnlock(block);
    ASSERT_TRUE(doc.LoadText(block, uint32_t(pasted.size())));
    doc.SetModifiedFlag(true);
    host.saveQuestions.clear();
    ui.Clear();
    ui.Script({r.answer});
    host.saveName.reset();
    if (r.dialogOk) host.saveName = dir.File("saved.txt");
    EXPECT_EQ(doc.SaveModified(), r.result);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, FormatMessage1(IDS_ASK_TO_SAVE, "無題"));
    ASSERT_EQ(host.saveQuestions.size(), r.dialogs);
    if (r.dialogs) {
      EXPECT_EQ(host.saveQuestions[0].first, "無題.txt");
      EXPECT_EQ(host.saveQuestions[0].second, IDS_SAVE_AS_TITLE);
    }
    if (r.dialogOk) {
      EXPECT_EQ(ReadBytes(dir.File("saved.txt")), "pasted\r\n");
      EXPECT_EQ(doc.GetTitle(), "SAVED.TXT");
      EXPECT_FALSE(doc.IsModified());
    }
  }
}

TEST_F(DocTest, AModifiedTextWithAWritableFileIsSavedThereWithoutADialog) {
  ASSERT_TRUE(Open("abc\n", kEncodingModeDetect, "own.txt"));
  doc.SetModifiedFlag(true);
  ui.Script({IDYES});
  host.saveOptions = {kLineEndLf, kShiftJis, 0, 0};
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_TRUE(host.saveQuestions.empty());
  EXPECT_EQ(ReadBytes(dir.File("own.txt")), "abc\n");
  // SaveModified returns true after No as well; the cleared flag shows that the text was saved.
  EXPECT_FALSE(doc.IsModified());
}
