// The load's passes in ranges on several threads against their one-pass
// functions, with ranges forced small so that range edges land on pairs,
// CR LF, escape sequences, TABs and the wrap column.

#include "document/parallel_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "codec/decode_text.h"
#include "codec/detect_encoding.h"
#include "document/layout.h"
#include "document/parallel_ranges.h"
#include "platform/core/global_memory.h"
#include "tests/document/random_text.h"
#include "tests/document/reference/reference_layout.h"
#include "tests/document/scoped_parallelism.h"
#include "tests/platform/core/temp_dir.h"

namespace {
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kRangeBytes[] = {1, 2, 3, 4, 5, 7, 16, 61};

Bytes FromString(const std::string& s) { return {s.begin(), s.end()}; }

// Raw file bytes of every encoding's kinds: line ends of each style, escape
// sequences (whole and cut), pairs, stray lead bytes, katakana, EUC pairs.
Bytes RandomRaw(std::mt19937& rng, size_t pieces) {
  static const std::string kPieces[] = {
      "\r\n",     "\r",      "\n",       "\n\r",     "\x1b$B", "\x1b(B",
      "\x1b(I",   "\x1b(J",  "\x1b$@",   "\x1b",     "\x1b$",  "\x82\xa0",
      "\x88\x9f", "\x82",    "\x8e\xb1", "\xa4\xa2", "\xb1",   "\xff",
      "\x80",     "abc",     "$B",       "\t",       "0!",     std::string(1, '\0'),
      "\xe0\x40", "\xfc\xfc"};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
  Bytes out;
  for (size_t i = 0; i < pieces; ++i) {
    if (percent(rng) < 5) {
      out.push_back(uint8_t(byte(rng)));
      continue;
    }
    const std::string& piece = kPieces[pick(rng)];
    out.insert(out.end(), piece.begin(), piece.end());
  }
  return out;
}

std::vector<Bytes> SampleTexts() {
  std::vector<Bytes> texts = {
      {},
      FromString("a"),
      FromString("\r\n\r\n"),
      FromString("\r\r\n\n\r"),
      FromString("\x1b$B0!\n0\"\x1b(B\nab\n\x1b(I1\n2\n"),
      FromString("\x82\xa0\n\x82\n\xa0\r\n\x8e\xb1\r\xa4\xa2\n"),
      FromString("\x1b(B\xff\n\x82\xa0\n"),
      FromString("abc\n\x1b"),
      FromString("\n\x1b$"),
  };
  std::mt19937 rng(20240915);
  std::uniform_int_distribution<size_t> pieces(1, 400);
  for (int i = 0; i < 60; ++i) texts.push_back(RandomRaw(rng, pieces(rng)));
  return texts;
}

TEST(ParallelLoad, DetectionEqualsTheOnePass) {
  for (const Bytes& text : SampleTexts()) {
    for (bool prefer : {false, true}) {
      const DetectionResult expected = DetectEncoding(text.data(), uint32_t(text.size()), prefer);
      for (uint32_t range : kRangeBytes) {
        ScopedParallelism forced(4, range);
        ASSERT_EQ(DetectEncodingParallel(text.data(), uint32_t(text.size()), prefer), expected)
            << text.size() << " bytes, ranges of " << range;
      }
    }
  }
}

TEST(ParallelLoad, DecodingEqualsTheOnePass) {
  for (const Bytes& text : SampleTexts()) {
    for (int kind : {kShiftJis, kJis, kEucJp}) {
      Bytes expected = text;
      int16_t lineEnd = 9;
      uint32_t kana = 99;
      expected.resize(DecodeText(kind, false, expected.data(), expected.data(),
                                 uint32_t(expected.size()), &lineEnd, &kana));
      for (uint32_t range : kRangeBytes) {
        ScopedParallelism forced(3, range);
        Bytes decoded = text;
        int16_t rangeLineEnd = 9;
        uint32_t rangeKana = 99;
        decoded.resize(DecodeTextParallel(kind, decoded.data(), uint32_t(decoded.size()),
                                          &rangeLineEnd, &rangeKana));
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << ", " << text.size() << " bytes, ranges of " << range);
        ASSERT_EQ(decoded, expected);
        ASSERT_EQ(rangeLineEnd, lineEnd);
        ASSERT_EQ(rangeKana, kana);
      }
    }
  }
}

TEST(ParallelLoad, DecodingWithoutOutputsStillDecodes) {
  ScopedParallelism forced(2, 3);
  Bytes text = FromString("ab\r\ncd\r\nef");
  EXPECT_EQ(DecodeTextParallel(kShiftJis, text.data(), uint32_t(text.size()), nullptr, nullptr),
            8u);
  EXPECT_EQ(std::string(text.begin(), text.begin() + 8), "ab\ncd\nef");
}

std::vector<uint32_t> Layout(const Bytes& text, int wrap, int tab) {
  OffsetTable table;
  EXPECT_TRUE(LayoutText(text.data(), uint32_t(text.size()), wrap, tab, table));
  return {table.data, table.data + table.capacity};
}

TEST(ParallelLoad, LayoutEqualsTheOnePass) {
  std::mt19937 rng(20240916);
  std::uniform_int_distribution<int> size(0, 1500), wraps(2, 255), tabs(1, 64), kind(0, 2);
  std::uniform_int_distribution<size_t> rangePick(0, std::size(kRangeBytes) - 1);
  for (int i = 0; i < 400; ++i) {
    Bytes text;
    switch (kind(rng)) {
      case 0: text = test_text::Random(rng, size_t(size(rng)), test_text::Flavour::kDecoded); break;
      case 1: text = test_text::Random(rng, size_t(size(rng)), test_text::Flavour::kRaw); break;
      default: text = Bytes(size_t(size(rng)) / 8, '\n');  // more lines than the estimate
    }
    const int wrap = i < 40 ? 2 + i % 4 : wraps(rng), tab = tabs(rng);
    const uint32_t range = kRangeBytes[rangePick(rng)] * (i % 3 == 0 ? 10 : 1);
    ScopedParallelism forced(4, range);
    SCOPED_TRACE(testing::Message() << "wrap " << wrap << ", tab " << tab << ", " << text.size()
                                    << " bytes, ranges of " << range);
    ASSERT_EQ(Layout(text, wrap, tab), reference::LayoutText(text, wrap, tab));
  }
}

// Allocation failures fall at the same points as in one pass, and each keeps
// the old table: the table grows in the steps one pass's Appends would take.
long LayoutFailuresUntilItFits(const Bytes& text) {
  OffsetTable table;
  EXPECT_TRUE(LayoutText(FromString("abc\nde").data(), 6, 10, 8, table));
  const std::vector<uint32_t> old(table.data, table.data + table.capacity);
  long failures = 0;
  for (long budget = 0;; ++budget) {
    SetGlobalAllocationBudget(budget);
    const bool laidOut = LayoutText(text.data(), uint32_t(text.size()), 80, 8, table);
    ClearGlobalAllocationBudget();
    if (laidOut) break;
    ++failures;
    EXPECT_EQ(std::vector<uint32_t>(table.data, table.data + table.capacity), old);
  }
  EXPECT_EQ(std::vector<uint32_t>(table.data, table.data + table.capacity),
            reference::LayoutText(text, 80, 8));
  return failures;
}

TEST(ParallelLoad, LayoutFailsAtTheSameAllocationsAsOnePass) {
  const Bytes lines(3000, '\n');
  Bytes mixed(5000, '\n');
  std::fill(mixed.begin(), mixed.begin() + 2000, uint8_t('x'));
  for (const Bytes* text : {&lines, static_cast<const Bytes*>(&mixed)}) {
    const long onePass = LayoutFailuresUntilItFits(*text);
    for (uint32_t range : {7u, 100u, 999u}) {
      ScopedParallelism forced(4, range);
      EXPECT_EQ(LayoutFailuresUntilItFits(*text), onePass) << "ranges of " << range;
    }
  }
}

TEST(ParallelLoad, ReadingGivesTheFileAsOneReadWould) {
  TempDir dir;
  std::string contents;
  for (int i = 0; i < 5000; ++i) contents += char('a' + i % 26);
  std::ofstream(dir.File("f"), std::ios::binary) << contents;
  for (uint32_t range : kRangeBytes) {
    ScopedParallelism forced(4, range * 97);
    CFile file;
    ASSERT_TRUE(file.Open(dir.File("f"), CFile::modeRead));
    std::string buffer(contents.size() + 300, '?');
    // Asked for more than there is: the bytes up to the end, as ReadHuge gives.
    const uint32_t got =
        ReadFileParallel(file, reinterpret_cast<uint8_t*>(buffer.data()), uint32_t(buffer.size()));
    ASSERT_EQ(got, contents.size());
    ASSERT_EQ(buffer.substr(0, got), contents);
  }
}

TEST(ParallelLoad, OneThreadIsOneRange) {
  ScopedParallelism forced(1, 0);
  EXPECT_EQ(SplitIntoRanges(1u << 30, [](uint32_t from) { return from; }).size(), 1u);
}

TEST(ParallelLoad, RangesStartAfterLineEnds) {
  ScopedParallelism forced(2, 4);
  const Bytes text = FromString("ab\r\ncdefgh\rij\r\n");
  const std::vector<uint32_t> starts = SplitIntoRanges(uint32_t(text.size()), [&](uint32_t from) {
    for (uint32_t p = from; p < text.size(); ++p) {
      if (text[p - 1] == '\n' || (text[p - 1] == '\r' && text[p] != '\n')) return p;
    }
    return uint32_t(text.size());
  });
  EXPECT_EQ(starts, (std::vector<uint32_t>{0, 4, 11}));
}
}  // namespace
