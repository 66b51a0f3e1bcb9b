/*
 * Checks the message table through its lookup, its placeholder filling and the splitting of the
 * document string into fields.
 */
#include "res/string_table.h"

#include <gtest/gtest.h>

namespace {

// Unknown ids give an empty text, not a failure. Equal addresses show that LoadString returns a
// reference to one stored string.
TEST(StringTable, UnknownIdGivesEmptyText) {
  EXPECT_EQ(LoadString(0), "");
  EXPECT_EQ(LoadString(12345), "");
  EXPECT_EQ(&LoadString(IDS_OPEN_FAILED), &LoadString(IDS_OPEN_FAILED));
}

TEST(StringTable, HalfwidthKatakanaStayHalfwidth) {
  // "ﾄﾞｷｭﾒﾝﾄ" begins with U+FF84 U+FF9E.
  EXPECT_EQ(LoadString(IDS_OPEN_FAILED).substr(0, 6), "\xEF\xBE\x84\xEF\xBE\x9E");
}

TEST(StringTable, FormatReplacesEveryPlaceholderOnce) {
  EXPECT_EQ(
      FormatMessage1(IDS_FILE_NOT_FOUND, "/d/a.txt"),
      "/d/a.txt\nこのﾌｧｲﾙが見つかりません。\n正しいﾃﾞｨﾚｸﾄﾘとﾌｧｲﾙ名を確認して入力してください。");
  // A path holding the placeholder is not expanded again.
  EXPECT_EQ(FormatMessage1(IDS_ASK_TO_SAVE, "%1.txt"), "%1.txt への変更を保存しますか？");
  EXPECT_EQ(FormatMessage2(IDS_PARSE_INTEGER_RANGE, "2", "%1"),
            "2 から %1 迄の整数を入力してください。");
  // A message without a placeholder ignores its argument.
  EXPECT_EQ(FormatMessage1(IDS_NOT_FOUND, "x"), LoadString(IDS_NOT_FOUND));
}

// An empty field inside the string, such as fileNewName, still counts as found. Index 7 lies past
// the last field, so the call returns false and clears what the output held.
TEST(StringTable, DocumentStringFields) {
  const struct {
    int index;
    const char* expected;
  } cases[] = {
      {windowTitle, "ノミカ"},           {docName, "無題"},   {fileNewName, ""},
      {filterName, "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"}, {filterExt, ".txt"}, {regFileTypeId, "NOMIKA"},
      {regFileTypeName, "ﾉﾐｶ ﾃｷｽﾄ"},
  };
  std::string field;
  for (const auto& c : cases) {
    EXPECT_TRUE(ExtractDocStringField(LoadString(IDS_DOCUMENT_STRING), c.index, field));
    EXPECT_EQ(field, c.expected) << c.index;
  }
  EXPECT_FALSE(ExtractDocStringField(LoadString(IDS_DOCUMENT_STRING), 7, field));
  EXPECT_EQ(field, "");
}

}  // namespace
