/*
 * Checks reading and writing of INI profiles, mostly by writing a file, calling the profile
 * functions and comparing the bytes left on disk. A write has to change just the addressed key or
 * section, keep the other lines and the file's line-end style, and fail without a trace when it
 * cannot be done. Reads fall back to the caller's default when the file, section or key is absent.
 * Some tests use PrivateProfile directly, which parses, edits and gives back the text in memory
 * before Save puts it on disk.
 */
#include "platform/core/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "tests/platform/core/temp_dir.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Initialized from `dir`, so it must stay declared after it.
  std::string ini = dir.File("NOMIKA.INI");
};

TEST_F(ProfileTest, WritesCreateSectionsAndKeysInOrder) {
  EXPECT_TRUE(WritePrivateProfileString("Window", "A", "1", ini));
  EXPECT_TRUE(WritePrivateProfileString("View", "B", "x y", ini));
  EXPECT_TRUE(WritePrivateProfileString("Window", "C", "-1,-1", ini));
  EXPECT_TRUE(WritePrivateProfileString("window", "a", "2", ini));  // names ignore case
  EXPECT_TRUE(WritePrivateProfileString("View", "Empty", "", ini));
  // "window"/"a" replaced the value of "A" in place and kept the file's spelling. "C" went to the
  // end of its own section although [View] had been started, and a blank line parts the sections.
  EXPECT_EQ(ReadBytes(ini), "[Window]\nA=2\nC=-1,-1\n\n[View]\nB=x y\nEmpty=\n");
  // No helper file may stay behind next to the profile after a write.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"NOMIKA.INI"});
}

TEST_F(ProfileTest, RewritingKeepsEverythingElseWhereItWas) {
  const std::string before =
      "; written by hand\n"
      "[Recent File List]\n"
      "File1=/home/u/a.txt\n"
      "File2=/home/u/b.txt\n"
      "\n"
      "[View]\n"
      "  WrapColumns = 72  \n"
      "not a key line\n"
      "Tabstops=4\n"
      "\n"
      "[Other]\n"
      "Z=1\n";
  WriteBytes(ini, before);
  EXPECT_TRUE(WritePrivateProfileString("VIEW", "wrapcolumns", "80", ini));
  EXPECT_TRUE(WritePrivateProfileString("View", "PaintBkgnd", "1", ini));
  EXPECT_TRUE(WritePrivateProfileString("Etc", "ResembleLess", "0", ini));
  // The rewritten key loses the blanks around it but keeps its spelling and position. "PaintBkgnd"
  // goes after the last line of [View] and before the blank line, so the gap to [Other] stays. The
  // comment and the line without "=" pass through unchanged.
  EXPECT_EQ(ReadBytes(ini),
            "; written by hand\n"
            "[Recent File List]\n"
            "File1=/home/u/a.txt\n"
            "File2=/home/u/b.txt\n"
            "\n"
            "[View]\n"
            "WrapColumns=80\n"
            "not a key line\n"
            "Tabstops=4\n"
            "PaintBkgnd=1\n"
            "\n"
            "[Other]\n"
            "Z=1\n"
            "\n"
            "[Etc]\n"
            "ResembleLess=0\n");
}

TEST_F(ProfileTest, ReadsValuesTrimmedAndDefaultsOnlyWhenAbsent) {
  WriteBytes(ini, "[S]\r\nK =  v a l  \r\nEmpty=\r\nN= -12x\r\n[T]\r\nK=other\r\n");
  char buffer[260];
  // The result counts the characters copied without the terminator: "v a l" gives 5. Outer blanks
  // are trimmed, inner ones stay.
  EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, ini), 5u);
  EXPECT_STREQ(buffer, "v a l");
  // A key that is present but empty yields the empty string, not the default.
  EXPECT_EQ(GetPrivateProfileString("S", "Empty", "d", buffer, sizeof buffer, ini), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetPrivateProfileString("S", "Absent", "d", buffer, sizeof buffer, ini), 1u);
  EXPECT_STREQ(buffer, "d");
  // A null default acts as an empty string.
  EXPECT_EQ(GetPrivateProfileString("Absent", "K", nullptr, buffer, sizeof buffer, ini), 0u);
  EXPECT_EQ(GetPrivateProfileInt("S", "N", 5, ini), -12);
  // The same rule for numbers: an empty value reads as 0, and the default 5 is reserved for an
  // absent key.
  EXPECT_EQ(GetPrivateProfileInt("S", "Empty", 5, ini), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "Absent", 5, ini), 5);
  // A rewrite keeps the file's CR LF line ends.
  EXPECT_TRUE(WritePrivateProfileString("T", "New", "1", ini));
  EXPECT_EQ(ReadBytes(ini),
            "[S]\r\nK =  v a l  \r\nEmpty=\r\nN= -12x\r\n[T]\r\nK=other\r\nNew=1\r\n");
}

TEST_F(ProfileTest, StrayCarriageReturnsAtLineEndsAreNotPartOfTheValue) {
  // A file passed through two CR LF conversions, its last line unended.
  WriteBytes(ini, "[S]\r\r\nK=v\r\r\nL=w\r");
  char buffer[260];
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", buffer, sizeof buffer, ini), 1u);
  EXPECT_STREQ(buffer, "v");
  GetPrivateProfileString("S", "L", "d", buffer, sizeof buffer, ini);
  EXPECT_STREQ(buffer, "w");
  // Rewritten once, the file is stable.
  EXPECT_TRUE(WritePrivateProfileString("S", "M", "1", ini));
  const std::string once = ReadBytes(ini);
  // "\r\r\n" is read as a single line end and written back as "\r\n". The last line gets a proper
  // end as well, before M is added.
  EXPECT_EQ(once, "[S]\r\nK=v\r\nL=w\r\nM=1\r\n");
  EXPECT_TRUE(WritePrivateProfileString("S", "M", "1", ini));
  // Writing the same value again must not alter a byte, or the file would change with each save.
  EXPECT_EQ(ReadBytes(ini), once);
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 42, dir.File("none.ini")), 42);
  GetPrivateProfileString("S", "K", "def", buffer, sizeof buffer, dir.File("none.ini"));
  EXPECT_STREQ(buffer, "def");
}

TEST_F(ProfileTest, StringIsCutToTheBufferWithoutSplittingACharacter) {
  // The size includes the terminator. Size 6 leaves 5 bytes, which hold "abc" and two of the three
  // bytes of the next character, so the cut falls back to "abc"; size 7 leaves 6 and that
  // character fits.
  WritePrivateProfileString("S", "K", "abc日本", ini);  // 3 + 3 + 3 bytes
  const struct {
    uint32_t size;
    const char* expected;
  } cases[] = {{1, ""}, {3, "ab"}, {4, "abc"}, {6, "abc"}, {7, "abc日"}, {10, "abc日本"}};
  for (const auto& c : cases) {
    char buffer[16];
    // Filler that is not zero makes a missing terminator show up in the comparison.
    std::memset(buffer, '#', sizeof buffer);
    GetPrivateProfileString("S", "K", "", buffer, c.size, ini);
    EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
  }
}

TEST(ParseProfileInt, ReadsLikeTheProfileFunctions) {
  // Digits are read up to the first other character, and text without a number gives 0. Values
  // outside the range of int stop at its limits; the lowest one is written as a subtraction
  // because 2147483648 is not an int.
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},
      {"  -7", -7},
      {"+3", 3},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInt(c.text), c.expected) << c.text;
}

TEST_F(ProfileTest, RefusedWritesChangeNothing) {
  WritePrivateProfileString("S", "K", "v", ini);
  const std::string before = ReadBytes(ini);
  // Each row holds text that would not read back as written: a line break would start a new line,
  // "=" would end the key early, a leading "[" or ";" would turn the key into a heading or
  // comment, and "]" would close the section name early. Empty names are refused too.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "K", "line\nbreak"}, {"S", "K", "cr\r"}, {"S", "a=b", "v"},
      {"S", "[k", "v"},          {"S", ";k", "v"},   {"S", "", "v"},
      {"a]b", "K", "v"},         {"", "K", "v"},     {"S\n[X]", "K", "v"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, ini)) << c.key;
    EXPECT_EQ(ReadBytes(ini), before) << c.key;
  }
}

TEST_F(ProfileTest, NullValueRemovesTheKeyAndNullKeyTheSection) {
  WriteBytes(ini, "[A]\nx=1\ny=2\n[B]\nz=3\n");
  EXPECT_TRUE(WritePrivateProfileString("a", "X", nullptr, ini));
  EXPECT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, ini));
  // Removing the section takes its heading and its keys along, while [A] loses only "x".
  EXPECT_EQ(ReadBytes(ini), "[A]\ny=2\n");
}

TEST_F(ProfileTest, UnreadableProfileIsNotOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteBytes(ini, "[S]\nK=keep\n");
  ::chmod(ini.c_str(), 0200);
  // Mode 0200 allows writing but not reading. Without the old contents a rewrite would lose "K",
  // so the write has to fail.
  EXPECT_FALSE(WritePrivateProfileString("S", "Other", "1", ini));
  ::chmod(ini.c_str(), 0600);
  EXPECT_EQ(ReadBytes(ini), "[S]\nK=keep\n");
}

TEST_F(ProfileTest, DirectoryInPlaceOfTheProfileIsLeftAlone) {
  // A directory where the profile should be cannot be read or replaced.
  std::filesystem::create_directory(ini);
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", ini));
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, ini), 7);
}

// Permission bits without the file type, or 0 when the path cannot be examined.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(ProfileTest, MissingFoldersAreCreatedPrivateBeforeTheFirstWrite) {
  const std::string shared = dir.File("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
  // The umask may have narrowed the mode given to mkdir, so it is set again to make the later
  // comparison exact.
  ASSERT_EQ(::chmod(shared.c_str(), 0755), 0);
  const std::string profile = shared + "/config/nomika/NOMIKA.INI";
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "v", profile));
  char buffer[8];
  GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, profile);
  EXPECT_STREQ(buffer, "v");
  EXPECT_EQ(ModeOf(shared + "/config"), 0700u);
  EXPECT_EQ(ModeOf(shared + "/config/nomika"), 0700u);
  EXPECT_EQ(ModeOf(shared), 0755u);  // a folder that was there keeps its mode
}

TEST_F(ProfileTest, AFileInPlaceOfTheFolderFailsTheWriteAndReadsAsDefaults) {
  WriteBytes(dir.File("config"), "not a folder");
  const std::string profile = dir.File("config/nomika/NOMIKA.INI");
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", profile));
  PrivateProfile written;
  written.Write("S", "K", "v");
  // Editing in memory does not touch the disk, so the blocked folder shows up only in Save.
  EXPECT_FALSE(written.Save(profile));
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, profile), 7);
  EXPECT_EQ(ReadBytes(dir.File("config")), "not a folder");
}

struct LineEndRow {
  const char* name;
  const char* lineEnd;  // of the file read
  const char* written;  // of the file rewritten
};
void PrintTo(const LineEndRow& row, std::ostream* os) { *os << row.name; }

class ProfileLineEnds : public testing::TestWithParam<LineEndRow> {
 protected:
  // Puts the line end after the last line too, so the result is a fully ended file.
  static std::string Lines(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : lines) text += line + lineEnd;
    return text;
  }
};

TEST_P(ProfileLineEnds, AreReadAndKeptWhenRewritten) {
  PrivateProfile profile;
  profile.Parse(Lines({"[S]", "K = v", "", "[T]", "L=w"}, GetParam().lineEnd));
  EXPECT_EQ(profile.Find("S", "K"), "v");
  EXPECT_EQ(profile.Find("T", "L"), "w");
  // "L" exists in [T] only; a lookup must not run on into the next section.
  EXPECT_EQ(profile.Find("S", "L"), std::nullopt);
  ASSERT_TRUE(profile.Write("S", "M", "1"));
  // "K = v" keeps its blanks because that line was not rewritten, and "M" is placed before the
  // blank line that closes [S].
  EXPECT_EQ(profile.Text(), Lines({"[S]", "K = v", "M=1", "", "[T]", "L=w"}, GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileLineEnds,
    testing::Values(LineEndRow{"Lf", "\n", "\n"}, LineEndRow{"CrLf", "\r\n", "\r\n"},
                    LineEndRow{"Cr", "\r", "\r"}, LineEndRow{"CrCrLf", "\r\r\n", "\r\n"}),
    [](const testing::TestParamInfo<LineEndRow>& info) { return std::string(info.param.name); });

TEST(MixedLineEnds, TheFirstSetsTheStyleAndEveryKindEndsALine) {
  PrivateProfile profile;
  profile.Parse("[S]\rA=1\r\nB=2\nC=3\r\r\nD=4");
  for (const char* key : {"A", "B", "C", "D"}) EXPECT_TRUE(profile.Find("S", key)) << key;
  // The first line ends in "\r", so that style is applied to the whole text, and the unended "D=4"
  // gets it as well.
  EXPECT_EQ(profile.Text(), "[S]\rA=1\rB=2\rC=3\rD=4\r");
  PrivateProfile again;
  again.Parse(profile.Text());
  // Parsing the result again must give the same text, so that repeated saves do not drift.
  EXPECT_EQ(again.Text(), profile.Text());
}

TEST_F(ProfileTest, ACrOnlyFileIsReadAndRewrittenWithCrs) {
  // Without a "\n" after them, two "\r" in a row are a line end and a blank line, unlike "\r\r\n",
  // which ends one line.
  WriteBytes(ini, "[View]\rWrapColumns=100\r\r[Etc]\rResembleLess=1\r");
  EXPECT_EQ(GetPrivateProfileInt("View", "WrapColumns", 80, ini), 100);
  EXPECT_EQ(GetPrivateProfileInt("Etc", "ResembleLess", 0, ini), 1);
  EXPECT_TRUE(WritePrivateProfileString("Etc", "New", "x", ini));
  EXPECT_EQ(ReadBytes(ini), "[View]\rWrapColumns=100\r\r[Etc]\rResembleLess=1\rNew=x\r");
}

// Restores an environment variable when the scope ends, also when an assertion leaves the test
// early. It keeps the name as a pointer, so the name has to outlive the guard; the tests pass
// literals.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : m_name(name) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. A
    // variable that was not set leaves `m_value` empty, which the destructor tells apart from one
    // set to an empty string.
    if (const char* value = std::getenv(name)) m_value = value;
  }
  ~EnvironmentGuard() {
    if (m_value) {
      ::setenv(m_name, m_value->c_str(), 1);
    } else {
      ::unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_value;
};

TEST(ProfilePath, NamesTheFileAfterTheProgramInTheConfigDirectory) {
  // Both guards are created before the first setenv, so they hold the values from before the test.
  EnvironmentGuard config("XDG_CONFIG_HOME"), home("HOME");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(ProfilePath("nomika"), "/cfg/NOMIKA.INI");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/home/u", 1);
  // A relative XDG_CONFIG_HOME is passed over, and ".config" below HOME is used as if the variable
  // were not set.
  EXPECT_EQ(ProfilePath("nomika"), "/home/u/.config/NOMIKA.INI");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ProfilePath("profile_test"), "/home/u/.config/PROFILE_TEST.INI");
}

}  // namespace
