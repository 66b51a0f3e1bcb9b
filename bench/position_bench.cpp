// Cost of one position conversion on texts of 1, 16 and 256 MB: a binary
// search over the line table and one display line, so the time per call
// should barely grow with the text.
//
// Two access patterns: "spread" cycles through 256 offsets spread evenly over
// the text (the work itself, with the touched lines and table paths cached);
// "random" asks about a fresh pseudo-random offset each call, which adds the
// memory latency of a cold line and table entry at the larger sizes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "bench/japanese_text.h"
#include "document/laid_out_text.h"
#include "document/layout.h"

namespace {
constexpr int kWrapColumns = 80, kTabWidth = 8;
constexpr uint32_t kSpreadPoints = 256;

// The text in the document's own container, as a loaded file has it.
struct Laid {
  HugeBuffer text;
  OffsetTable table;
  explicit Laid(size_t megabytes) {
    const std::vector<uint8_t> prose = MakeJapaneseProse(megabytes << 20);
    std::memcpy(text.Resize(uint32_t(prose.size())), prose.data(), prose.size());
    if (!LayoutText(text.data, text.capacity, kWrapColumns, kTabWidth, table)) std::abort();
  }
  LaidOutText View() const { return LaidOutText(text, table, kWrapColumns, kTabWidth); }
};

const Laid& Text(size_t megabytes) {
  static std::map<size_t, Laid> texts;
  return texts.try_emplace(megabytes, megabytes).first->second;
}

// Values in [0, n): evenly spread and cycled, or from a full-period sequence.
class Points {
 public:
  Points(bool random, uint32_t n) : random_(random), n_(n) {}
  uint32_t Next() {
    if (random_) {
      state_ = state_ * 1664525u + 1013904223u;
      return uint32_t((uint64_t{state_} * n_) >> 32);
    }
    index_ = (index_ + 1) % kSpreadPoints;
    return uint32_t(uint64_t{index_} * n_ / kSpreadPoints);
  }

 private:
  bool random_;
  uint32_t n_;
  uint32_t state_ = 12345;
  uint32_t index_ = 0;
};

void Label(benchmark::State& state) { state.SetLabel(state.range(1) ? "random" : "spread"); }

void BM_LineOfTextPos(benchmark::State& state) {
  const LaidOutText view = Text(size_t(state.range(0))).View();
  Points points(state.range(1) != 0, view.Length());
  for (auto _ : state) benchmark::DoNotOptimize(view.LineOfTextPos(points.Next()));
  Label(state);
}

void BM_TextPosToDisplayPos(benchmark::State& state) {
  const LaidOutText view = Text(size_t(state.range(0))).View();
  Points points(state.range(1) != 0, view.Length());
  for (auto _ : state) benchmark::DoNotOptimize(view.TextPosToDisplayPos(points.Next()));
  Label(state);
}

void BM_DisplayPosToTextPos(benchmark::State& state) {
  const LaidOutText view = Text(size_t(state.range(0))).View();
  Points lines(state.range(1) != 0, uint32_t(view.GetLineCount()));
  uint32_t column = 0;
  for (auto _ : state) {
    column = (column + 37) % (kWrapColumns + 2);
    benchmark::DoNotOptimize(view.DisplayPosToTextPos({int32_t(column), int32_t(lines.Next())}));
  }
  Label(state);
}

void BM_IsSecondByte(benchmark::State& state) {
  const LaidOutText view = Text(size_t(state.range(0))).View();
  Points points(state.range(1) != 0, view.Length());
  for (auto _ : state) benchmark::DoNotOptimize(view.IsSecondByte(points.Next()));
  Label(state);
}
}  // namespace

BENCHMARK(BM_LineOfTextPos)->ArgsProduct({{1, 16, 256}, {0, 1}});
BENCHMARK(BM_TextPosToDisplayPos)->ArgsProduct({{1, 16, 256}, {0, 1}});
BENCHMARK(BM_DisplayPosToTextPos)->ArgsProduct({{1, 16, 256}, {0, 1}});
BENCHMARK(BM_IsSecondByte)->ArgsProduct({{1, 16, 256}, {0, 1}});
