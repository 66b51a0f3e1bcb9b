/*
 * Checks how LayoutText breaks text into display lines, through the table of start offsets it
 * fills: one entry per line and a last one holding the text length, or no entry at all for empty
 * text. Fixed rows pin the wrapping rules, and random texts are compared with
 * reference::LayoutText over the range of wrap and tab widths. One test also cuts memory short at
 * successive allocations to see that a failed call leaves the caller's table as it was.
 */
#include "document/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/core/global_memory.h"
#include "tests/document/laid_out.h"
#include "tests/document/random_text.h"

namespace {
using Starts = std::vector<uint32_t>;

Starts Layout(const std::vector<uint8_t>& text, int wrap, int tab) {
  OffsetTable table;
  // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so cannot
  // stand in a function that returns one.
  EXPECT_TRUE(LayoutText(text.data(), uint32_t(text.size()), wrap, tab, table));
  EXPECT_EQ(table.count, 0u);  // shrunk to fit: the length is the capacity
  return {table.data, table.data + table.capacity};
}
}  // namespace

TEST(LayoutText, Rules) {
  struct Row {
    const char* name;
    std::string text;
    int wrap;
    int tab;
    Starts starts;
  };
  // A line may run up to and including the wrap column. A TAB that would pass it stays on its line
  // and ends it: in "abcdefghi\tz" the TAB at column 9 aims for 16, beyond 10, so z starts a line
  // at offset 10. A double-byte character moves whole instead: the fifth pair after "a" would end
  // at column 11, so a line starts at offset 9.
  const Row rows[] = {
      {"empty text has no lines", "", 10, 8, {}},
      {"one line without LF", "abc", 10, 8, {0, 3}},
      {"LF ends its line, no empty line after", "abc\n", 10, 8, {0, 4}},
      {"two LFs are two lines", "\n\n", 10, 8, {0, 1, 2}},
      {"LF after a full line stays on it", "abcdefghij\n", 10, 8, {0, 11}},
      {"eleventh letter wraps", "abcdefghijk", 10, 8, {0, 10, 11}},
      {"double-byte at column 9 moves whole", "abcdefghi\x82\xA0z", 10, 8, {0, 9, 12}},
      {"double-byte ending at the wrap column fits", "abcdefgh\x82\xA0\n", 10, 8, {0, 11}},
      {"TAB to the next stop", "abc\tde", 10, 8, {0, 6}},
      {"TAB past the wrap column ends the line", "abcdefghi\tz", 10, 8, {0, 10, 11}},
      {"TAB at the wrap column ends the line", "abcdefghij\tz", 10, 8, {0, 11, 12}},
      {"TAB reaching the wrap column exactly fits", "abcdefgh\tz", 10, 2, {0, 9, 10}},
      {"TAB of width 1", "\t\t\t\t\t\t\t\t\t\t\tz", 10, 1, {0, 11, 12}},
      {"TAB wider than the line at its start", "\tab", 4, 8, {0, 1, 3}},
      {"wrap 2 holds one double-byte character", "\x82\xA0\x82\xA0", 2, 8, {0, 2, 4}},
      {"lead byte swallows an LF", "ab\x82\nc", 10, 8, {0, 5}},
      {"lead byte swallows a TAB", "abcdefgh\x82\tz", 10, 8, {0, 10, 11}},
      {"controls, NUL and kana are one cell",
       std::string("\0\x01\x1B\x7F\xB1\xDF", 6),
       3,
       8,
       {0, 3, 6}},
      {"trail bytes in the lead range",
       "a\x82\xE0\x82\xE0\x82\xE0\x82\xE0\x82\xE0",
       10,
       8,
       {0, 9, 11}},
      {"lone lead byte at the end is one cell", "abc\x82", 3, 8, {0, 3, 4}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Layout(Bytes(r.text), r.wrap, r.tab), r.starts);
  }
}

TEST(LayoutText, MegabyteWithoutLineEnds) {
  const std::vector<uint8_t> text(1000000, 'x');
  const Starts s = Layout(text, 80, 8);
  // 1,000,000 / 80 gives 12,500 full lines, and the closing text length makes 12,501 entries.
  ASSERT_EQ(s.size(), 12501u);
  EXPECT_EQ(s[1], 80u);
  EXPECT_EQ(s.back(), 1000000u);
}

TEST(LayoutText, EveryAllocationFailureKeepsTheOldTable) {
  // 3001 entries against a first size of 3000 / 30 = 100 and steps of 32 + 1:
  // the first table and 88 growths can each fail.
  const std::vector<uint8_t> text(3000, '\n');
  OffsetTable table;
  ASSERT_TRUE(LayoutText(Bytes("abc\nde").data(), 6, 10, 8, table));
  const HGLOBAL oldHandle = table.handle;
  const uint32_t* oldData = table.data;
  const Starts oldStarts(table.data, table.data + table.capacity);
  long failures = 0;
  for (long budget = 0;; ++budget) {
    SetGlobalAllocationBudget(budget);
    const bool laidOut = LayoutText(text.data(), uint32_t(text.size()), 80, 8, table);
    // Lifted before the checks, as a failing ASSERT returns at once and would leave the limit in
    // force.
    ClearGlobalAllocationBudget();
    if (laidOut) break;
    ++failures;
    ASSERT_EQ(table.handle, oldHandle);
    ASSERT_EQ(table.data, oldData);
    ASSERT_EQ(Starts(table.data, table.data + table.capacity), oldStarts);
  }
  // 100 + 87 * 33 = 2971 entries are still too few and 88 growths reach 3004, so with the first
  // table 89 allocations can fail; the cut down to 3001 adds no failure.
  EXPECT_EQ(failures, 89);
  ASSERT_EQ(table.capacity, 3001u);
  for (uint32_t i = 0; i <= 3000; ++i) ASSERT_EQ(table.data[i], i);
}

TEST(LayoutText, MatchesThePlainLayout) {
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<int> size(0, 2500), tabs(1, 64), wraps(2, 255), kind(0, 3);
  // A failing ASSERT leaves only the lambda, so the loops below go on to the remaining widths.
  auto check = [&](int wrap, int tab) {
    std::vector<uint8_t> text;
    switch (kind(rng)) {
      case 0: text = test_text::Random(rng, size_t(size(rng)), test_text::Flavour::kDecoded); break;
      case 1: text = test_text::Random(rng, size_t(size(rng)), test_text::Flavour::kRaw); break;
      case 2: text = test_text::DoubleByteLines(rng, size_t(size(rng))); break;
      default:  // long lines
        text = test_text::Random(rng, size_t(size(rng)), test_text::Flavour::kRaw);
        std::replace(text.begin(), text.end(), uint8_t('\n'), uint8_t('x'));
    }
    SCOPED_TRACE(testing::Message()
                 << "wrap " << wrap << ", tab " << tab << ", " << text.size() << " bytes");
    ASSERT_EQ(Layout(text, wrap, tab), reference::LayoutText(text, wrap, tab));
  };
  for (int wrap = kMinWrapColumns; wrap <= kMaxWrapColumns; ++wrap) {
    for (int i = 0; i < 6; ++i) check(wrap, tabs(rng));
  }
  for (int tab = kMinTabWidth; tab <= kMaxTabWidth; ++tab) {
    for (int i = 0; i < 6; ++i) check(wraps(rng), tab);
  }
}
