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
#include "codec/decode_unicode.h"
#include "codec/detect_encoding.h"
#include "codec/detect_scan.h"
#include "document/layout.h"
#include "document/parallel_ranges.h"
#include "platform/core/global_memory.h"
#include "tests/document/doc_fixture.h"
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
      "\r\n", "\r", "\n", "\n\r", "\x1b$B", "\x1b(B", "\x1b(I", "\x1b(J", "\x1b$@", "\x1b", "\x1b$",
      "\x82\xa0", "\x88\x9f", "\x82", "\x8e\xb1", "\xa4\xa2", "\xb1", "\xff", "\x80", "abc", "$B",
      "\t", "0!", std::string(1, '\0'), "\xe0\x40", "\xfc\xfc",
      // UTF-8: kana, half-width katakana, without a code (é, an emoji), a
      // surrogate, an overlong form, a cut sequence.
      "\xe3\x81\x82", "\xef\xbd\xb1", "\xc3\xa9", "\xf0\x9f\x98\x80", "\xed\xa0\x80", "\xc0\xaf",
      "\xe3\x81"};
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

// What a decoding gives besides the text.
struct Decoded {
  Bytes text;
  int16_t lineEnd = 9;
  uint32_t kana = 99, replaced = 99;
};

Decoded OnePass(int kind, Bytes text) {
  Decoded d;
  const auto n = uint32_t(text.size());
  if (IsUnicodeKind(kind)) {
    text.resize(DecodeUnicodeText(kind, false, text.data(), text.data(), n, &d.lineEnd, &d.kana,
                                  &d.replaced));
  } else {
    text.resize(DecodeText(kind, false, text.data(), text.data(), n, &d.lineEnd, &d.kana));
    d.replaced = 0;
  }
  d.text = std::move(text);
  return d;
}

Decoded InRanges(int kind, Bytes text) {
  Decoded d;
  text.resize(DecodeTextParallel(kind, text.data(), uint32_t(text.size()), &d.lineEnd, &d.kana,
                                 nullptr, &d.replaced));
  d.text = std::move(text);
  return d;
}

void ExpectSame(const Decoded& got, const Decoded& want) {
  ASSERT_EQ(got.text, want.text);
  ASSERT_EQ(got.lineEnd, want.lineEnd);
  ASSERT_EQ(got.kana, want.kana);
  ASSERT_EQ(got.replaced, want.replaced);
}

// The kinds that decode in ranges, the Unicode ones with and without their
// mark.
struct KindAndMark {
  int kind;
  bool mark;
};
constexpr KindAndMark kKinds[] = {{kShiftJis, false}, {kJis, false}, {kEucJp, false},
                                  {kUtf8, false},     {kUtf8, true}, {kUtf16Le, false}};

// UTF-16 of line ends of each style, kana, half-width katakana, characters
// without a code, surrogates paired and lone, and now and then an odd byte.
Bytes RandomUtf16(std::mt19937& rng, size_t units, bool bigEndian) {
  static const std::vector<char16_t> kPieces[] = {
      {0x0D, 0x0A}, {0x0D},           {0x0A},   {0x0A, 0x0D}, {u'a'},   {0x3042}, {0xFF71},
      {0xE9},       {0xD83D, 0xDE00}, {0xD83D}, {0xDE00},     {0x0A00}, {0x0D0A}, {0}};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  Bytes out;
  while (out.size() < 2 * units) {
    for (char16_t u : kPieces[pick(rng)]) {
      out.push_back(uint8_t(bigEndian ? u >> 8 : u));
      out.push_back(uint8_t(bigEndian ? u : u >> 8));
    }
    if (percent(rng) == 0) out.push_back(0x0A);
  }
  return out;
}

Bytes WithMark(const KindAndMark& k, const Bytes& text) {
  if (!k.mark) return text;
  Bytes marked = k.kind == kUtf8      ? Bytes{0xEF, 0xBB, 0xBF}
                 : k.kind == kUtf16Le ? Bytes{0xFF, 0xFE}
                                      : Bytes{0xFE, 0xFF};
  marked.insert(marked.end(), text.begin(), text.end());
  return marked;
}

TEST(ParallelLoad, DecodingEqualsTheOnePass) {
  std::mt19937 rng(20261221);
  std::uniform_int_distribution<size_t> units(0, 300);
  std::vector<Bytes> samples = SampleTexts();
  const size_t bytewise = samples.size();
  for (int i = 0; i < 40; ++i) samples.push_back(RandomUtf16(rng, units(rng), i % 2));
  for (size_t t = 0; t < samples.size(); ++t) {
    for (const KindAndMark& k : kKinds) {
      const bool utf16 = k.kind == kUtf16Le || k.kind == kUtf16Be;
      if (t >= bytewise && (!utf16 || (k.kind == kUtf16Be) != (t % 2 == 1))) continue;
      const Bytes text = WithMark(k, samples[t]);
      const Decoded expected = OnePass(k.kind, text);
      for (uint32_t range : kRangeBytes) {
        ScopedParallelism forced(3, range);
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << (k.mark ? " with its mark, " : ", ")
                                        << text.size() << " bytes, ranges of " << range);
        ExpectSame(InRanges(k.kind, text), expected);
      }
    }
  }
}

// Chunks of hundreds of bytes and more go to their place through the copy
// that bypasses the cache, with the text's odd alignments.
TEST(ParallelLoad, DecodingInBigChunksEqualsTheOnePass) {
  std::mt19937 rng(20241221);
  const Bytes raw = RandomRaw(rng, 60000);
  const Bytes utf16Le = RandomUtf16(rng, 60000, false), utf16Be = RandomUtf16(rng, 60000, true);
  for (const KindAndMark& k : kKinds) {
    const Bytes& source = k.kind == kUtf16Le ? utf16Le : k.kind == kUtf16Be ? utf16Be : raw;
    for (size_t offset : {0, 1, 7}) {
      const Bytes text = WithMark(k, Bytes(source.begin() + long(offset), source.end()));
      const Decoded expected = OnePass(k.kind, text);
      for (uint32_t range : {300u, 1000u, 4099u}) {
        ScopedParallelism forced(4, range);
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << (k.mark ? " with its mark" : "")
                                        << ", offset " << offset << ", ranges of " << range);
        ExpectSame(InRanges(k.kind, text), expected);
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

// The layout that goes along with the decoding: every chunk laid out in its
// buffer and copied to its place, the rest after a chunk that did not fit
// (a long line, more lines than the table's first size) in one pass.
std::vector<uint32_t> DecodeAndLayOut(int kind, Bytes& text, int wrap, int tab, int16_t& lineEnd,
                                      uint32_t& kana) {
  CPieceLayout layout(wrap, tab);
  text.resize(
      DecodeTextParallel(kind, text.data(), uint32_t(text.size()), &lineEnd, &kana, &layout));
  OffsetTable table;
  EXPECT_TRUE(layout.Finish(text.data(), uint32_t(text.size()), table));
  return {table.data, table.data + table.capacity};
}

TEST(ParallelLoad, DecodingWithTheLayoutEqualsTheOnePass) {
  std::mt19937 rng(20241222);
  std::uniform_int_distribution<int> wraps(2, 255), tabs(1, 64), small(2, 6);
  std::vector<Bytes> texts = SampleTexts();
  texts.push_back(Bytes(3000, '\n'));  // more lines than the table's first size
  texts.push_back(RandomRaw(rng, 20000));
  for (size_t t = 0; t < texts.size(); ++t) {
    const int wrap = t % 2 ? small(rng) : wraps(rng), tab = t % 3 ? small(rng) : tabs(rng);
    for (int kind : {kShiftJis, kJis, kEucJp}) {
      Bytes expected = texts[t];
      int16_t lineEnd = 9;
      uint32_t kana = 99;
      expected.resize(DecodeText(kind, false, expected.data(), expected.data(),
                                 uint32_t(expected.size()), &lineEnd, &kana));
      for (uint32_t range : {1u, 3u, 7u, 61u, 700u}) {
        ScopedParallelism forced(4, range);
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << ", wrap " << wrap << ", tab " << tab << ", "
                     << texts[t].size() << " bytes, ranges of " << range);
        Bytes decoded = texts[t];
        int16_t rangeLineEnd = 9;
        uint32_t rangeKana = 99;
        const std::vector<uint32_t> lines =
            DecodeAndLayOut(kind, decoded, wrap, tab, rangeLineEnd, rangeKana);
        ASSERT_EQ(decoded, expected);
        ASSERT_EQ(rangeLineEnd, lineEnd);
        ASSERT_EQ(rangeKana, kana);
        ASSERT_EQ(lines, reference::LayoutText(expected, wrap, tab));
      }
    }
  }
}

// Out of memory at any allocation: the old table stays, or the layout is whole.
TEST(ParallelLoad, TheLayoutWithTheDecodingKeepsTheOldTableWithoutMemory) {
  std::mt19937 rng(20241223);
  const Bytes raw = RandomRaw(rng, 3000);
  Bytes expected = raw;
  expected.resize(DecodeText(kShiftJis, false, expected.data(), expected.data(),
                             uint32_t(expected.size()), nullptr, nullptr));
  ScopedParallelism forced(4, 50);
  for (long budget = 0;; ++budget) {
    OffsetTable table;
    ASSERT_TRUE(LayoutText(FromString("abc\nde").data(), 6, 10, 8, table));
    const std::vector<uint32_t> old(table.data, table.data + table.capacity);
    Bytes text = raw;
    CPieceLayout layout(20, 4);
    SetGlobalAllocationBudget(budget);
    text.resize(DecodeTextParallel(kShiftJis, text.data(), uint32_t(text.size()), nullptr, nullptr,
                                   &layout));
    const bool laidOut = layout.Finish(text.data(), uint32_t(text.size()), table);
    ClearGlobalAllocationBudget();
    ASSERT_EQ(text, expected);
    const std::vector<uint32_t> now(table.data, table.data + table.capacity);
    if (laidOut) {
      EXPECT_EQ(now, reference::LayoutText(expected, 20, 4));
      break;
    }
    EXPECT_EQ(now, old) << "budget " << budget;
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

// An early stop leaves counts that no longer matter: the decision and the
// checks must agree, and the counts where no scan stopped.
void ExpectSameScan(const DetectionScan& got, const DetectionScan& expected, uint32_t length) {
  for (bool prefer : {false, true}) {
    EXPECT_EQ(DecideDetection(got, length, prefer), DecideDetection(expected, length, prefer));
  }
  EXPECT_EQ(got.eucValid, expected.eucValid);
  EXPECT_EQ(got.sjisValid, expected.sjisValid);
  if (!expected.stoppedEarly && !got.stoppedEarly) {
    EXPECT_EQ(got.escapeSequences, expected.escapeSequences);
    EXPECT_EQ(got.highBytes, expected.highBytes);
    EXPECT_EQ(got.kana, expected.kana);
    EXPECT_EQ(got.pairs, expected.pairs);
  }
}

// The detector's scan goes along with the read, piece by piece; lines across
// piece edges, a file that ends early and a last line without an end all
// give the one pass's figures.
TEST(ParallelLoad, ReadingScansAsTheOnePassWould) {
  TempDir dir;
  const std::vector<Bytes> texts = SampleTexts();
  for (size_t t = 0; t < texts.size(); t += 3) {
    const Bytes& text = texts[t];
    std::ofstream(dir.File("f"), std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size()));
    DetectionScan expected;
    ScanForDetection(text.data(), uint32_t(text.size()), expected);
    for (unsigned threads : {1u, 4u}) {
      for (uint32_t range : kRangeBytes) {
        ScopedParallelism forced(threads, range);
        SCOPED_TRACE(testing::Message()
                     << text.size() << " bytes, " << threads << " threads, pieces of " << range);
        CFile file;
        ASSERT_TRUE(file.Open(dir.File("f"), CFile::modeRead));
        Bytes buffer(text.size() + 2 * range + 1, '?');  // more than there is
        DetectionScan scan;
        scan.highBytes = 12345;  // replaced, not added to
        const uint32_t got = ReadFileParallel(file, buffer.data(), uint32_t(buffer.size()), &scan);
        ASSERT_EQ(got, text.size());
        ASSERT_TRUE(std::equal(text.begin(), text.end(), buffer.begin()));
        ExpectSameScan(scan, expected, got);
      }
    }
  }
}

// The load as the user gets it: the encoding decided from the scan made
// during the read, the decoded text, its line ends and kana, its lines.
class ParallelDocLoad : public DocTest {};

TEST_F(ParallelDocLoad, ALoadInRangesEqualsTheOnePass) {
  std::mt19937 rng(20241220);
  std::vector<std::string> files = {
      "\x82\xa0\x82\xa2\r\n\x82\xa4\r\nabc\r\n\xb1\xb2\r\n",
      "\xb0\xfe\xa4\xa2\n\xa4\xa4\n\x8e\xb1\n",
      "\x1b$B0!\n0\"\x1b(B\nab\n\x1b(I1\n2\n",
      "x\xa4\xa2\xa4\xa4",  // doubtful: asked
      // UTF-8 with its mark and without, with characters that have no code.
      "\xef\xbb\xbf\xe3\x81\x82\xe3\x81\x84\r\n\xf0\x9f\x98\x80\r\n\xc3\xa9\xef\xbd\xb1\r\n",
      "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88\n\xc3\xa9\n\xe3\x81\x8a\n",
  };
  for (int i = 0; i < 8; ++i) {
    const Bytes raw = RandomRaw(rng, 300);
    files.emplace_back(raw.begin(), raw.end());
  }
  host.settings.InquireWhenStrayed.value = 1;
  host.encodingAnswer = -1;
  for (const std::string& bytes : files) {
    for (int16_t mode : {kEncodingModeDetect, int16_t(kEucJp), int16_t(kUtf8)}) {
      SetParallelismForTesting(1, 0);
      ASSERT_TRUE(Open(bytes, mode));
      const std::string text = Text();
      const int16_t encoding = doc.m_encoding, lineEnd = doc.m_lineEnd;
      const uint32_t kana = doc.m_halfwidthKanaCount, replaced = doc.m_replacedCount;
      const std::vector<uint32_t> lines(doc.m_lineStarts.data,
                                        doc.m_lineStarts.data + doc.m_lineStarts.capacity);
      const std::vector<int> questions = host.encodingQuestions;
      for (uint32_t range : {1u, 5u, 61u}) {
        ScopedParallelism forced(4, range);
        SCOPED_TRACE(testing::Message()
                     << bytes.size() << " bytes, mode " << mode << ", ranges of " << range);
        host.encodingQuestions.clear();
        ASSERT_TRUE(Open(bytes, mode));
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(doc.m_encoding, encoding);
        EXPECT_EQ(doc.m_lineEnd, lineEnd);
        EXPECT_EQ(doc.m_halfwidthKanaCount, kana);
        EXPECT_EQ(doc.m_replacedCount, replaced);
        EXPECT_EQ(std::vector<uint32_t>(doc.m_lineStarts.data,
                                        doc.m_lineStarts.data + doc.m_lineStarts.capacity),
                  lines);
        EXPECT_EQ(host.encodingQuestions, questions);
      }
      host.encodingQuestions.clear();
    }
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
