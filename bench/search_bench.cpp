// Throughput of FindText over 256 MB of Japanese prose for patterns that do
// not occur (the whole text is searched), in both case modes and directions,
// beside a plain memcpy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/japanese_text.h"
#include "document/laid_out_text.h"
#include "document/layout.h"
#include "document/text_search.h"

namespace {
constexpr size_t kTextBytes = size_t{256} << 20;
constexpr int kWrapColumns = 80, kTabWidth = 8;

struct Laid {
  std::vector<uint8_t> text = MakeJapaneseProse(kTextBytes);
  OffsetTable table;
  Laid() {
    if (!LayoutText(text.data(), uint32_t(text.size()), kWrapColumns, kTabWidth, table))
      std::abort();
  }
  LaidOutText View() const {
    return LaidOutText(text.data(), uint32_t(text.size()), table.data, table.capacity, kWrapColumns,
                       kTabWidth);
  }
};

const Laid& Text() {
  static const Laid laid;
  return laid;
}

// "のみかの検索" (starts with the commonest lead byte of the prose) and an
// ASCII word; neither occurs in the generated text.
const std::string kPatterns[] = {"\x82\xCC\x82\xDD\x82\xA9\x82\xCC\x8C\x9F\x8D\xF5", "Nomika"};

void BM_FindAbsent(benchmark::State& state) {
  const Laid& laid = Text();
  const LaidOutText view = laid.View();
  const std::string& what = kPatterns[state.range(0)];
  const bool matchCase = state.range(1) != 0, down = state.range(2) != 0;
  for (auto _ : state) {
    TextPos pos = down ? 0 : view.Length();
    if (FindText(view, pos, what, down, matchCase, false)) {
      state.SkipWithError("the pattern occurs in the text");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(laid.text.size()));
  state.SetLabel(std::string(state.range(0) == 0 ? "japanese" : "ascii") +
                 (matchCase ? " exact" : " folded") + (down ? " down" : " up"));
}

void BM_Memcpy(benchmark::State& state) {
  const Laid& laid = Text();
  std::vector<uint8_t> work(laid.text.size());
  for (auto _ : state) {
    std::memcpy(work.data(), laid.text.data(), laid.text.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(laid.text.size()));
}
}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAbsent)->ArgsProduct({{0, 1}, {1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);
