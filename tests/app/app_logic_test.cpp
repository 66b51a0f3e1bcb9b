#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/editor_command.h"
#include "app/shell_open_request.h"
#include "app/temporary_directory.h"

TEST(ParseCommandLine, OptionsThenTheRestOfTheLineAsTheName) {
  struct Row { std::vector<std::string> args; int forced; const char* file; };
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
  EXPECT_EQ(MakeShellOpenRequest("/x/\"q\".txt"), std::nullopt);
  for (const char* bad : {"", "[open(/a)]", "[print(\"/a\")]", "[open(\"\")]", "[open(\"/a"}) {
    EXPECT_EQ(ParseShellOpenRequest(bad), std::nullopt) << bad;
  }
}

TEST(TemporaryDirectory, PrefixComparedWithoutCase) {
  EXPECT_TRUE(IsInTemporaryDirectory("/tmp/MAIL0001.TXT", "/tmp"));
  EXPECT_TRUE(IsInTemporaryDirectory("/TMP/mail.txt", "/tmp"));
  EXPECT_TRUE(IsInTemporaryDirectory("/tmpdata/a.txt", "/tmp"));  // only TEMP's length counts
  EXPECT_FALSE(IsInTemporaryDirectory("/home/a.txt", "/tmp"));
  EXPECT_FALSE(IsInTemporaryDirectory("/tm", "/tmp"));
  setenv("TEMP", "/var/tmp", 1);
  EXPECT_EQ(TemporaryDirectory(), "/var/tmp");
  unsetenv("TEMP");
  setenv("TMPDIR", "/scratch", 1);
  EXPECT_EQ(TemporaryDirectory(), "/scratch");
  unsetenv("TMPDIR");
  EXPECT_EQ(TemporaryDirectory(), "/tmp");
}

TEST(EditorCommand, ReplaceAllIgnoresCaseAndNeverRescans) {
  struct Row { const char* text; const char* pattern; const char* replacement; const char* result; };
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
  EXPECT_EQ(SplitShellWords("'a b' \"c \\\" d\" e\\ f"), (Words{"a b", "c \" d", "e f"}));
  EXPECT_EQ(SplitShellWords("a''b \"\""), (Words{"ab", ""}));
  EXPECT_EQ(SplitShellWords("'a"), std::nullopt);
  EXPECT_EQ(SplitShellWords("\"a"), std::nullopt);
  EXPECT_EQ(SplitShellWords("a\\"), std::nullopt);
}

TEST(EditorCommand, FileNamesStayOneArgument) {
  using Words = std::vector<std::string>;
  const std::string hostile = "/home/u/a b'; rm -rf ~; \"$(x)\".txt";
  EXPECT_EQ(EditorCommand("xdg-open", "$file", false, hostile, "1"), (Words{"xdg-open", hostile}));
  EXPECT_EQ(EditorCommand("vim", "+$line '$file'", false, "/d/a.txt", "42"),
            (Words{"vim", "+42", "/d/a.txt"}));
  EXPECT_EQ(EditorCommand("\"/opt/my editor/ed\"", "-l$LINE $File", false, "/d/a.txt", "42"),
            (Words{"/opt/my editor/ed", "-l42", "/d/a.txt"}));
  EXPECT_EQ(EditorCommand("ed", "", false, "/d/a.txt", "1"), (Words{"ed"}));
  EXPECT_EQ(EditorCommand("ed $file", "$file", true, "/d/a.txt", "1"), (Words{"ed", "$file"}));
  EXPECT_EQ(EditorCommand("", "", false, "/d/a.txt", "1"), std::nullopt);
  EXPECT_EQ(EditorCommand("ed", "'$file", false, "/d/a.txt", "1"), std::nullopt);
}
