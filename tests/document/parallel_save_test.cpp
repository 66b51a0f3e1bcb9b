// The parallel writer against the one-pass writers, with chunks forced small
// so that chunk edges land next to pairs, katakana with sound marks, line
// ends and the ends of the range; and a sink that fails part way.

#include "document/parallel_save.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "codec/decode_text.h"
#include "codec/encode_text.h"
#include "codec/encode_utf8.h"
#include "codec/encoding_kind.h"
#include "document/parallel_ranges.h"
#include "tests/document/scoped_parallelism.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Keeps the bytes; throws at the chosen call.
class Sink final : public OutputSink {
 public:
  explicit Sink(int failAt = -1) : failAt_(failAt) {}
  void Write(const void* data, uint32_t count) override {
    if (calls_++ == failAt_) throw std::runtime_error("disk full");
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + count);
  }
  Bytes bytes;

 private:
  int failAt_;
  int calls_ = 0;
};

// An internal text (raw bytes decoded as Shift_JIS) rich in what chunk edges
// must not split: pairs, katakana with sound marks, lone leads, line ends.
Bytes RandomInternal(std::mt19937& rng, size_t bytes) {
  static const std::string kPieces[] = {"\n",       "\n\n",     " ",        "a",        "0!",
                                        "\t",       "\x82\xa0", "\x88\x9f", "\x81\x40", "\xb3\xde",
                                        "\xca\xdf", "\xb1",     "\x82",     "\xfc\xfc", "\xf0\x40",
                                        "\x80",     "\xde",     "\x1b"};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
  Bytes out;
  while (out.size() < bytes) {
    if (percent(rng) < 5) {
      out.push_back(uint8_t(byte(rng)));
    } else {
      const std::string& piece = kPieces[pick(rng)];
      out.insert(out.end(), piece.begin(), piece.end());
    }
  }
  out.resize(
      DecodeText(kShiftJis, false, out.data(), out.data(), uint32_t(out.size()), nullptr, nullptr));
  return out;
}

Bytes OnePass(int kind, int lineEnd, const Bytes& text, uint32_t from, uint32_t to, bool widen,
              bool mark) {
  Sink sink;
  const bool ok = kind == kUtf8
                      ? WriteUtf8Text(lineEnd, sink, text.data(), from, to, widen, mark)
                      : WriteEncodedText(kind, lineEnd, sink, text.data(), from, to, widen);
  EXPECT_TRUE(ok);
  return sink.bytes;
}

struct Case {
  const char* name;
  int kind;
  int lineEnd;
  bool widen;
  bool mark;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ParallelSave : public testing::TestWithParam<Case> {};

TEST_P(ParallelSave, EqualsTheOnePass) {
  const Case& c = GetParam();
  std::mt19937 rng(20251220);
  std::uniform_int_distribution<int> size(0, 700);
  for (int round = 0; round < 24; ++round) {
    const Bytes text = RandomInternal(rng, size_t(size(rng)));
    const auto n = uint32_t(text.size());
    std::uniform_int_distribution<uint32_t> at(0, n);
    uint32_t from = round % 3 == 0 ? 0 : at(rng), to = round % 3 == 0 ? n : at(rng);
    if (from > to) std::swap(from, to);
    const Bytes expected = OnePass(c.kind, c.lineEnd, text, from, to, c.widen, c.mark);
    for (uint32_t chunk : {1u, 2u, 3u, 16u, 300u}) {
      for (unsigned threads : {1u, 3u}) {
        ScopedParallelism forced(threads, chunk);
        Sink sink;
        ASSERT_TRUE(
            WriteTextParallel(c.kind, c.lineEnd, sink, text.data(), from, to, c.widen, c.mark));
        ASSERT_EQ(sink.bytes, expected) << n << " bytes [" << from << ", " << to << "), chunks of "
                                        << chunk << ", " << threads << " threads";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParallelSave,
    testing::Values(Case{"ShiftJisCrLf", kShiftJis, kLineEndCrLf, false, false},
                    Case{"ShiftJisLfWidened", kShiftJis, kLineEndLf, true, false},
                    Case{"EucJpCrLf", kEucJp, kLineEndCrLf, false, false},
                    Case{"EucJpCrWidened", kEucJp, kLineEndCr, true, false},
                    Case{"JisCrLf", kJis, kLineEndCrLf, false, false},
                    Case{"Utf8CrLf", kUtf8, kLineEndCrLf, false, false},
                    Case{"Utf8LfWidenedWithMark", kUtf8, kLineEndLf, true, true},
                    Case{"Utf8CrWithMark", kUtf8, kLineEndCr, false, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A failing sink ends the write with false, whichever piece fails, and what it
// took before is the start of the one-pass output.
TEST(ParallelSaveFailure, StopsAtTheFailingWrite) {
  std::mt19937 rng(7);
  const Bytes text = RandomInternal(rng, 5000);
  const auto n = uint32_t(text.size());
  const Bytes expected = OnePass(kUtf8, kLineEndCrLf, text, 0, n, false, true);
  ScopedParallelism forced(4, 100);
  for (int failAt = 0; failAt < 40; ++failAt) {
    Sink sink(failAt);
    EXPECT_FALSE(WriteTextParallel(kUtf8, kLineEndCrLf, sink, text.data(), 0, n, false, true));
    ASSERT_LE(sink.bytes.size(), expected.size());
    EXPECT_TRUE(std::equal(sink.bytes.begin(), sink.bytes.end(), expected.begin())) << failAt;
  }
}
}  // namespace
