// The UTF-8 scan (vector blocks and scalar), the Unicode decoders and the
// UTF-8 writer against their plain reference versions on many random
// inputs: well-formed text, the same with bytes broken, and byte soups.

#include <gtest/gtest.h>

#include <string>

#include "codec/decode_unicode.h"
#include "codec/encode_utf8.h"
#include "codec/encode_utf8_spans.h"
#include "codec/encoding_kind.h"
#include "codec/utf8_scan.h"
#include "tests/codec/random_text.h"
#include "tests/codec/recording_sink.h"
#include "tests/codec/reference/unicode_reference.h"

namespace {
using namespace random_text;

char32_t RandomCodePoint(Rng& rng) {
  const int p = Pick(rng, 0, 99);
  if (p < 30) return char32_t(Pick(rng, 0x20, 0x7E));
  if (p < 35) return "\r\n\t"[Pick(rng, 0, 2)];
  if (p < 70) return char32_t(Pick(rng, 0x3040, 0x30FF));  // kana
  if (p < 85) return char32_t(Pick(rng, 0x4E00, 0x9FFF));  // kanji
  if (p < 90) return char32_t(Pick(rng, 0xFF01, 0xFFEF));  // full- and half-width forms
  if (p < 95) return char32_t(Pick(rng, 0x80, 0x7FF));
  if (p < 98) return char32_t(Pick(rng, 0xE000, 0xFFFD));
  return char32_t(Pick(rng, 0x10000, 0x10FFFF));
}

ByteVector RandomUtf8(Rng& rng, int chars) {
  ByteVector out;
  for (int i = 0; i < chars; ++i) AppendUtf8(out, RandomCodePoint(rng));
  return out;
}

// Half the inputs keep their form; the others get a few bytes changed.
ByteVector RandomInput(Rng& rng) {
  ByteVector t = RandomUtf8(rng, Pick(rng, 0, 120));
  const int breaks = Pick(rng, 0, 1) ? 0 : Pick(rng, 1, 3);
  for (int i = 0; i < breaks && !t.empty(); ++i) {
    static const uint8_t special[] = {0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xE0, 0xED,
                                      0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x00, 0x0D};
    const uint8_t b = Pick(rng, 0, 1) ? special[Pick(rng, 0, 13)] : uint8_t(Pick(rng, 0, 255));
    t[size_t(Pick(rng, 0, int(t.size()) - 1))] = b;
  }
  if (Pick(rng, 0, 3) == 0 && !t.empty()) t.resize(size_t(Pick(rng, 0, int(t.size()))));
  return t;
}

TEST(UnicodeEquivalence, ScanMatchesTheReference) {
  Rng rng(1301);
  for (int round = 0; round < 20000; ++round) {
    const ByteVector t = RandomInput(rng);
    const auto n = uint32_t(t.size());
    const Utf8Scan expected = ReferenceScanUtf8(t.data(), n);
    for (const Utf8Scan& got : {ScanUtf8(t.data(), n), ScanUtf8Scalar(t.data(), n)}) {
      ASSERT_EQ(got.wellFormed, expected.wellFormed) << Hex(t);
      ASSERT_EQ(got.sequences, expected.sequences) << Hex(t);
    }
    const UnicodeRecognition r = RecognizeUnicode(t.data(), n);
    const UnicodeRecognition e = ReferenceRecognizeUnicode(t.data(), n);
    ASSERT_EQ(r.kind, e.kind) << Hex(t);
    ASSERT_EQ(r.sure, e.sure) << Hex(t);
  }
}

TEST(UnicodeEquivalence, DecodersMatchTheReference) {
  Rng rng(1302);
  for (int round = 0; round < 6000; ++round) {
    const ByteVector t =
        Pick(rng, 0, 3) == 0 ? SpecialBytes(rng, size_t(Pick(rng, 0, 200))) : RandomInput(rng);
    const auto n = uint32_t(t.size());
    for (int kind : {kUtf8, kUtf16Le, kUtf16Be}) {
      for (bool keep : {false, true}) {
        ByteVector got(2 * t.size() + 1, 0xEE), want(2 * t.size() + 1, 0xEE);
        int16_t le1 = 7, le2 = 7;
        uint32_t k1 = 0, k2 = 0, r1 = 0, r2 = 0;
        const uint32_t a = DecodeUnicodeText(kind, keep, got.data(), t.data(), n, &le1, &k1, &r1);
        const uint32_t b =
            ReferenceDecodeUnicode(kind, keep, want.data(), t.data(), n, &le2, &k2, &r2);
        ASSERT_EQ(a, b) << kind << " " << Hex(t);
        ASSERT_EQ(got, want) << kind << " " << Hex(t);
        ASSERT_EQ(le1, le2);
        ASSERT_EQ(k1, k2);
        ASSERT_EQ(r1, r2);
        if (!keep) {
          ASSERT_LE(a, n);
        }
      }
    }
  }
}

// The writer's bulk path comes in a baseline and an AVX2 build; each is
// checked where the processor has it.
class Utf8WriterEquivalence : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam() && !HaveAvx2Utf8Spans()) GTEST_SKIP() << "no AVX2 here";
    UseBaselineUtf8SpansForTesting(GetParam());
  }
  void TearDown() override { UseBaselineUtf8SpansForTesting(false); }

  static void Check(const ByteVector& t, uint32_t from, uint32_t to, int lineEnd, bool widen,
                    bool mark) {
    RecordingSink sink;
    ASSERT_TRUE(WriteUtf8Text(lineEnd, sink, t.data(), from, to, widen, mark));
    const ByteVector all = sink.All();
    ASSERT_EQ(std::string(all.begin(), all.end()),
              ReferenceWriteUtf8(lineEnd, t.data(), from, to, widen, mark))
        << Hex(ByteVector(t.begin() + from, t.begin() + to));
    for (size_t i = 0; i + 1 < sink.blocks.size(); ++i) ASSERT_EQ(sink.blocks[i].size(), 512u);
  }
};

TEST_P(Utf8WriterEquivalence, MatchesTheReference) {
  Rng rng(1303);
  for (int round = 0; round < 3000; ++round) {
    const ByteVector t = Pick(rng, 0, 1) ? SpecialBytes(rng, size_t(Pick(rng, 0, 3000)))
                                         : Prose(rng, kShiftJis, size_t(Pick(rng, 0, 3000)));
    const auto n = uint32_t(t.size());
    Check(t, 0, n, Pick(rng, -1, 3), Pick(rng, 0, 1), Pick(rng, 0, 3) == 0);
  }
}

// ASCII runs long enough to fill whole spans, broken by line ends, pairs
// (some cut by a span's end), half-width katakana with sound marks and lone
// leads; written from every offset, so that spans start everywhere.
ByteVector SpanEdgeText(Rng& rng, size_t bytes) {
  ByteVector t;
  while (t.size() < bytes) {
    const int p = Pick(rng, 0, 99);
    if (p < 30) {
      for (int n = Pick(rng, 1, 140); n > 0; --n) t.push_back(uint8_t(Pick(rng, 0x20, 0x7E)));
    } else if (p < 40) {
      t.push_back(0x0A);
    } else if (p < 70) {
      for (int n = Pick(rng, 1, 40); n > 0; --n) {
        t.push_back(uint8_t(Pick(rng, 0, 1) ? Pick(rng, 0x81, 0x9F) : Pick(rng, 0xE0, 0xFC)));
        t.push_back(uint8_t(Pick(rng, 0x40, 0xFC)));
      }
    } else if (p < 85) {
      for (int n = Pick(rng, 1, 6); n > 0; --n) t.push_back(uint8_t(Pick(rng, 0xA1, 0xDF)));
    } else if (p < 95) {
      t.push_back(uint8_t(Pick(rng, 0x81, 0x9F)));  // a lead, its trail maybe invalid
    } else {
      t.push_back(uint8_t(Pick(rng, 0x00, 0xFF)));
    }
  }
  return t;
}

TEST_P(Utf8WriterEquivalence, MatchesTheReferenceAtEverySpanEdge) {
  Rng rng(1304);
  for (int round = 0; round < 200; ++round) {
    const ByteVector t = SpanEdgeText(rng, size_t(Pick(rng, 60, 1500)));
    const auto n = uint32_t(t.size());
    const int lineEnd = Pick(rng, 0, 2);
    const bool widen = Pick(rng, 0, 1);
    // Any offsets do: the writer and the reference read from the same start.
    for (uint32_t from = 0; from < 70 && from < n; ++from) {
      const uint32_t to = Pick(rng, 0, 1) ? n : uint32_t(Pick(rng, int(from), int(n)));
      Check(t, from, to, lineEnd, widen, false);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Utf8WriterEquivalence, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Baseline" : "Avx2";
                         });
}  // namespace
