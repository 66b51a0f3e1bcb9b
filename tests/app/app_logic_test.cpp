#include <gtest/gtest.h>

#include "app/command_line.h"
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
