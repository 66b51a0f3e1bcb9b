/*
 * Checks the command-line converter from its arguments to the bytes it writes. ParseConvArguments
 * turns the arguments into options or an error text, and RunConv takes the options and a report
 * stream and returns the exit status. The ConvRun fixture chains the two in Run, on files in a
 * temporary folder, while a recording user interface collects the messages. Its tests compare
 * report lines, output files, exit status and recorded messages.
 */
#include <gtest/gtest.h>

#include "cli/conv_options.h"
#include "cli/conv_run.h"
#include "platform/core/recording_user_interface.h"
#include "res/string_table.h"
#include "tests/platform/core/save_target_scene.h"
#include "tests/platform/core/temp_dir.h"

TEST(ParseConvArguments, RefusesWhatCannotWork) {
  struct Row {
    std::vector<std::string> args;
    const char* error;
  };
  // The numbers sit just outside their ranges: 1 below the smallest wrap of 2, 65 above the
  // largest tab of 64. A wrong value is reported before a wrong combination: "--eol dos" without
  // --to complains about "dos".
  const Row rows[] = {
      {{}, "no file given"},
      {{"--wrap", "1", "a"}, "--wrap takes a number from 2 to 255"},
      {{"--tab", "65", "a"}, "--tab takes a number from 1 to 64"},
      {{"--wrap", "8x", "a"}, "--wrap takes a number from 2 to 255"},
      {{"--to", "utf16", "-o", "x", "a"}, "--to takes sjis, jis, euc or utf8"},
      {{"--to", "sjis", "--bom", "-o", "x", "a"}, "--bom goes with --to utf8"},
      {{"--bom", "a"}, "--bom goes with --to utf8"},
      {{"--to", "euc", "a"}, "--to needs -o OUT (or -o - for standard output)"},
      {{"--to", "euc", "-o", "x", "a", "b"}, "--to converts one file at a time"},
      {{"--eol", "lf", "a"}, "--eol, --widen-kana and -o go with --to"},
      {{"--eol", "dos", "a"}, "--eol takes crlf, lf or cr"},
      {{"-x", "a"}, "unknown option -x"},
      {{"a", "--wrap"}, "--wrap needs a value"},
  };
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(ParseConvArguments(r.args, error));
    EXPECT_EQ(error, r.error);
  }
}

TEST(ParseConvArguments, ReadsEveryOption) {
  std::string error;
  const auto o =
      ParseConvArguments({"-e", "-s", "--prefer-internet", "--wrap", "40", "--tab", "4", "--to",
                          "jis", "--eol", "cr", "--widen-kana", "-o", "-", "--", "-file"},
                         error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->forcedEncoding, 2);  // the first forcing option wins
  EXPECT_TRUE(o->preferInternetText);
  // The codes below count from 0 in the order the error messages list the names: jis is 1 of sjis,
  // jis, euc, utf8, and cr is 2 of crlf, lf, cr.
  EXPECT_EQ(o->wrapColumns, 40);
  EXPECT_EQ(o->tabWidth, 4);
  EXPECT_EQ(o->targetEncoding, 1);
  EXPECT_EQ(o->targetLineEnd, 2);
  EXPECT_TRUE(o->widenKana);
  EXPECT_EQ(o->output, "-");
  // "--" ends the options, so a name that starts with a dash is taken as a file.
  EXPECT_EQ(o->files, std::vector<std::string>{"-file"});
}

// Every option the parser takes and every field the report can carry.
TEST(ConvHelp, NamesEveryOptionAndReportField) {
  // A plain substring search, so the spacing and order inside each entry must match the help text
  // exactly.
  for (const char* word : {"-s, -j, -e, -u", "--prefer-internet", "--wrap N", "--tab N",
                           "--to sjis|jis|euc|utf8", "--eol crlf|lf|cr", "--widen-kana", "--bom",
                           "-o OUT", "-h, --help", "--version", "UTF-8", "UTF-16", "replaced=N"}) {
    EXPECT_NE(std::string(kConvHelp).find(word), std::string::npos) << word;
  }
}

class ConvRun : public testing::Test {
 protected:
  // Runs on `args` and answers the report lines; `status` gets the exit code.
  std::string Run(const std::vector<std::string>& args, int& status) {
    std::string error;
    const auto options = ParseConvArguments(args, error);
    EXPECT_TRUE(options) << error;
    std::FILE* report = std::tmpfile();
    status = RunConv(*options, report);
    // The same stream was just written to, and C requires repositioning it before it is read.
    std::rewind(report);
    std::string text;
    // `c` is an int so that EOF stays distinct from a byte 0xFF.
    for (int c; (c = std::fgetc(report)) != EOF;) text += char(c);
    std::fclose(report);
    return text;
  }

  std::string File(const std::string& name, const std::string& bytes) {
    WriteBytes(dir.File(name), bytes);
    return dir.File(name);
  }

  TempDir dir;
  RecordingUserInterface ui;
  // Declared after `ui`, which it is built from, and so destroyed before it.
  ScopedUserInterface scoped{ui};
};

TEST_F(ConvRun, ReportsEachFile) {
  // Three display lines: one for the two characters, two for the 100 x, which do not fit the
  // default width.
  const std::string euc = File("euc.txt", "\xB0\xFE\xA4\xA2\n" + std::string(100, 'x') + "\n");
  const std::string sjis = File("sjis.txt", "\x82\xA0\xB6\xDE\r\n");
  // These four high bytes read as four half-width kana in Shift_JIS or as two characters in
  // EUC-JP, hence "doubtful".
  const std::string odd = File("odd.txt", "x\xA4\xA2\xA4\xA4\r\n");
  const std::string empty = File("empty.txt", "");
  const std::string mac = File("mac.txt", "a\rb\r");
  int status = -1;
  EXPECT_EQ(Run({euc, sjis, odd, empty, mac}, status),
            euc + ": EUC-JP sure LF lines=3 kana=0\n" +            //
                sjis + ": Shift_JIS sure CRLF lines=1 kana=2\n" +  //
                odd + ": Shift_JIS doubtful CRLF lines=1 kana=4\n" + empty +
                ": Shift_JIS sure CRLF lines=0 kana=0\n" +  //
                mac + ": Shift_JIS sure CR lines=2 kana=0\n");
  EXPECT_EQ(status, 0);
  // Preferring Internet text tips the ambiguous file to EUC-JP, and a wrap of 30 cuts the 100 x
  // into 30, 30, 30 and 10: five lines with the first. A forced encoding, as with -j below, is
  // reported as sure.
  EXPECT_EQ(
      Run({"--prefer-internet", "--wrap", "30", odd, euc}, status),
      odd + ": EUC-JP doubtful CRLF lines=1 kana=0\n" + euc + ": EUC-JP sure LF lines=5 kana=0\n");
  EXPECT_EQ(Run({"-j", odd}, status), odd + ": JIS sure CRLF lines=1 kana=0\n");
}

TEST_F(ConvRun, ReportsUnicodeFiles) {
  const std::string utf8 = File("utf8.txt", "\u65E5\u672C\u8A9E\u306E\u6587\n");
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  const std::string le = File("le.txt", std::string("\xFF\xFE\x42\x30\r\x00\n\x00", 8));
  const std::string be = File("be.txt", std::string("\xFE\xFF\x30\x42\x00\n", 6));
  // The last two characters have no place in code page 932 and make up the replaced=2.
  const std::string emoji = File("emoji.txt", "\u3042\u3044\u3046\u00E9\U0001F600\r\n");
  const std::string few = File("few.txt", "\u3042 abc");
  int status = -1;
  EXPECT_EQ(Run({utf8, le, be, emoji, few}, status),
            utf8 + ": UTF-8 sure LF lines=1 kana=0\n" +                    //
                le + ": UTF-16 sure CRLF lines=1 kana=0\n" +               //
                be + ": UTF-16 sure LF lines=1 kana=0\n" +                 //
                emoji + ": UTF-8 sure CRLF lines=1 kana=0 replaced=2\n" +  //
                few + ": UTF-8 doubtful CRLF lines=1 kana=0\n");
  EXPECT_EQ(status, 0);
  // -u forces UTF-8; the text of a Shift_JIS file then becomes spaces.
  const std::string sjis = File("sjis.txt", "\x82\xA0");
  EXPECT_EQ(Run({"-u", sjis}, status), sjis + ": UTF-8 sure CRLF lines=1 kana=0\n");
  // Read as Shift_JIS, E6 97 is a pair, A5 a kana, E6 9C a pair and AC the second kana; the
  // remaining bytes add none.
  EXPECT_EQ(Run({"-s", utf8}, status), utf8 + ": Shift_JIS sure LF lines=1 kana=2\n");
}

TEST_F(ConvRun, ConvertsThroughTheWriters) {
  const std::string in = File("in.txt", "\xB0\xFE\xA4\xA2\n\x8E\xB6\x8E\xDE\n");  // 旭あ / ｶﾞ
  struct Row {
    std::vector<std::string> args;
    std::string bytes;
  };
  // Without --eol the output gets CR LF. Widening joins the kana B6 and its voice mark DE into the
  // single character 83 4B. JIS drops the high bit, B0 FE becoming 30 7E, and returns to ASCII
  // with ESC ( B before each line end.
  const Row rows[] = {
      {{"--to", "sjis"}, "\x88\xFC\x82\xA0\r\n\xB6\xDE\r\n"},
      {{"--to", "sjis", "--eol", "lf", "--widen-kana"}, "\x88\xFC\x82\xA0\n\x83\x4B\n"},
      {{"--to", "jis", "--eol", "cr"}, "\x1B$B\x30\x7E\x24\x22\x1B(B\r\x1B(I\x36\x5E\x1B(B\r"},
      {{"--to", "euc", "--eol", "lf"}, "\xB0\xFE\xA4\xA2\n\x8E\xB6\x8E\xDE\n"},
      {{"--to", "utf8"}, "\u852D\u3042\r\n\uFF76\uFF9E\r\n"},
      {{"--to", "utf8", "--eol", "lf", "--widen-kana", "--bom"}, "\uFEFF\u852D\u3042\n\u30AC\n"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = r.args;
    args.insert(args.end(), {"-o", dir.File("out.txt"), in});
    int status = -1;
    Run(args, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), r.bytes) << r.args[1];
  }
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ConvRun, FailuresGiveTheViewersMessageAndLeaveNoOutput) {
  int status = -1;
  const std::string missing = dir.File("missing.txt");
  Run({missing}, status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, FormatMessage1(IDS_FILE_NOT_FOUND, missing));

  // Cleared so that the second failure is counted on its own.
  ui.Clear();
  const std::string in = File("in.txt", "abc\n");
  const std::string out = dir.File("no-such-dir/out.txt");
  Run({"--to", "euc", "-o", out, in}, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ui.Messages().size(), 1u);
  // Neither the output nor a temporary file may remain beside the input.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.txt"});
}

TEST_F(ConvRun, OutputIntoAFifoReachesItsReader) {
  save_test::Scene scene(dir);
  const std::string in = File("in.txt", "\x88\xFC\x82\xA0\r\n");  // 旭あ
  const std::string fifo = scene.Fifo("fifo");
  // The reader has to be in place first, as opening a FIFO for writing otherwise waits for one.
  scene.ReadFrom(fifo);
  int status = -1;
  Run({"--to", "euc", "--eol", "lf", "-o", fifo, in}, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scene.Delivered(), "\xB0\xFE\xA4\xA2\n");
  // The target is still a FIFO: it was written into, not replaced by a regular file.
  EXPECT_EQ(save_test::Describe(dir.path()), "fifo:fifo, in.txt:file \"\x88\xFC\x82\xA0\r\n\"");
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ConvRun, FifoWithoutReaderFailsAtOnce) {
  save_test::Scene scene(dir);
  const std::string in = File("in.txt", "abc\n");
  const std::string fifo = scene.Fifo("fifo");
  int status = -1;
  {
    // Lives only in this block, so it covers the run and nothing after it.
    const save_test::NoWaiting atOnce;
    Run({"--to", "euc", "-o", fifo, in}, status);
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, FormatMessage1(IDS_WRITE_ACCESS_DENIED, fifo));
  EXPECT_EQ(save_test::Describe(dir.path()), "fifo:fifo, in.txt:file \"abc\n\"");
}
