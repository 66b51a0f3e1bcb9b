// Encoder throughput on 64 MB of Japanese prose into a sink that discards
// its blocks, with memcpy of the same text as the yardstick. Bytes/s count
// the input.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/japanese_text.h"
#include "codec/encode_text.h"
#include "codec/encoding_kind.h"

namespace {
// Made on the first call, which the benchmarks make before their loop, so generation stays out of
// the timing.
const std::vector<uint8_t>& Prose() {
  static const std::vector<uint8_t> text = MakeJapaneseProse(kBenchTextBytes);
  return text;
}

// Stores no bytes, so the figures leave out the cost of keeping the output. Passing the pointer to
// DoNotOptimize counts as a use of each block. The total has 64 bits, so it does not wrap at 4 GiB
// as a sum in the type of `count` would.
class DiscardingSink final : public OutputSink {
 public:
  void Write(const void* data, uint32_t count) override {
    benchmark::DoNotOptimize(data);
    total_ += count;
  }
  uint64_t total_ = 0;
};

void BM_WriteEncodedText(benchmark::State& state, int kind, int lineEnd, bool widen) {
  const std::vector<uint8_t>& text = Prose();
  for (auto _ : state) {
    // A new sink each round starts the total at zero.
    DiscardingSink sink;
    const bool ok = WriteEncodedText(kind, lineEnd, sink, text.data(), 0,
                                     static_cast<uint32_t>(text.size()), widen);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(sink.total_);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WidenKanaBuffer(benchmark::State& state) {
  const std::vector<uint8_t>& text = Prose();
  // Widening turns a one-byte half-width katakana into a two-byte character, so a text of nothing
  // but such kana would need twice its size.
  std::vector<uint8_t> dest(text.size() * 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        WidenKanaBuffer(dest.data(), text.data(), static_cast<uint32_t>(text.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint8_t>& text = Prose();
  std::vector<uint8_t> dest(text.size());
  for (auto _ : state) {
    std::memcpy(dest.data(), text.data(), text.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
}  // namespace

BENCHMARK_CAPTURE(BM_WriteEncodedText, ShiftJis_CrLf, kShiftJis, kLineEndCrLf, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteEncodedText, Jis_CrLf, kJis, kLineEndCrLf, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteEncodedText, EucJp_CrLf, kEucJp, kLineEndCrLf, false)
    ->Unit(benchmark::kMillisecond);
// Differs from Jis_CrLf in the widen flag alone, so the gap between the two is what widening costs
// inside the encoder.
BENCHMARK_CAPTURE(BM_WriteEncodedText, Jis_CrLf_Widened, kJis, kLineEndCrLf, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidenKanaBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
