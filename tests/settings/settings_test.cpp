/*
 * Checks how settings travel between memory and the INI profile, from whole files down to single
 * items. The file tests load and save through a temporary folder and compare bytes, which covers
 * defaults, key order, foreign content and line ends. The range tests put one stored text into a
 * profile in memory and read back the item it belongs to. The last tests drive the string, list
 * and number items directly, without Settings, so their results show the parsing before Settings
 * applies its ranges.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/core/temp_dir.h"

namespace {

// The exact bytes that saving default settings must produce, in catalogue order. A new setting, a
// changed default or a moved key has to be changed here too.
constexpr char kFreshProfile[] =
    "[Window]\n"
    "SaveFrameStatus=1\n"
    "FramePosition=-1,-1,-1,-1\n"
    "FrameIsMax=0\n"
    "ShowToolBar=1\n"
    "ShowStatusBar=1\n"
    "\n"
    "[View]\n"
    "Tabstops=8\n"
    "WrapColumns=80\n"
    "PaintBkgnd=1\n"
    "LogFont=-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n"
    "FontName=\n"
    "FontStyle=標準\n"
    "\n"
    "[AnalyzeEncoding]\n"
    "InquireWhenStrayed=0\n"
    "PreferWinText=1\n"
    "RecognizeUnicode=1\n"
    "\n"
    "[ExternalEditor]\n"
    "Path=xdg-open\n"
    "ViaClipboard=0\n"
    "Arguments=$file\n"
    "\n"
    "[Etc]\n"
    "ResembleLess=0\n"
    "InquireWhenPaste=1\n";

class SettingsTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it has to be declared after it. This only names the path; the file appears
  // when a test writes or saves it.
  std::string ini = dir.File("NOMIKA.INI");
};

// WrapColumns is spoilt beforehand to show that loading puts the default back when the key is
// absent, instead of keeping the old value. Loading must not create the file either.
TEST_F(SettingsTest, WithoutAProfileEverySettingHasItsDefault) {
  Settings settings;
  settings.WrapColumns.value = 3;
  settings.LoadAll(ini);
  EXPECT_EQ(settings.WrapColumns.value, 80);
  EXPECT_EQ(settings.Tabstops.value, 8);
  EXPECT_EQ(settings.FontStyle.value, "標準");
  EXPECT_EQ(settings.Path.value, "xdg-open");
  EXPECT_EQ(settings.LogFont.values[12], -1);
  EXPECT_TRUE(dir.Names().empty());
}

// The folder must hold nothing but the profile afterwards, so a save may not leave a helper file
// behind.
TEST_F(SettingsTest, SavingWritesEveryKeyInCatalogueOrder) {
  Settings settings;
  settings.LoadAll(ini);
  ASSERT_TRUE(settings.SaveAll(ini));
  EXPECT_EQ(ReadBytes(ini), kFreshProfile);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"NOMIKA.INI"});
}

// Covers values that are easily lost on the way: negative numbers, text beyond ASCII, quotes
// inside a value, and a path of 259 characters, the longest a string item keeps. An empty
// FontStyle is stored as an empty value, which differs from a missing key and so does not bring
// the default back.
TEST_F(SettingsTest, ValuesSurviveASaveAndALoad) {
  Settings written;
  written.WrapColumns.value = 132;
  written.FramePosition.values = {10, -20, 300, 400};
  written.FontName.SetValue("IPAゴシック");
  written.Arguments.SetValue("-n$line \"$file\"");
  written.FontStyle.SetValue("");
  written.Path.SetValue(std::string(259, 'p'));
  ASSERT_TRUE(written.SaveAll(ini));
  Settings read;
  read.LoadAll(ini);
  EXPECT_EQ(read.WrapColumns.value, 132);
  EXPECT_EQ(read.FramePosition.values[1], -20);
  EXPECT_EQ(read.FramePosition.values[3], 400);
  EXPECT_EQ(read.FontName.value, "IPAゴシック");
  EXPECT_EQ(read.Arguments.value, "-n$line \"$file\"");
  EXPECT_EQ(read.FontStyle.value, "");  // empty, not the default
  EXPECT_EQ(read.Path.value, std::string(259, 'p'));
  EXPECT_NE(ReadBytes(ini).find("FramePosition=10,-20,300,400\n"), std::string::npos);
}

// Section and key names are matched without regard to case, and the spelling found in the file is
// kept. The new value 90 replaces 100 in place, unknown keys and sections stay, and the missing
// keys of a section are added after its existing ones. A WrapColumns in the catalogue's spelling
// would mean that the key had been written twice.
TEST_F(SettingsTest, OtherSectionsAndTheRecentFileListSurvive) {
  WriteBytes(ini,
             "[Recent File List]\nFile1=/home/u/a.txt\n\n"
             "[view]\nwrapcolumns=100\nUnknown=keep\n\n"
             "[Plugin]\nX=1\n");
  Settings settings;
  settings.LoadAll(ini);
  EXPECT_EQ(settings.WrapColumns.value, 100);
  settings.WrapColumns.value = 90;
  ASSERT_TRUE(settings.SaveAll(ini));
  const std::string text = ReadBytes(ini);
  EXPECT_EQ(text.rfind("[Recent File List]\nFile1=/home/u/a.txt\n\n[view]\n", 0), 0u) << text;
  EXPECT_NE(text.find("wrapcolumns=90\nUnknown=keep\nTabstops=8\nPaintBkgnd=1\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[Plugin]\nX=1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("WrapColumns"), std::string::npos) << text;
}

// Neither of the two folder levels exists yet, so the save has to create both.
TEST_F(SettingsTest, AMissingConfigFolderIsCreatedForTheFirstSave) {
  const std::string nested = dir.File("config/nomika/NOMIKA.INI");
  Settings written;
  written.Tabstops.value = 4;
  ASSERT_TRUE(written.SaveAll(nested));
  Settings read;
  read.LoadAll(nested);
  EXPECT_EQ(read.Tabstops.value, 4);
}

// A lone CR must count as a line end when reading. The save also adds the missing keys and
// sections, and those must end in CR as well, hence the search for any LF in the whole text.
TEST_F(SettingsTest, ACrOnlyProfileGivesItsValuesAndStaysCrOnly) {
  WriteBytes(ini, "[View]\rWrapColumns=100\rTabstops=4\r\r[Etc]\rResembleLess=1\r");
  Settings settings;
  settings.LoadAll(ini);
  EXPECT_EQ(settings.WrapColumns.value, 100);
  EXPECT_EQ(settings.Tabstops.value, 4);
  EXPECT_EQ(settings.ResembleLess.value, 1);
  ASSERT_TRUE(settings.SaveAll(ini));
  const std::string text = ReadBytes(ini);
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_EQ(text.rfind("[View]\rWrapColumns=100\rTabstops=4\r", 0), 0u) << text;
}

// One row stores a text under a key and lists the numbers expected back: one for a number item,
// one per field for a list.
struct RangeRow {
  const char* name;
  const char* key;
  const char* stored;
  std::vector<int> read;
};
// Lets a failing row show its name instead of its raw bytes.
void PrintTo(const RangeRow& row, std::ostream* os) { *os << row.name; }

class SettingRanges : public testing::TestWithParam<RangeRow> {
 protected:
  // The values of the item named `key` after loading a profile holding `stored` for it.
  static std::vector<int> Read(const char* key, const char* stored) {
    // The text goes into the section that the item itself names, so rows need only the key. The
    // other keys are absent and take their defaults. The result is empty if no number or list item
    // has that key.
    Settings settings;
    PrivateProfile profile;
    for (const ProfileItem* item : settings.Items()) {
      if (item->key == key) profile.Write(item->section, key, stored);
    }
    settings.LoadAll(profile);
    for (const ProfileItem* item : settings.Items()) {
      if (item->key != key) continue;
      if (const auto* number = dynamic_cast<const ProfileInt*>(item)) return {number->value};
      if (const auto* list = dynamic_cast<const ProfileIntList*>(item)) {
        // The array can be longer than the list, so only the first count entries belong to it.
        return std::vector<int>(list->values.begin(), list->values.begin() + list->count);
      }
    }
    return {};
  }
};

TEST_P(SettingRanges, ANumberReadIsBroughtIntoItsRange) {
  EXPECT_EQ(Read(GetParam().key, GetParam().stored), GetParam().read);
}

// A font with -1 in every field, as in a fresh profile, stands for no saved font. A stored
// negative width, such as the -5 in one row, turns the whole font into this.
const std::vector<int> kNoFont(Settings::kLogFontCount, -1);

// WrapColumns ends up in 2 to 255, Tabstops in 1 to 64, and switches become 0 or 1. Text that is
// no number counts as 0 before the range applies, so "wide" gives 2. The range applies before
// narrowing to 16 bits: 65616 is 65536 + 80 and must give 255, not 80. In the last font field,
// pitch and family are judged apart: 55 is 0x37, whose family 0x30 stays while pitch 3 becomes 0;
// 97 is 0x61, whose family 0x60 is dropped and pitch 1 stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingRanges,
    testing::Values(
        RangeRow{"WrapHuge", "WrapColumns", "99999999", {255}},
        RangeRow{"WrapBeyondInt", "WrapColumns", "-99999999999", {2}},
        RangeRow{"WrapBelow", "WrapColumns", "1", {2}},
        RangeRow{"WrapNegative", "WrapColumns", "-5", {2}},
        RangeRow{"WrapNotANumber", "WrapColumns", "wide", {2}},
        RangeRow{"WrapHighest", "WrapColumns", "255", {255}},
        RangeRow{"WrapAbove", "WrapColumns", "256", {255}},
        RangeRow{"WrapWrapsAt16Bits", "WrapColumns", "65616", {255}},
        RangeRow{"WrapInRange", "WrapColumns", "72", {72}},
        RangeRow{"TabZero", "Tabstops", "0", {1}}, RangeRow{"TabAbove", "Tabstops", "65", {64}},
        RangeRow{"TabHuge", "Tabstops", "4000000000", {64}},
        RangeRow{"TabNotANumber", "Tabstops", "x", {1}},
        RangeRow{"TabInRange", "Tabstops", "4", {4}},
        RangeRow{"SwitchTwo", "SaveFrameStatus", "2", {1}},
        RangeRow{"SwitchNegative", "FrameIsMax", "-1", {1}},
        RangeRow{"SwitchZeroAt16Bits", "ShowToolBar", "65536", {1}},
        RangeRow{"SwitchHuge", "ShowStatusBar", "99999999999", {1}},
        RangeRow{"SwitchNotANumber", "PaintBkgnd", "yes", {0}},
        RangeRow{"SwitchDigitsFirst", "InquireWhenStrayed", "7days", {1}},
        RangeRow{"SwitchOff", "PreferWinText", "0", {0}},
        RangeRow{"RecognizeUnicodeOff", "RecognizeUnicode", "0", {0}},
        RangeRow{"SwitchOn", "ViaClipboard", "1", {1}},
        RangeRow{"SwitchHundred", "ResembleLess", "100", {1}},
        RangeRow{"SwitchEmpty", "InquireWhenPaste", "", {0}},
        RangeRow{"FrameAsFarAs16BitsReach",
                 "FramePosition",
                 "-32768,-32768,32767,32767",
                 {-32768, -32768, 32767, 32767}},
        RangeRow{"FrameBeyond16Bits", "FramePosition", "70000,-70000,5", {32767, -32768, 5, 0}},
        RangeRow{"FrameNotNumbers", "FramePosition", "a,b,c,d", {0, 0, 0, 0}},
        RangeRow{"FontHuge",
                 "LogFont",
                 "32767,0,0,0,400,0,0,0,128,0,0,0,49",
                 {320, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 49}},
        RangeRow{"FontHugeEm",
                 "LogFont",
                 "-99999,99999,0,0,700,1,0,0,128,3,2,1,2",
                 {-320, 320, 0, 0, 700, 1, 0, 0, 128, 3, 2, 1, 2}},
        RangeRow{"FontEveryFieldBeyond",
                 "LogFont",
                 "-16,0,5000,-5000,2000,2,-1,256,300,9,-4,7,255",
                 {-16, 0, 3600, -3600, 1000, 1, 1, 1, 255, 7, 0, 2, 0}},
        RangeRow{"FontNegativeFields",
                 "LogFont",
                 "-16,0,-1,-1,-400,0,0,0,-128,-1,-1,-1,-1",
                 {-16, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RangeRow{"FontUnknownPitch",
                 "LogFont",
                 "-16,0,0,0,400,0,0,0,128,0,0,0,55",  // FF_MODERN, a stray bit, pitch 3
                 {-16, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0x30}},
        RangeRow{"FontUnknownFamily",
                 "LogFont",
                 "-16,0,0,0,400,0,0,0,128,0,0,0,97",  // family 0x60, FIXED_PITCH
                 {-16, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 1}},
        RangeRow{"FontNoneSaved", "LogFont", "-16,-5,0,0,400,0,0,0,128,0,0,0,49", kNoFont},
        RangeRow{"FontNotNumbers", "LogFont", "big,x", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RangeRow{"FontFreshProfile", "LogFont", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1", kNoFont}),
    [](const testing::TestParamInfo<RangeRow>& info) { return std::string(info.param.name); });

// The limit counts characters, not bytes: 字 takes three bytes in UTF-8, so 259 of them keep 777
// bytes. Cutting at 259 bytes would lose most of the text.
TEST(ProfileString, KeepsAtMost259Characters) {
  ProfileString item("S", "K", "");
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {std::string(259, 'a'), std::string(259, 'a')},
      {std::string(300, 'a'), std::string(259, 'a')},
      {[] {
         std::string s;
         for (int i = 0; i < 260; ++i) s += "字";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 259; ++i) s += "字";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    item.SetValue(c.text);
    EXPECT_EQ(item.value, c.expected);
  }
  // Loading from a profile must apply the same limit as SetValue.
  PrivateProfile profile;
  profile.Parse("[S]\nK=" + std::string(400, 'b') + "\n");
  item.Load(profile);
  EXPECT_EQ(item.value, std::string(259, 'b'));
}

// Only an absent key keeps the defaults; an empty text gives zeros. Missing or unreadable fields
// become 0 and extra ones are dropped. The item alone wraps numbers to 16 bits: 70000 - 65536 is
// 4464, and -32769 becomes 32767. Loaded through Settings, 70000 gives 32767 instead, as the range
// rows show.
TEST(ProfileIntList, ParsesLikeTheOriginalReader) {
  const int16_t defaults[4] = {-1, -1, -1, -1};
  const struct {
    const char* name;
    std::optional<std::string> text;
    std::array<int16_t, 4> expected;
  } cases[] = {
      {"Absent", std::nullopt, {-1, -1, -1, -1}}, {"Short", "10,20", {10, 20, 0, 0}},
      {"Long", "1,2,3,4,5", {1, 2, 3, 4}},        {"Empty", "", {0, 0, 0, 0}},
      {"Garbage", "a,5,,7", {0, 5, 0, 7}},        {"Blanks", " -3, +4,x9", {-3, 4, 0, 0}},
      {"TrailingComma", "1,2,", {1, 2, 0, 0}},    {"Wide", "70000,-32769", {4464, 32767, 0, 0}},
  };
  for (const auto& c : cases) {
    ProfileIntList item("Window", "FramePosition", 4, defaults);
    PrivateProfile profile;
    if (c.text) profile.Write("Window", "FramePosition", *c.text);
    item.Load(profile);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(item.values[i], c.expected[i]) << c.name << " " << i;
  }
}

// The count of 3 decides what is written, so the fourth value 99 does not appear. The row holds
// both ends of the 16-bit range, and a list of one value has no comma.
TEST(ProfileIntList, WritesSingleCommasWithoutSpaces) {
  const int16_t defaults[3] = {0, 0, 0};
  ProfileIntList item("S", "K", 3, defaults);
  item.values = {-32768, 0, 32767, 99};  // beyond the count is ignored
  PrivateProfile profile;
  item.Save(profile);
  EXPECT_EQ(profile.Text(), "[S]\nK=-32768,0,32767\n");
  const int16_t one[1] = {7};
  EXPECT_EQ(ProfileIntList("S", "K", 1, one).FormatList({7}), "7");
}

// The default 5 is used only when the key is absent. An empty value or "yes" reads as 0, and
// digits count up to the first other character, so "12px" gives 12.
TEST(ProfileInt, ReadsPlainDecimalsAndTakesOthersAsTheProfileDoes) {
  const struct {
    std::optional<std::string> text;
    int16_t expected;
  } cases[] = {{std::nullopt, 5}, {"0", 0}, {"-1", -1}, {"12px", 12}, {"yes", 0}, {"", 0}};
  for (const auto& c : cases) {
    ProfileInt item("S", "K", 5);
    PrivateProfile profile;
    if (c.text) profile.Write("S", "K", *c.text);
    item.Load(profile);
    EXPECT_EQ(item.value, c.expected) << c.text.value_or("(absent)");
  }
}

}  // namespace
