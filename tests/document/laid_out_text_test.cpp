/*
 * Checks the mapping between byte offsets in a laid-out text and cells on the display, in both
 * directions, together with the drawn line and its map. Small samples with written-out answers
 * cover tabs, double-byte characters, the empty text and the wrap column. Random texts then
 * compare the answers with a plain reference, from fixed seeds so that a failing round can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/document/laid_out.h"
#include "tests/document/random_text.h"

namespace {
// The map carries no length of its own. It has one byte per cell, so the length of the line's text
// is used.
std::vector<uint8_t> Map(const LaidOutText& t, int32_t line) {
  const uint8_t* m = t.GetDisplayLineMap(line);
  return {m, m + std::string(t.GetDisplayLineText(line)).size()};
}

// Line 0 is a b TAB c LF (offsets 0-4), line 1 is x y (5-6).
const LaidOut& Sample() {
  // Static, so that the bytes and the table stay alive for the views the tests take from it.
  static const LaidOut sample("ab\tc\nxy", 10, 8);
  return sample;
}
}  // namespace

TEST(LaidOutText, DisplayLineTextAndMap) {
  const LaidOutText t = Sample().View();
  EXPECT_STREQ(t.GetDisplayLineText(0), "ab      c ");
  // The TAB fills columns 2 to 7, and its cells are numbered 0 to 5 in the map. The LF is drawn as
  // one space, in column 9.
  EXPECT_EQ(Map(t, 0), (std::vector<uint8_t>{0, 0, 0, 1, 2, 3, 4, 5, 0, 0}));
  EXPECT_EQ(t.GetDisplayLineMap(0)[10], 0);
  EXPECT_STREQ(t.GetDisplayLineText(1), "xy");
  EXPECT_STREQ(t.GetDisplayLineText(2), "");
  EXPECT_EQ(t.GetDisplayLineMap(2)[0], 0);
}

TEST(LaidOutText, Conversions) {
  const LaidOutText t = Sample().View();
  struct Row {
    DisplayPos display;
    TextPos text;
  };
  const Row toText[] = {{{4, 0}, 2}, {{8, 0}, 3},  {{9, 0}, 4}, {{11, 0}, 5},
                        {{0, 2}, 7}, {{-3, 1}, 5}, {{1, 1}, 6}};
  for (const Row& r : toText) {
    EXPECT_EQ(t.DisplayPosToTextPos(r.display), r.text)
        << r.display.column << "," << r.display.line;
  }
  const Row toDisplay[] = {{{8, 0}, 3}, {{0, 1}, 5}, {{0, 2}, 7}, {{2, 0}, 2}, {{9, 0}, 4}};
  for (const Row& r : toDisplay) EXPECT_EQ(t.TextPosToDisplayPos(r.text), r.display) << r.text;
  EXPECT_EQ(t.LineOfTextPos(4), 0);
  EXPECT_EQ(t.LineOfTextPos(5), 1);
  EXPECT_EQ(t.LineOfTextPos(7), 2);
  // One column more than the wrap width of 10, by 2 lines.
  EXPECT_EQ(t.GetExtent(), (DisplayPos{11, 2}));
}

TEST(LaidOutText, DoubleByteCharacter) {
  // The pair occupies offsets 10 and 11 and columns 10 and 11. Both columns lead back to offset
  // 10, so a position never lands between its bytes.
  const LaidOut laid("0123456789\x82\xA0z", 20, 8);
  const LaidOutText t = laid.View();
  EXPECT_TRUE(t.IsSecondByte(11));
  EXPECT_FALSE(t.IsSecondByte(10));
  EXPECT_FALSE(t.IsSecondByte(13));
  EXPECT_EQ(t.TextPosToDisplayPos(11).column, t.TextPosToDisplayPos(10).column + 1);
  EXPECT_EQ(t.DisplayPosToTextPos({10, 0}), 10u);
  EXPECT_EQ(t.DisplayPosToTextPos({11, 0}), 10u);
  EXPECT_EQ(t.DisplayPosToTextPos({12, 0}), 12u);
}

TEST(LaidOutText, EmptyText) {
  const LaidOut laid("", 10, 8);
  const LaidOutText t = laid.View();
  EXPECT_EQ(t.GetLineCount(), 0);
  EXPECT_EQ(t.GetExtent(), (DisplayPos{11, 0}));
  EXPECT_EQ(t.LineOfTextPos(0), 0);
  EXPECT_EQ(t.DisplayPosToTextPos({5, 0}), 0u);
  EXPECT_EQ(t.TextPosToDisplayPos(0), (DisplayPos{0, 0}));
  EXPECT_FALSE(t.IsSecondByte(0));
  EXPECT_STREQ(t.GetDisplayLineText(0), "");
}

TEST(LaidOutText, TabAtTheWrapColumnTakesNoCell) {
  const LaidOut laid("abcdefghij\tz", 10, 8);  // lines: ten letters and the TAB; z
  const LaidOutText t = laid.View();
  EXPECT_STREQ(t.GetDisplayLineText(0), "abcdefghij");
  EXPECT_EQ(Map(t, 0).size(), 10u);
  // The TAB is at offset 10 but has no cell, so no column may lead to it. Column 10 gives 11, the
  // start of the next line.
  for (int column = 0; column <= 12; ++column) EXPECT_NE(t.DisplayPosToTextPos({column, 0}), 10u);
  EXPECT_EQ(t.DisplayPosToTextPos({10, 0}), 11u);
}

TEST(LaidOutText, PairWithoutATrailByteDrawsAsTwoSpaces) {
  // Only text that bypassed the decoder has one; a NUL must not end the string.
  const LaidOut laid(std::string("a\x82\0b", 4), 10, 8);
  const LaidOutText t = laid.View();
  EXPECT_STREQ(t.GetDisplayLineText(0), "a  b");
  EXPECT_EQ(Map(t, 0), (std::vector<uint8_t>{0, 0, 1, 0}));
}

TEST(LaidOutText, WidestLineFitsTheBuffer) {
  std::vector<uint8_t> text(kMaxWrapColumns, 'w');
  text.push_back('\n');
  const LaidOut laid(text, kMaxWrapColumns, 8);
  const LaidOutText t = laid.View();
  ASSERT_EQ(t.GetLineCount(), 1);
  // The extra cell is the space drawn for the LF.
  EXPECT_EQ(std::string(t.GetDisplayLineText(0)).size(), size_t(kMaxWrapColumns) + 1);
}

TEST(LaidOutText, RoundTripsAtEveryCharacterStart) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const LaidOut laid(test_text::Random(rng, 1500, test_text::Flavour::kDecoded), 2 + round * 6,
                       1 + round % 9);
    const LaidOutText t = laid.View();
    for (TextPos pos = 0; pos <= laid.text.size(); ++pos) {
      // A second byte maps back to the start of its pair, so it can't make the round trip.
      if (t.IsSecondByte(pos)) continue;
      const DisplayPos d = t.TextPosToDisplayPos(pos);
      if (pos < laid.text.size() && laid.text[pos] == '\t' && d.column == laid.wrap)
        continue;  // no cell
      ASSERT_EQ(t.DisplayPosToTextPos(d), pos) << "round " << round;
    }
  }
}

TEST(LaidOutText, MatchesThePlainConversions) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> wraps(2, 255), tabs(1, 64), size(0, 1200);
  for (int round = 0; round < 120; ++round) {
    const auto flavour = round % 2 ? test_text::Flavour::kRaw : test_text::Flavour::kDecoded;
    const auto bytes = round % 5 == 4 ? test_text::DoubleByteLines(rng, size_t(size(rng)))
                                      : test_text::Random(rng, size_t(size(rng)), flavour);
    // The first ten rounds use wrap widths 2 to 11, so that very narrow lines are tested whatever
    // the random widths turn out to be.
    const LaidOut laid(bytes, round < 10 ? 2 + round : wraps(rng), tabs(rng));
    const LaidOutText t = laid.View();
    const reference::Laid r = laid.Reference();
    SCOPED_TRACE(testing::Message() << "round " << round);
    for (TextPos pos = 0; pos <= laid.text.size(); ++pos) {
      ASSERT_EQ(t.LineOfTextPos(pos), reference::LineOfTextPos(r, pos)) << pos;
      ASSERT_EQ(t.IsSecondByte(pos), reference::IsSecondByte(r, pos)) << pos;
      ASSERT_EQ(t.TextPosToDisplayPos(pos), reference::TextPosToDisplayPos(r, pos)) << pos;
    }
    // Goes one line past the last, and the columns below run past both edges, to compare the
    // out-of-range answers too.
    for (int32_t line = 0; line <= t.GetLineCount(); ++line) {
      ASSERT_EQ(t.GetDisplayLineText(line), reference::DisplayLineText(r, line)) << line;
      ASSERT_EQ(Map(t, line), reference::DisplayLineMap(r, line)) << line;
      for (int column = -2; column <= laid.wrap + 3; ++column) {
        ASSERT_EQ(t.DisplayPosToTextPos({column, line}),
                  reference::DisplayPosToTextPos(r, {column, line}))
            << line << "," << column;
      }
    }
  }
}

TEST(LaidOutText, SecondBytesInLongLeadRangeRuns) {
  // Pairs whose trail bytes are in the lead range make runs longer than a line.
  std::vector<uint8_t> text;
  for (int i = 0; i < 400; ++i) {
    text.push_back(0x81);
    text.push_back(0x81);
  }
  for (int wrap : {2, 3, 7, 80, 255}) {
    const LaidOut laid(text, wrap, 8);
    const LaidOutText t = laid.View();
    const reference::Laid r = laid.Reference();
    for (TextPos pos = 0; pos <= text.size(); ++pos) {
      // Any byte here could be a lead byte, so its value doesn't tell which half it is. Pairs
      // start at even offsets, which makes the odd ones second bytes at any wrap width, odd widths
      // such as 3 and 7 included.
      ASSERT_EQ(t.IsSecondByte(pos), pos % 2 == 1) << wrap << " " << pos;
      ASSERT_EQ(t.IsSecondByte(pos), reference::IsSecondByte(r, pos));
    }
  }
}
