/*
 * Checks the application's small text and decision functions on literal inputs, without starting
 * the application or opening a window. Many tests run a table of rows through one function, with
 * the offending input printed on failure. Some tests set environment variables of the test
 * process, so the order of setting and removing them inside those tests matters, and two measures
 * are taken from the running system and only checked against bounds.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/editor_command.h"
#include "app/runtime_version.h"
#include "app/shell_open_mode.h"
#include "app/status_pane_text.h"
#include "app/system_resources.h"
#include "app/temporary_directory.h"
#include "platform/core/shell_open_request.h"
#include "res/string_ids.h"

// The first known option letter decides and later ones are skipped: "-s -e" gives 0, while "/x /e
// /s" passes over the unknown x and gives 2. Case and a dash or slash make no difference, and
// "-Euc" counts by its first letter. Once the name has begun, everything after belongs to it, even
// "-s".
TEST(ParseCommandLine, OptionsThenTheRestOfTheLineAsTheName) {
  struct Row {
    std::vector<std::string> args;
    // -1 means that no encoding is forced; s gives 0, j 1, e 2 and u 3.
    int forced;
    const char* file;
  };
  const Row rows[] = {
      {{}, -1, ""},
      {{"/J", "readme.txt"}, 1, "readme.txt"},
      {{"-j"}, 1, ""},
      {{"-q", "-e", "a.txt"}, 2, "a.txt"},
      {{"-s", "-e", "a.txt"}, 0, "a.txt"},
      {{"/x", "/e", "/s", "name"}, 2, "name"},
      {{"-Euc", "b.txt"}, 2, "b.txt"},
      {{"my", "notes.txt"}, -1, "my notes.txt"},
      {{"/home/u/a.txt"}, -1, "/home/u/a.txt"},
      {{"-e", "/home/u/my notes.txt", "-s"}, 2, "/home/u/my notes.txt -s"},
      {{"/j/a.txt"}, -1, "/j/a.txt"},
      {{"-"}, -1, ""},
      {{"-u", "u.txt"}, 3, "u.txt"},
      {{"/U", "-s", "u.txt"}, 3, "u.txt"},
  };
  for (const Row& r : rows) {
    const CommandLine c = ParseCommandLine(JoinArguments(r.args));
    EXPECT_EQ(c.forcedEncoding, r.forced) << JoinArguments(r.args);
    EXPECT_EQ(c.fileName, r.file) << JoinArguments(r.args);
  }
}

TEST(ShellOpenRequest, RoundTripsAndRefusesEverythingElse) {
  EXPECT_EQ(MakeShellOpenRequest("/home/u/a b.txt"), "[open(\"/home/u/a b.txt\")]");
  EXPECT_EQ(ParseShellOpenRequest("[open(\"/home/u/a b.txt\")]"), "/home/u/a b.txt");
  // A double quote would end the quoted path early, so such a path gets no request at all.
  EXPECT_EQ(MakeShellOpenRequest("/x/\"q\".txt"), std::nullopt);
  // Refused in turn: nothing, a path without quotes, another command, an empty path, a missing
  // end, text in place of the end, and a second command after a valid one.
  for (const char* bad : {"", "[open(/a)]", "[print(\"/a\")]", "[open(\"\")]", "[open(\"/a",
                          "[open(\"/a\" junk", "[open(\"/a\")][print(\"/b\")]"}) {
    EXPECT_EQ(ParseShellOpenRequest(bad), std::nullopt) << bad;
  }
}

TEST(TemporaryDirectory, PrefixComparedWithoutCase) {
  EXPECT_TRUE(IsInTemporaryDirectory("/tmp/MAIL0001.TXT", "/tmp"));
  EXPECT_TRUE(IsInTemporaryDirectory("/TMP/mail.txt", "/tmp"));
  EXPECT_TRUE(IsInTemporaryDirectory("/tmpdata/a.txt", "/tmp"));  // only TEMP's length counts
  EXPECT_FALSE(IsInTemporaryDirectory("/home/a.txt", "/tmp"));
  EXPECT_FALSE(IsInTemporaryDirectory("/tm", "/tmp"));
  // TEMP is removed before TMPDIR is set, so the second answer can only come from TMPDIR; with
  // both gone the result falls back to /tmp.
  setenv("TEMP", "/var/tmp", 1);
  EXPECT_EQ(TemporaryDirectory(), "/var/tmp");
  unsetenv("TEMP");
  setenv("TMPDIR", "/scratch", 1);
  EXPECT_EQ(TemporaryDirectory(), "/scratch");
  unsetenv("TMPDIR");
  EXPECT_EQ(TemporaryDirectory(), "/tmp");
}

// The replacement "$file$file" contains the pattern itself; scanning the inserted text again would
// never finish. Matching without case also covers full-width letters, and an incomplete "$fil" is
// left as it is.
TEST(EditorCommand, ReplaceAllIgnoresCaseAndNeverRescans) {
  struct Row {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* result;
  };
  const Row rows[] = {
      {"-l$line $FILE $File", "$file", "a.txt", "-l$line a.txt a.txt"},
      {"$file", "$file", "$file$file", "$file$file"},
      {"ＡＢＣ", "ａｂｃ", "x", "x"},
      {"漢字$file", "$FILE", "f", "漢字f"},
      {"none", "$file", "f", "none"},
      {"$fil", "$file", "f", "$fil"},
  };
  for (const Row& r : rows) EXPECT_EQ(ReplaceAll(r.text, r.pattern, r.replacement), r.result);
}

TEST(EditorCommand, SplitsLikeTheShell) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitShellWords("  a  b\tc "), (Words{"a", "b", "c"}));
  // Single quotes, double quotes with an escaped quote inside, and a backslash before a blank each
  // keep a blank within one word.
  EXPECT_EQ(SplitShellWords("'a b' \"c \\\" d\" e\\ f"), (Words{"a b", "c \" d", "e f"}));
  // Quotes join the text they touch, so a''b is one word, while a pair of quotes standing alone
  // still makes an empty word.
  EXPECT_EQ(SplitShellWords("a''b \"\""), (Words{"ab", ""}));
  // An unclosed quote or a final backslash yields no list at all, which differs from a list
  // without words.
  EXPECT_EQ(SplitShellWords("'a"), std::nullopt);
  EXPECT_EQ(SplitShellWords("\"a"), std::nullopt);
  EXPECT_EQ(SplitShellWords("a\\"), std::nullopt);
}

TEST(EditorCommand, FileNamesStayOneArgument) {
  using Words = std::vector<std::string>;
  // The name holds blanks, both kinds of quote, a semicolon and a command substitution; it has to
  // come out as one unchanged argument.
  const std::string hostile = "/home/u/a b'; rm -rf ~; \"$(x)\".txt";
  EXPECT_EQ(EditorCommand("xdg-open", "$file", false, hostile, "1"), (Words{"xdg-open", hostile}));
  EXPECT_EQ(EditorCommand("vim", "+$line '$file'", false, "/d/a.txt", "42"),
            (Words{"vim", "+42", "/d/a.txt"}));
  EXPECT_EQ(EditorCommand("\"/opt/my editor/ed\"", "-l$LINE $File", false, "/d/a.txt", "42"),
            (Words{"/opt/my editor/ed", "-l42", "/d/a.txt"}));
  // The document is passed only where a placeholder asks for it; with empty arguments the program
  // stands alone.
  EXPECT_EQ(EditorCommand("ed", "", false, "/d/a.txt", "1"), (Words{"ed"}));
  // With the third argument true, "$file" stays literal and the document's path appears nowhere in
  // the command.
  EXPECT_EQ(EditorCommand("ed $file", "$file", true, "/d/a.txt", "1"), (Words{"ed", "$file"}));
  EXPECT_EQ(EditorCommand("", "", false, "/d/a.txt", "1"), std::nullopt);
  EXPECT_EQ(EditorCommand("ed", "'$file", false, "/d/a.txt", "1"), std::nullopt);
}

// A Path that names no program: the command is refused in both modes, so
// the document (which "$file" would put in the program's place) never runs.
struct BlankPath {
  // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, and it must be unique among the cases.
  const char* name;
  const char* path;
  const char* arguments;
};
// GoogleTest finds this by overload when it prints a parameter, and shows the case's name instead
// of raw bytes.
void PrintTo(const BlankPath& c, std::ostream* os) { *os << c.name; }

class BlankPathTest : public testing::TestWithParam<BlankPath> {};

TEST_P(BlankPathTest, IsRefusedInBothModes) {
  const BlankPath& c = GetParam();
  EXPECT_EQ(EditorCommand(c.path, c.arguments, false, "/d/a.txt", "1"), std::nullopt);
  EXPECT_EQ(EditorCommand(c.path, c.arguments, true, "/d/a.txt", "1"), std::nullopt);
  // A Path without a program gives an empty string here, while one that cannot be split, such as
  // "'ed", gives nullopt.
  EXPECT_EQ(ProgramOf(c.path), std::string());
}

// Three groups of cases: Paths that are empty or blank, Paths whose first word is an empty pair of
// quotes, and Paths whose first word contains a placeholder. The last lambda names each instance
// after its row.
INSTANTIATE_TEST_SUITE_P(
    EditorCommand, BlankPathTest,
    testing::Values(BlankPath{"Empty", "", "$file"}, BlankPath{"Blanks", "   ", "$file"},
                    BlankPath{"Tab", "\t", "$file"}, BlankPath{"BlanksAndNewline", " \n ", "$file"},
                    BlankPath{"EmptyWithArgumentsFirst", "", "$file -l$line"},
                    BlankPath{"BlanksWithArgumentsOnly", "  ", "-l$line $FILE"},
                    BlankPath{"EmptyQuotedWord", "''", "$file"},
                    BlankPath{"EmptyDoubleQuotedWord", "\"\" -n", "$file"},
                    BlankPath{"FilePlaceholderAsProgram", "$file", ""},
                    BlankPath{"FilePlaceholderInAnyCase", "/usr/bin/$FILE", "$file"},
                    BlankPath{"LinePlaceholderAsProgram", "$Line", "$file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorCommand, TheProgramIsPathsFirstWordAndTheSettingsSplitApart) {
  using Words = std::vector<std::string>;
  // Replacements stop at the program but reach Path's later words.
  EXPECT_EQ(EditorCommand("emacsclient +$line", "$file", false, "/d/a.txt", "3"),
            (Words{"emacsclient", "+3", "/d/a.txt"}));
  // A quote of Path never reaches into the arguments, nor the other way.
  EXPECT_EQ(EditorCommand("'ed", "' $file", false, "/d/a.txt", "1"), std::nullopt);
  // The final backslash has nothing left to escape within Path, so it is an error and does not
  // reach over to the arguments.
  EXPECT_EQ(EditorCommand("ed\\", "$file", false, "/d/a.txt", "1"), std::nullopt);
  EXPECT_EQ(EditorCommand("ed", "'x $file", false, "/d/a.txt", "1"), std::nullopt);
  EXPECT_EQ(ProgramOf("\"/opt/my editor/ed\" -n"), "/opt/my editor/ed");
  EXPECT_EQ(ProgramOf("'ed"), std::nullopt);
}

TEST(EditorCommand, AQuotedWordSplitsBackIntoItself) {
  using Words = std::vector<std::string>;
  // The words cover a plain path, a blank, each kind of quote, a backslash and the empty word,
  // which must be quoted or it would vanish when split.
  for (const std::string word : {"/usr/bin/vim", "/opt/my editor/ed", "it's", "a\"b\\c", ""}) {
    const auto words = SplitShellWords(QuoteShellWord(word));
    ASSERT_TRUE(words) << word;
    EXPECT_EQ(*words, Words{word}) << word;
  }
  // A word that needs no quoting is returned bare.
  EXPECT_EQ(QuoteShellWord("/usr/bin/vim"), "/usr/bin/vim");
}

// A line number is padded on the left to 13 characters, just enough for 2,147,483,647, the largest
// int32_t with separators. A column shows only its last three digits, padded with blanks, so 1000
// appears as "  0".
TEST(StatusPaneText, LineAndColumnKeepTheirWidths) {
  struct Row {
    int32_t line;
    char separator;
    const char* text;
  };
  // The whole line, however many millions: lines of a big text come as they are.
  const Row lines[] = {
      {6256214, ',', "    6,256,214"},     {123456, ',', "      123,456"},
      {7, ',', "            7"},           {1, ',', "            1"},
      {1234, '.', "        1.234"},        {100000, ',', "      100,000"},
      {99999, ' ', "       99 999"},       {54321, '\0', "        54321"},
      {1073741822, ',', "1,073,741,822"},  {2147483647, ',', "2,147,483,647"},
      {2147483647, '\0', "   2147483647"},
  };
  for (const Row& r : lines) EXPECT_EQ(LinePaneText(r.line, r.separator), r.text) << r.line;
  EXPECT_EQ(ColumnPaneText(1234), "234");
  EXPECT_EQ(ColumnPaneText(5), "  5");
  EXPECT_EQ(ColumnPaneText(1000), "  0");
  EXPECT_EQ(ColumnPaneText(32767), "767");
}

TEST(StatusPaneText, KindsChooseTheirStrings) {
  EXPECT_EQ(LineEndPaneStringId(0), IDS_LINE_END_WIN);
  EXPECT_EQ(LineEndPaneStringId(1), IDS_LINE_END_UNIX);
  EXPECT_EQ(LineEndPaneStringId(2), IDS_LINE_END_MAC);
  EXPECT_EQ(LineEndPaneStringId(-1), 0u);  // mixed: an empty pane
  EXPECT_EQ(LineEndPaneStringId(3), 0u);
  EXPECT_EQ(EncodingPaneStringId(0), IDS_ENCODING_SJIS);
  EXPECT_EQ(EncodingPaneStringId(1), IDS_ENCODING_JIS);
  EXPECT_EQ(EncodingPaneStringId(2), IDS_ENCODING_EUC);
  // Encoding kinds outside 0..5 fall back to the Shift_JIS string, unlike line ends, where an
  // unknown kind gives no string.
  EXPECT_EQ(EncodingPaneStringId(-7), IDS_ENCODING_SJIS);
  EXPECT_EQ(EncodingPaneStringId(3), IDS_ENCODING_UTF8);
  // Kinds 4 and 5 share one string.
  EXPECT_EQ(EncodingPaneStringId(4), IDS_ENCODING_UTF16);
  EXPECT_EQ(EncodingPaneStringId(5), IDS_ENCODING_UTF16);
  EXPECT_EQ(EncodingPaneStringId(6), IDS_ENCODING_SJIS);
}

TEST(ShellOpenMode, OnlyTheProgramsOwnEntryForThisProcess) {
  struct Row {
    const char* file;
    const char* pid;
    bool shellOpen;
  };
  // Both parts must match: the last component of the path has to be the entry's whole name, so
  // XNOMIKA.desktop fails, and the process number has to be exactly 4242, so "4242x" fails. A null
  // for either means no.
  const Row rows[] = {
      {"/home/u/.local/share/applications/NOMIKA.desktop", "4242", true},
      {"NOMIKA.desktop", "4242", true},
      {"/usr/share/applications/NOMIKA.desktop", "4243", false},  // an ancestor's launch
      {"/usr/share/applications/org.gnome.Terminal.desktop", "4242", false},
      {"/x/XNOMIKA.desktop", "4242", false},
      {"/x/NOMIKA.desktop", "4242x", false},
      {"/x/NOMIKA.desktop", "", false},
      {"/x/NOMIKA.desktop", nullptr, false},
      {nullptr, "4242", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsShellOpenStart(r.file, r.pid, 4242, "NOMIKA.desktop"), r.shellOpen)
        << (r.file ? r.file : "(none)") << " " << (r.pid ? r.pid : "(none)");
  }
}

TEST(RuntimeVersion, AtLeastTheBuildsMajorAndMinor) {
  struct Row {
    const char* runtime;
    bool supported;
  };
  // Parts compare as numbers, so 6.10 is above 6.4, and a higher major wins whatever its minor. A
  // missing or non-numeric part is refused, as is a major too large for 32 bits.
  const Row rows[] = {
      {"6.4.2", true},          {"6.4", true}, {"6.10.0", true}, {"7.0.0", true}, {"6.3.9", false},
      {"5.15.2", false},        {"6", false},  {"", false},      {"x.4", false},  {"6.x", false},
      {"99999999999.0", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsRuntimeVersionSupported(r.runtime, 6, 4), r.supported) << r.runtime;
  }
  EXPECT_FALSE(IsRuntimeVersionSupported(nullptr, 6, 4));
}

TEST(SystemResources, AboutBoxTexts) {
  EXPECT_EQ(AvailableMemoryText(8192, ','), "8,192 KB 使用可能");
  EXPECT_EQ(AvailableMemoryText(0, ','), "0 KB 使用可能");
  EXPECT_EQ(AvailableMemoryText(16777216, '.'), "16.777.216 KB 使用可能");
  // 2 to the power of 40 is beyond int32_t, so the figure stops at 2,147,483,647 instead of
  // wrapping.
  EXPECT_EQ(AvailableMemoryText(uint64_t{1} << 40, ','), "2,147,483,647 KB 使用可能");
  EXPECT_EQ(FreeResourceText(55), "55% 使用可能");
  EXPECT_EQ(FreeResourceText(100), "100% 使用可能");
  EXPECT_EQ(FreeResourceText(-3), "0% 使用可能");
}

TEST(SystemResources, MeasuresAreReadAndBounded) {
  // The figure comes from MemAvailable, not from MemFree; a missing line or a value that is no
  // number reads as 0.
  EXPECT_EQ(AvailableKilobytesOfMeminfo("MemTotal:  16000 kB\nMemFree: 1000 kB\n"
                                        "MemAvailable:    8192 kB\nBuffers: 5 kB\n"),
            8192u);
  EXPECT_EQ(AvailableKilobytesOfMeminfo("MemTotal: 16000 kB\n"), 0u);
  EXPECT_EQ(AvailableKilobytesOfMeminfo("MemAvailable: lots\n"), 0u);
  // The first argument is the amount in use and the second the limit: 45 of 100 leaves 55. Use
  // beyond the limit gives 0, and a limit of 0 gives 100.
  EXPECT_EQ(FreePercent(45, 100), 55);
  EXPECT_EQ(FreePercent(0, 1024), 100);
  EXPECT_EQ(FreePercent(1024, 1024), 0);
  EXPECT_EQ(FreePercent(2000, 1024), 0);
  EXPECT_EQ(FreePercent(1, 0), 100);
  // The result is rounded down, so one in use keeps it below 100, and even the largest limit must
  // not overflow the calculation.
  EXPECT_EQ(FreePercent(1, UINT64_MAX), 99);
  EXPECT_GT(AvailableMemoryKilobytes(), 0u);
  const int percent = FreeFileDescriptorPercent();
  EXPECT_GE(percent, 0);
  EXPECT_LE(percent, 100);
}

TEST(ShellOpenMode, TheDesktopEntrysMarkerCountsOnceAndIsNotInherited) {
  // The first call removes the variable, so a second call says no and a child process started
  // later would not see it. Only the first call after setting it to "1" counts; "0" is not a
  // marker.
  setenv(kShellOpenVariable, "1", 1);
  EXPECT_TRUE(IsShellOpenStart("NOMIKA.desktop"));
  EXPECT_EQ(getenv(kShellOpenVariable), nullptr);
  EXPECT_FALSE(IsShellOpenStart("NOMIKA.desktop"));
  setenv(kShellOpenVariable, "0", 1);
  EXPECT_FALSE(IsShellOpenStart("NOMIKA.desktop"));
}
