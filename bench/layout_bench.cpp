// Throughput of the line layout on Japanese prose at 80 columns, beside a
// plain memcpy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

#include "bench/japanese_text.h"
#include "document/layout.h"

namespace {
constexpr int kWrapColumns = 80, kTabWidth = 8;

// Keeps one text per size, made while its entry is still empty. References into a std::map stay
// valid when other sizes are added, so earlier callers keep theirs.
const std::vector<uint8_t>& Prose(size_t megabytes) {
  static std::map<size_t, std::vector<uint8_t>> texts;
  auto& text = texts[megabytes];
  if (text.empty()) text = MakeJapaneseProse(megabytes << 20);
  return text;
}

void BM_LayoutText(benchmark::State& state) {
  const std::vector<uint8_t>& text = Prose(size_t(state.range(0)));
  OffsetTable table;
  for (auto _ : state) {
    if (!LayoutText(text.data(), uint32_t(text.size()), kWrapColumns, kTabWidth, table)) {
      state.SkipWithError("out of memory");
      // SkipWithError does not leave the loop body by itself.
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  // The table holds one offset more than there are lines: a text of one line has two, its start
  // and its end.
  state.counters["lines"] = double(table.capacity - 1);
}

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint8_t>& text = Prose(size_t(state.range(0)));
  std::vector<uint8_t> work(text.size());
  for (auto _ : state) {
    std::memcpy(work.data(), text.data(), text.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
}  // namespace

// The arguments are in MB. The larger, 256 << 20 or 268435456 bytes, still fits the 32-bit length
// given to LayoutText.
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutText)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
