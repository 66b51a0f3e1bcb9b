/*
 * Pins down digit grouping, the reduction of a locale's separator text to one char, and the locale
 * lookup. The results come back through reference arguments, so each test fills the argument
 * beforehand and can tell a written result from an untouched one.
 */
#include "settings/thousands_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(FormatGrouped, GroupsThreeDigitsFromTheRight) {
  const struct {
    int32_t number;
    char separator;
    const char* expected;
  } cases[] = {
      {0, ',', "0"},
      {7, ',', "7"},
      {12, ',', "12"},
      {999, ',', "999"},
      {1000, ',', "1,000"},
      {99999, ',', "99,999"},
      {100000, ',', "100,000"},
      {1234567, ',', "1,234,567"},
      {2147483647, '.', "2.147.483.647"},
      {8192, ' ', "8 192"},
      {1234567, '\0', "1234567"},
      {-5, ',', ""},
      {-2147483647 - 1, ',', ""},
  };
  for (const auto& c : cases) {
    // A negative number must empty the string, not merely leave it alone, which the old content
    // would reveal.
    std::string text = "stale";
    FormatGrouped(c.number, c.separator, text);
    EXPECT_EQ(text, c.expected) << c.number;
  }
}

TEST(SeparatorFromLocaleText, TakesOneCharacter) {
  const struct {
    const char* text;
    char expected;
  } cases[] = {
      {",", ','},      {".", '.'},      {"'", '\''},      {"", '\0'},
      {"\u00A0", ' '}, {"\u202F", ' '}, {"\u2019", '\''}, {"\u066C", '#'},
  };
  for (const auto& c : cases) {
    // '#' marks "not written": "" stores '\0', while U+066C leaves the '#' standing.
    char separator = '#';
    SeparatorFromLocaleText(c.text, separator);
    EXPECT_EQ(separator, c.expected) << c.text;
  }
}

TEST(ReadThousandsSeparator, WithoutALocaleTheGivenOneStays) {
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    char separator = ',';
    ReadThousandsSeparatorOf(name, separator);
    EXPECT_EQ(separator, ',') << name;
  }
  const char* saved = std::getenv("LC_ALL");
  // Copied because the setenv below may invalidate the pointer from getenv.
  const std::string previous = saved ? saved : "";
  ::setenv("LC_ALL", "C", 1);
  char separator = ',';
  ReadThousandsSeparator(separator);
  EXPECT_EQ(separator, ',');
  if (saved) {
    ::setenv("LC_ALL", previous.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
