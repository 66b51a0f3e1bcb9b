// File names as the system gives them: bytes that need not be UTF-8 (here
// 日本語.txt in code page 932) keep every byte from a URL to open(), and
// are shown as well as they can be.

#include "platform/ui/local_file_name.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <filesystem>
#include <string>

#include "test_application.h"

namespace {

// Tables of inputs and expected results check how file URLs become paths, how paths are made
// absolute and how names are turned into text for display. The name below goes through all three,
// so a detour through Unicode on the way to a path would show up as changed bytes. URL rows run as
// separate tests, while the other tables are looped over inside one test and name the failing row.
const std::string kSjisName = "\x93\xfa\x96\x7b\x8c\xea.txt";

struct UrlCase {
  const char* name;
  const char* url;
  // Held as plain bytes, so that the comparison is byte for byte and a path need not be valid
  // text.
  std::string file;
};
// The test framework finds this by the argument's type and prints the row's name instead of the
// raw struct.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class LocalFileOfUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(LocalFileOfUrlTest, GivesThePathsBytes) {
  // The URL is read as already encoded and must be decoded exactly once: a%2520b%20c gives "a%20b
  // c", while a second pass would turn the remaining %20 into a blank.
  EXPECT_EQ(LocalFileOfUrl(QUrl::fromEncoded(GetParam().url)), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, LocalFileOfUrlTest,
    testing::Values(UrlCase{"CodePage932Escapes", "file:///tmp/%93%FA%96%7B%8C%EA.txt",
                            "/tmp/" + kSjisName},
                    UrlCase{"Utf8Escapes", "file:///tmp/%E6%97%A5%E6%9C%AC.txt", "/tmp/日本.txt"},
                    UrlCase{"EscapedPercentAndBlank", "file:///tmp/a%2520b%20c", "/tmp/a%20b c"},
                    UrlCase{"LocalHost", "file://localhost/tmp/a.txt", "/tmp/a.txt"},
                    UrlCase{"OtherHost", "file://server/share/a.txt", "//server/share/a.txt"},
                    UrlCase{"NotAFile", "https://example.com/a.txt", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalFileName, AUrlMadeFromTheToolkitsTextOfANameKeepsItsBytes) {
  WithTestApplication qt;
  const std::string utf8 = "/tmp/ノミカ a&b.txt";
  EXPECT_EQ(LocalFileOfUrl(QUrl::fromLocalFile(QString::fromStdString(utf8))), utf8);
}

TEST(LocalFileName, AbsolutePathsKeepTheBytesAndResolveDotsByName) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Row {
    std::string path, absolute;
  };
  // Dots are resolved in the text alone: in "/a/./b/../" the "." goes and ".." takes "b" with it,
  // leaving "/a/". A trailing or doubled slash is dropped, but the root keeps its only one, and an
  // empty path stays empty instead of becoming the current folder.
  const Row rows[] = {
      {"/tmp/" + kSjisName, "/tmp/" + kSjisName},
      {kSjisName, cwd + "/" + kSjisName},
      {"/a/./b/../" + kSjisName, "/a/" + kSjisName},
      {"/a//b/", "/a/b"},
      {"/", "/"},
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(AbsoluteFilePath(r.path), r.absolute) << r.path;
}

TEST(LocalFileName, NamesAreShownAsUtf8ElseAsCodePage932) {
  WithTestApplication qt;
  struct Row {
    const char* name;
    std::string bytes;
    bool utf8;
    QString shown;
  };
  // In the "neither" row the two unreadable bytes give one U+FFFD each, and the dot after them
  // survives.
  const Row rows[] = {
      {"UTF-8", "日本語.txt", true, u"日本語.txt"_qs},
      {"code page 932", kSjisName, false, u"日本語.txt"_qs},
      {"code page 932 with its middle dot", "\x81\x45\x83\x61", false, u"・ヂ"_qs},
      {"half-width katakana", "\xb1\xb2.txt", false, u"ｱｲ.txt"_qs},
      {"neither", "a\xff\x81.txt", false, u"a\uFFFD\uFFFD.txt"_qs},
      {"a lead byte without its trail", "a\x93", false, u"a\uFFFD"_qs},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DisplayFileName(r.bytes), r.shown) << r.name;
    EXPECT_EQ(IsValidUtf8(r.bytes), r.utf8) << r.name;
  }
}

TEST(LocalFileName, TitlesCapitaliseOnlyTheShownLetters) {
  WithTestApplication qt;
  // 0x83 0x61 is ヂ: capitals made in the bytes would turn it into ア.
  EXPECT_EQ(DisplayFileTitle("/d/\x83\x61\x93\xfa.txt"), u"ヂ日.TXT"_qs);
  // Only the last part of the path is shown, and a name without a slash is taken whole.
  EXPECT_EQ(DisplayFileTitle("/d/ab/readme.txt"), "README.TXT");
  EXPECT_EQ(DisplayFileTitle("name"), "NAME");
}

}  // namespace
