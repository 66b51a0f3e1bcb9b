// The UTF-8 decoder's AVX-512 block path against its scalar path: the same
// output and every count (each line-end kind, half-width katakana, replaced
// characters) on text that puts every kind of character and every irregular
// sequence at every place around a block edge, in place and into a buffer
// of its own, with CR LF kept and not.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "codec/decode_state.h"
#include "codec/decode_unicode.h"
#include "codec/encoding_kind.h"
#include "codec/simd/utf8_decode_avx512.h"
#include "tests/codec/random_text.h"

namespace {
using namespace random_text;

// One piece of text of a kind either path treats on its own.
ByteVector Piece(Rng& rng) {
  ByteVector out;
  auto add = [&](std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(uint8_t(b));
  };
  const int cont = Pick(rng, 0x80, 0xBF), low = Pick(rng, 0x80, 0x9F), high = Pick(rng, 0xA0, 0xBF);
  switch (Pick(rng, 0, 19)) {
    case 0: AppendUtf8(out, char32_t(Pick(rng, 0x20, 0x7E))); break;
    case 1: add({0x0D, 0x0A}); break;
    case 2: add({0x0D}); break;
    case 3: add({0x0A}); break;
    case 4: add({"\x00\x09\x1B\x7F\x1F"[Pick(rng, 0, 4)]}); break;
    case 5: AppendUtf8(out, char32_t(Pick(rng, 0x80, 0x7FF))); break;     // some single-byte codes
    case 6: AppendUtf8(out, char32_t(Pick(rng, 0x3000, 0x30FF))); break;  // some without a code
    case 7: AppendUtf8(out, char32_t(Pick(rng, 0xFF00, 0xFFFF))); break;  // half-width katakana
    case 8: AppendUtf8(out, char32_t(Pick(rng, 0x4E00, 0x9FFF))); break;
    case 9: AppendUtf8(out, char32_t(Pick(rng, 0x800, 0xFFFF) & ~(Pick(rng, 0, 1) << 11))); break;
    case 10: AppendUtf8(out, char32_t(Pick(rng, 0xF8F0, 0xF8F3))); break;  // single bytes
    case 11: AppendUtf8(out, char32_t(Pick(rng, 0x10000, 0x10FFFF))); break;
    case 12: add({Pick(rng, 0xC0, 0xC1), cont}); break;              // overlong
    case 13: add({0xE0, low, cont}); break;                          // overlong
    case 14: add({0xED, high, cont}); break;                         // surrogate
    case 15: add({Pick(rng, 0xF0, 0xFF), cont, cont, cont}); break;  // bad and good four
    case 16: add({cont}); break;                                     // stray
    case 17: add({Pick(rng, 0xC2, 0xEF)}); break;                    // cut
    case 18: add({Pick(rng, 0xE1, 0xEF), cont}); break;              // cut
    default: add({0x0D, 0x0D, 0x0A, 0x0A}); break;
  }
  return out;
}

ByteVector Kanji(int n) {
  ByteVector out;
  for (int i = 0; i < n; ++i) AppendUtf8(out, char32_t(0x4E00 + 37 * i));
  return out;
}

struct Result {
  ByteVector text;
  LineEndCounts lineEnds;
  uint32_t kana = 0, replaced = 0;
};

Result Decode(const ByteVector& source, bool keepCrLf, bool inPlace, bool scalar) {
  UseScalarUtf8DecodeForTesting(scalar);
  ByteVector work(2 * source.size() + 1);
  ByteVector copy = source;
  const uint8_t* in = copy.data();
  if (inPlace) {
    std::copy(source.begin(), source.end(), work.begin());
    in = work.data();
  }
  DecodeState s{keepCrLf, work.data(), in, in + source.size()};
  DecodeUnicodeRange(kUtf8, s);
  UseScalarUtf8DecodeForTesting(false);
  Result r;
  r.replaced = s.replacedCount;
  EXPECT_EQ(s.in, in + source.size());
  r.text.assign(work.data(), s.out);
  r.lineEnds = s.lineEnds;
  r.kana = s.halfwidthKanaCount;
  return r;
}

struct BlockCase {
  const char* name;
  bool keepCrLf, inPlace;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class Utf8DecodeBlocks : public testing::TestWithParam<BlockCase> {
 protected:
  void SetUp() override {
    if (!HaveAvx512Utf8Decode()) GTEST_SKIP() << "no AVX-512 block path on this processor";
  }

  void ExpectSame(const ByteVector& t) {
    const BlockCase& c = GetParam();
    const Result want = Decode(t, c.keepCrLf, c.inPlace, true);
    const Result got = Decode(t, c.keepCrLf, c.inPlace, false);
    ASSERT_EQ(Hex(got.text), Hex(want.text)) << Hex(t);
    ASSERT_EQ(got.lineEnds.crLfCount, want.lineEnds.crLfCount) << Hex(t);
    ASSERT_EQ(got.lineEnds.crCount, want.lineEnds.crCount) << Hex(t);
    ASSERT_EQ(got.lineEnds.lfCount, want.lineEnds.lfCount) << Hex(t);
    ASSERT_EQ(got.kana, want.kana) << Hex(t);
    ASSERT_EQ(got.replaced, want.replaced) << Hex(t);
  }
};

// Each piece at every offset around the first two block edges, after ASCII
// (the block path's steps of one byte) and after kanji (of three).
TEST_P(Utf8DecodeBlocks, EachPieceAtEveryPlaceAroundABlockEdge) {
  Rng rng(4242);
  for (int round = 0; round < 300; ++round) {
    const ByteVector piece = Piece(rng);
    for (int offset = 0; offset < 140; ++offset) {
      ByteVector t(size_t(offset), 'a');
      if (round % 2) {
        t = Kanji(offset / 3);
        t.insert(t.end(), size_t(offset % 3), 'b');
      }
      t.insert(t.end(), piece.begin(), piece.end());
      const ByteVector tail = Kanji(30);
      t.insert(t.end(), tail.begin(), tail.begin() + Pick(rng, 0, int(tail.size())));
      ExpectSame(t);
    }
  }
}

// Runs of random pieces, some of them cut short at the end.
TEST_P(Utf8DecodeBlocks, RandomPieces) {
  Rng rng(977);
  for (int round = 0; round < 3000; ++round) {
    ByteVector t;
    const int pieces = Pick(rng, 0, 200);
    for (int i = 0; i < pieces; ++i) {
      const ByteVector p = Pick(rng, 0, 2) ? Kanji(Pick(rng, 1, 8)) : Piece(rng);
      t.insert(t.end(), p.begin(), p.end());
    }
    if (Pick(rng, 0, 2) == 0 && !t.empty()) t.resize(size_t(Pick(rng, 0, int(t.size()))));
    ExpectSame(t);
  }
}

// Byte soups of the bytes UTF-8 treats specially, and random bytes.
TEST_P(Utf8DecodeBlocks, ByteSoups) {
  Rng rng(31);
  for (int round = 0; round < 2000; ++round) {
    const auto n = size_t(Pick(rng, 0, 300));
    ExpectSame(round % 2 ? SpecialBytes(rng, n) : RandomBytes(rng, n));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Utf8DecodeBlocks,
                         testing::Values(BlockCase{"lf_in_place", false, true},
                                         BlockCase{"lf_into_a_buffer", false, false},
                                         BlockCase{"crlf_kept_in_place", true, true},
                                         BlockCase{"crlf_kept_into_a_buffer", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
