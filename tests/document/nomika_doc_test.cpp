/*
 * Follows a text from its raw bytes to the shown document: the encoding is decided, the bytes
 * become code page 932 text with LF line ends, and the line table is laid out from the settings.
 * Tests set the host's settings, the request's origin and the answer to an encoding question
 * before opening, then read the document's members and the questions the host recorded. The
 * failure tests separate two outcomes. An open refused before the old contents are dropped keeps
 * the shown document with its layout, while running out of memory during the load leaves an empty
 * one.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>

#include "res/string_table.h"
#include "tests/document/doc_fixture.h"

namespace {
const std::string kEucLines = "\xB0\xFE\xA4\xA2\n\xA4\xA4\n";      // 旭あ / い, EUC-JP LF
const std::string kSjisText = "\x82\xA0\x82\xA2\r\n\x82\xA4\r\n";  // the same in Shift_JIS CR LF
// A4 A2 A4 A4 is two kana in EUC-JP, but each byte is also a one-byte half-width character in
// Shift_JIS, so the bytes alone cannot settle the kind.
const std::string kAmbiguous = "x\xA4\xA2\xA4\xA4";                // EUC-JP or half-width kana
const std::string kUtf8Lines = "\u3042\u3044\u3046\u3048\n";       // あいうえ, UTF-8 LF
const std::string kUtf8Short = "\u3042 abc";                       // too few sequences to be sure
}  // namespace

TEST_F(DocTest, UnicodeEncodingDecision) {
  struct Row {
    const char* name;
    std::string bytes;
    int16_t mode;
    int recognize, inquire, answer;
    int16_t encoding;
    std::vector<int> questions;
  };
  // A mark or enough UTF-8 sequences settles the kind without a question. kUtf8Short is only a
  // guess, which the inquiry preselects and an answer overrides. With recognition off even marked
  // text loads as Shift_JIS. kEncodingModeAsk asks although the inquiry setting is off, and
  // preselects Shift_JIS even for sure UTF-8. The mark and "abc" are separate literals because a
  // hex escape runs on through all following hex digits and would take in a, b and c.
  const Row rows[] = {
      {"UTF-8 sure", kUtf8Lines, kEncodingModeDetect, 1, 1, -1, kUtf8, {}},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "abc",
       kEncodingModeDetect,
       1,
       1,
       -1,
       kUtf8,
       {}},
      {"UTF-16 LE mark",
       std::string("\xFF\xFE"
                   "a\0",
                   4),
       kEncodingModeDetect,
       1,
       1,
       -1,
       kUtf16Le,
       {}},
      {"UTF-16 BE mark",
       std::string("\xFE\xFF\0a", 4),
       kEncodingModeDetect,
       1,
       1,
       -1,
       kUtf16Be,
       {}},
      {"UTF-8 doubtful, no inquiry", kUtf8Short, kEncodingModeDetect, 1, 0, -1, kUtf8, {}},
      {"UTF-8 doubtful, asks with UTF-8",
       kUtf8Short,
       kEncodingModeDetect,
       1,
       1,
       kShiftJis,
       kShiftJis,
       {kUtf8}},
      {"inquiry answers UTF-16",
       kAmbiguous,
       kEncodingModeDetect,
       1,
       1,
       kUtf16Be,
       kUtf16Be,
       {kShiftJis}},
      {"recognition off", kUtf8Lines, kEncodingModeDetect, 0, 0, -1, kShiftJis, {}},
      {"recognition off leaves the mark",
       "\xEF\xBB\xBF"
       "abc",
       kEncodingModeDetect,
       0,
       0,
       -1,
       kShiftJis,
       {}},
      {"Shift_JIS still detected", kSjisText, kEncodingModeDetect, 1, 1, -1, kShiftJis, {}},
      {"forced UTF-8", kSjisText, kUtf8, 1, 1, -1, kUtf8, {}},
      {"always ask", kUtf8Lines, kEncodingModeAsk, 1, 0, kUtf8, kUtf8, {kShiftJis}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host.settings.RecognizeUnicode.value = int16_t(r.recognize);
    host.settings.InquireWhenStrayed.value = int16_t(r.inquire);
    host.encodingAnswer = r.answer;
    // The host adds to this list at each question, so without clearing a row would see those of
    // the rows before it.
    host.encodingQuestions.clear();
    ASSERT_TRUE(Open(r.bytes, r.mode));
    EXPECT_EQ(doc.m_encoding, r.encoding);
    EXPECT_EQ(host.encodingQuestions, r.questions);
  }
}

TEST_F(DocTest, PastedTextIsNeverTakenForUnicode) {
  // Code page 932 pairs that are also well-formed UTF-8 (あいうえ).
  const std::string cp932 = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88";
  host.openRequest.origin = kOriginPaste;
  ASSERT_TRUE(Open(cp932));
  EXPECT_EQ(doc.m_encoding, kShiftJis);
  EXPECT_EQ(Text(), cp932);
  // The origin is all that differs from the first open: the same 12 bytes, read as six pairs when
  // pasted, are four UTF-8 characters when they come from a file.
  host.openRequest.origin = kOriginOpenDialog;
  ASSERT_TRUE(Open(cp932));
  EXPECT_EQ(doc.m_encoding, kUtf8);
}

TEST_F(DocTest, UnicodeFilesLoadAsTheInternalText) {
  const std::u16string text = u"\u65E5\u672C\r\n\uFF76\uFF9E\uFF5E\u301C\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t u : text) {
    le += char(u & 0xFF), le += char(u >> 8);
    be += char(u >> 8), be += char(u & 0xFF);
  }
  const std::string utf8 = "\u65E5\u672C\r\n\uFF76\uFF9E\uFF5E\u301C\r\n";
  for (const std::string& bytes : {le, be, utf8}) {
    ASSERT_TRUE(Open(bytes));
    // U+FF5E and U+301C both become 81 60, so this text would not convert back to the same
    // Unicode. The half-width voiced mark DE counts as a kana of its own, which makes the count 2.
    EXPECT_EQ(Text(), "\x93\xFA\x96\x7B\n\xB6\xDE\x81\x60\x81\x60\n");
    EXPECT_EQ(doc.m_lineEnd, kLineEndCrLf);
    EXPECT_EQ(doc.m_halfwidthKanaCount, 2u);
    EXPECT_EQ(doc.m_replacedCount, 0u);
    EXPECT_EQ(doc.GetLineCount(), 2);
  }
  EXPECT_TRUE(host.replacedShown.empty());
}

TEST_F(DocTest, CharactersWithoutACodeAreCountedAndShown) {
  ASSERT_TRUE(Open("\u3042\u3044\u3046\u00E9\U0001F600\n"));
  EXPECT_EQ(Text(), "\x82\xA0\x82\xA2\x82\xA4\x81\xAC\x81\xAC\n");
  EXPECT_EQ(doc.m_replacedCount, 2u);
  EXPECT_EQ(host.replacedShown, std::vector<uint32_t>{2});
  ASSERT_TRUE(Open(kSjisText));
  EXPECT_EQ(doc.m_replacedCount, 0u);
  // The list still holds only the 2 from the first open: the host is not told when nothing was
  // replaced.
  EXPECT_EQ(host.replacedShown, std::vector<uint32_t>{2});
}

TEST_F(DocTest, EncodingDecision) {
  struct Row {
    const char* name;
    std::string bytes;
    int16_t mode;
    int inquire, preferWin, answer;
    int16_t encoding;
    std::vector<int> questions;  // preselected kind of each question asked
  };
  // An answer of -1 cancels the question: with kEncodingModeAsk that leaves Shift_JIS even for
  // EUC-JP bytes, while after a doubtful detection it leaves the detected kind. Several rows that
  // expect no question still set kJis as the answer, so a needless question would show in the
  // encoding too. An empty file raises no question in any mode; it takes the forced kind or else
  // Shift_JIS.
  const Row rows[] = {
      {"empty file, detect", "", kEncodingModeDetect, 1, 1, -1, kShiftJis, {}},
      {"empty file, forced JIS", "", kJis, 1, 1, -1, kJis, {}},
      {"empty file, always ask", "", kEncodingModeAsk, 1, 1, -1, kShiftJis, {}},
      {"always ask, cancelled", kEucLines, kEncodingModeAsk, 0, 1, -1, kShiftJis, {kShiftJis}},
      {"always ask, EUC chosen", kEucLines, kEncodingModeAsk, 0, 1, kEucJp, kEucJp, {kShiftJis}},
      {"pure ASCII never asks", "abc\n", kEncodingModeDetect, 1, 1, kJis, kShiftJis, {}},
      {"sure detection", kSjisText, kEncodingModeDetect, 1, 1, kJis, kShiftJis, {}},
      {"doubtful, no inquiry", kAmbiguous, kEncodingModeDetect, 0, 0, kJis, kEucJp, {}},
      {"doubtful, inquiry cancelled", kAmbiguous, kEncodingModeDetect, 1, 0, -1, kEucJp, {kEucJp}},
      {"doubtful, inquiry answered",
       kAmbiguous,
       kEncodingModeDetect,
       1,
       0,
       kShiftJis,
       kShiftJis,
       {kEucJp}},
      {"forced kind", kSjisText, kEucJp, 1, 1, -1, kEucJp, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host.settings.InquireWhenStrayed.value = int16_t(r.inquire);
    host.settings.PreferWinText.value = int16_t(r.preferWin);
    host.encodingAnswer = r.answer;
    host.encodingQuestions.clear();
    ASSERT_TRUE(Open(r.bytes, r.mode));
    EXPECT_EQ(doc.m_encoding, r.encoding);
    EXPECT_EQ(host.encodingQuestions, r.questions);
  }
}

TEST_F(DocTest, LoadsDecodedTextWithItsLineEndsAndKana) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string text;
    int16_t lineEnd;
    uint32_t kana;
    int lines;
  };
  // Every style of line end becomes LF in the text, and m_lineEnd alone remembers what the file
  // had. An empty file has nothing to judge by and gets CR LF, with no lines at all.
  const Row rows[] = {
      {"EUC-JP LF", kEucLines, "\x88\xFC\x82\xA0\n\x82\xA2\n", kLineEndLf, 0, 2},
      {"Shift_JIS CR LF", kSjisText, "\x82\xA0\x82\xA2\n\x82\xA4\n", kLineEndCrLf, 0, 2},
      {"CR only", "ab\rcd\r", "ab\ncd\n", kLineEndCr, 0, 2},
      {"mixed", "ab\r\ncd\n", "ab\ncd\n", kLineEndMixed, 0, 2},
      {"half-width kana", "\xB6\xDE\xB1\n", "\xB6\xDE\xB1\n", kLineEndLf, 3, 1},
      {"empty", "", "", kLineEndCrLf, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(Open(r.bytes));
    EXPECT_EQ(Text(), r.text);
    EXPECT_EQ(doc.m_lineEnd, r.lineEnd);
    EXPECT_EQ(doc.m_halfwidthKanaCount, r.kana);
    EXPECT_EQ(doc.GetLineCount(), r.lines);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "A.TXT");
  }
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(DocTest, EveryOpenStartsFromTheLayoutSettings) {
  host.settings.WrapColumns.value = 10;
  ASSERT_TRUE(Open(std::string(25, 'x')));
  EXPECT_EQ(doc.GetLineCount(), 3);
  // A layout made by hand lasts only until the next open: 25 letters make 5 lines at width 5, then
  // 10 + 10 + 5 again from the settings.
  ASSERT_TRUE(doc.LayoutText(5, 8));
  EXPECT_EQ(doc.GetLineCount(), 5);
  ASSERT_TRUE(Open(std::string(25, 'x')));
  EXPECT_EQ(doc.m_wrapColumns, 10);
  EXPECT_EQ(doc.GetLineCount(), 3);
  // Out-of-range settings are limited, the lower limit first.
  host.settings.WrapColumns.value = 1000;
  host.settings.Tabstops.value = 0;
  doc.LoadLayoutSettings();
  EXPECT_EQ(doc.m_wrapColumns, 255);
  EXPECT_EQ(doc.m_tabWidth, 1);
}

TEST_F(DocTest, MemoryRunningOutAtAnyPointOfTheLoadEndsWithAnEmptyDocument) {
  const std::string bytes = std::string(5000, 'x') + "\n" + kSjisText;
  int failures = 0;
  for (long budget = 0;; ++budget) {
    // Reopened without a limit in each round, so that every failure has contents to lose and
    // starts from the same state. The budget rises until an open gets through.
    ASSERT_TRUE(Open("previous\n"));
    ui.Clear();
    SetGlobalAllocationBudget(budget);
    const bool opened = Open(bytes);
    ClearGlobalAllocationBudget();
    if (opened) break;
    ++failures;
    SCOPED_TRACE(budget);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, LoadString(IDS_OPEN_FAILED));
    EXPECT_EQ(doc.m_text.capacity, 0u);
    EXPECT_EQ(doc.GetLineCount(), 0);
    EXPECT_EQ(doc.m_encoding, kShiftJis);
    EXPECT_TRUE(doc.IsModified());  // tells the template the old contents are gone
  }
  EXPECT_GE(failures, 2);  // the text block and the line table
}

TEST_F(DocTest, AMissingFileKeepsTheShownDocument) {
  ASSERT_TRUE(Open(kSjisText));
  // Unlike a lack of memory, a file that cannot be opened is noticed before the old contents are
  // dropped.
  EXPECT_FALSE(doc.OnOpenDocument(dir.File("missing.txt")));
  EXPECT_EQ(Text(), "\x82\xA0\x82\xA2\n\x82\xA4\n");
  EXPECT_EQ(doc.GetTitle(), "A.TXT");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].text.find("missing.txt"), std::string::npos);
}

TEST_F(DocTest, APipeWithoutWriterOpensAtOnceAsAnEmptyText) {
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes. The open therefore runs on
  // its own thread, where the wait can be given a time limit; should it expire, opening the write
  // end releases the reader, as otherwise opened.get() would wait forever.
  auto opened = std::async(std::launch::async, [&] { return doc.OnOpenDocument(fifo); });
  if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the open waits for a writer";
    ::close(::open(fifo.c_str(), O_WRONLY));  // let it go on
  }
  EXPECT_TRUE(opened.get());
  EXPECT_EQ(doc.m_text.capacity, 0u);
}

TEST_F(DocTest, LoadTextTakesRawBytesFromMemory) {
  const std::string bytes = "\x1B$B\x24\x22\x1B(B\r\n";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, uint32_t(bytes.size()));
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  // A pasted text still goes through detection: the escape sequences make this one JIS, and 24 22
  // becomes 82 A0.
  host.openRequest = {kOriginPaste, kEncodingModeDetect};
  ASSERT_TRUE(doc.LoadText(block, uint32_t(bytes.size())));
  EXPECT_EQ(doc.m_encoding, kJis);
  EXPECT_EQ(Text(), "\x82\xA0\n");
}

TEST_F(DocTest, PositionsAndSearchForwardToTheText) {
  host.settings.WrapColumns.value = 10;
  ASSERT_TRUE(Open("ab\tc\nxy"));
  // The width is 11 for a wrap column of 10, although the widest line ends at column 9. The TAB
  // takes "c" from column 2 to 8, so column 8 is offset 3, and "x" after the LF is offset 5. The
  // search for "XY" finds "xy" there and hands its place back in pos.
  EXPECT_EQ(doc.GetExtent(), (DisplayPos{11, 2}));
  EXPECT_EQ(doc.DisplayPosToTextPos({8, 0}), 3u);
  EXPECT_EQ(doc.TextPosToDisplayPos(5), (DisplayPos{0, 1}));
  TextPos pos = 0;
  EXPECT_TRUE(doc.FindText(pos, "XY", true, false, false));
  EXPECT_EQ(pos, 5u);
}

// Each failed open keeps the line table with the wrap and tab it was made for.
TEST_F(DocTest, AFailedOpenKeepsTheLayoutOfTheShownText) {
  host.settings.WrapColumns.value = 10;
  host.settings.Tabstops.value = 4;
  ASSERT_TRUE(Open("abcdefghijkl\tm\n"));  // "abcdefghij" / "kl" + TAB to 4, "m"
  const DisplayPos extent = doc.GetExtent();
  const DisplayPos ofM = doc.TextPosToDisplayPos(13);
  ASSERT_EQ(extent, (DisplayPos{11, 2}));
  ASSERT_EQ(ofM, (DisplayPos{4, 1}));

  // These must not take effect while the old text is shown. Its table would still break lines at
  // 10 but TABs would run to stops of 8, and "m" at offset 13 would come out at column 8 instead
  // of 4.
  host.settings.WrapColumns.value = 40;
  host.settings.Tabstops.value = 8;
  const std::string tooLong = dir.File("sparse");  // opens, but is refused before reading
  WriteBytes(tooLong, "");
  // Lengthens the empty file to one byte past the limit without writing any data.
  ASSERT_EQ(::truncate(tooLong.c_str(), off_t(kMaxDocumentFileLength) + 1), 0);
  for (const std::string& failing : {dir.File("missing.txt"), tooLong}) {
    SCOPED_TRACE(failing);
    EXPECT_FALSE(doc.OnOpenDocument(failing));
    EXPECT_EQ(doc.m_wrapColumns, 10);
    EXPECT_EQ(doc.m_tabWidth, 4);
    EXPECT_EQ(doc.GetExtent(), extent);
    EXPECT_EQ(doc.TextPosToDisplayPos(13), ofM);
    EXPECT_EQ(doc.DisplayPosToTextPos(ofM), 13u);
  }
  // The next successful open takes the new settings.
  ASSERT_TRUE(Open("abcdefghijkl\tm\n"));
  EXPECT_EQ(doc.m_wrapColumns, 40);
  // Now all on one line: the twelve letters end at column 12 and the TAB goes on to 16.
  EXPECT_EQ(doc.TextPosToDisplayPos(13), (DisplayPos{16, 0}));
}

// A file that delivers fewer bytes than its length loads what it delivered.
TEST_F(DocTest, AShortReadLoadsOnlyTheBytesRead) {
  const std::string real = "\x82\xA0\x82\xA2 twenty-three\n";  // 20 bytes
  const std::string path = dir.File("short.txt");
  WriteBytes(path, std::string(4000, 'x') + real);
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // Its size says 4000 + 20; from here only the last 20 bytes come.
  ASSERT_EQ(::lseek(fd, 4000, SEEK_SET), 4000);
  CFile file;
  // Attached without ownership: the descriptor stays the test's own to close.
  file.AttachUnowned(fd, path);
  doc.DeleteContents();
  // Called directly, because OnOpenDocument opens a file by its name and so could not start at the
  // position set above. Had the load relied on the file's size, the text would have a tail of
  // bytes that were never read.
  doc.LoadFromFile(file);
  ::close(fd);
  EXPECT_EQ(Text(), real);
  EXPECT_EQ(doc.m_encoding, kShiftJis);
  EXPECT_EQ(doc.GetLineCount(), 1);
}

// sysfs gives its files a nominal size of a page, whatever they hold.
TEST_F(DocTest, ASysfsFileLoadsItsContentsOnly) {
  const std::string path = "/sys/devices/system/cpu/online";
  struct stat st;
  // Goes on only where the stated size is above 64, so that the capacity check below can tell the
  // bytes delivered from the nominal size.
  if (::stat(path.c_str(), &st) != 0 || st.st_size <= 64) GTEST_SKIP() << "no sysfs here";
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_LT(doc.m_text.capacity, 64u);
  EXPECT_EQ(Text().find('\0'), std::string::npos);
  EXPECT_EQ(doc.GetLineCount(), 1);
}
