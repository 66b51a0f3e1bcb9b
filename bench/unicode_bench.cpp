// Throughput of the Unicode side of the codec on Japanese prose (CR LF
// lines): UTF-8 validation (the vector scan and the scalar one), UTF-8 and
// UTF-16 decoding into the internal text in place, and writing the internal
// text as UTF-8 (with AVX2 and with the baseline kernel, and as a save runs
// it on two and on all threads), each beside a plain memcpy of its input.
// Bytes/s count the input.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/japanese_text.h"
#include "codec/decode_unicode.h"
#include "codec/encode_utf8.h"
#include "codec/encode_utf8_spans.h"
#include "codec/encoding_kind.h"
#include "codec/utf8_scan.h"
#include "document/parallel_ranges.h"
#include "document/parallel_save.h"

namespace {
constexpr int kCrLf = 0;

const std::vector<uint8_t>& Internal() {
  static const std::vector<uint8_t> text = MakeJapaneseProse(kBenchTextBytes);
  return text;
}

const std::vector<uint8_t>& Utf8File() {
  static const std::vector<uint8_t> file = EncodeForFile(Internal(), kUtf8, kCrLf);
  return file;
}

// UTF-16 LE with its mark, made from the UTF-8 file.
const std::vector<uint8_t>& Utf16File() {
  static const std::vector<uint8_t> file = [] {
    const std::vector<uint8_t>& u8 = Utf8File();
    std::vector<uint8_t> out = {0xFF, 0xFE};
    for (size_t i = 0; i < u8.size();) {
      const uint8_t b = u8[i];
      char32_t u = b;
      size_t n = 1;
      if (b >= 0xE0) {
        u = (b & 0x0Fu) << 12 | (u8[i + 1] & 0x3Fu) << 6 | (u8[i + 2] & 0x3Fu), n = 3;
      } else if (b >= 0xC0) {
        u = (b & 0x1Fu) << 6 | (u8[i + 1] & 0x3Fu), n = 2;
      }
      out.push_back(static_cast<uint8_t>(u));
      out.push_back(static_cast<uint8_t>(u >> 8));
      i += n;
    }
    return out;
  }();
  return file;
}

void Processed(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void Memcpy(benchmark::State& state, const std::vector<uint8_t>& input) {
  std::vector<uint8_t> work(input.size());
  for (auto _ : state) {
    std::memcpy(work.data(), input.data(), input.size());
    benchmark::ClobberMemory();
  }
  Processed(state, input.size());
}

void BM_MemcpyUtf8(benchmark::State& state) { Memcpy(state, Utf8File()); }
void BM_MemcpyInternal(benchmark::State& state) { Memcpy(state, Internal()); }

void BM_ScanUtf8(benchmark::State& state) {
  const std::vector<uint8_t>& file = Utf8File();
  for (auto _ : state) {
    const Utf8Scan scan = ScanUtf8(file.data(), static_cast<uint32_t>(file.size()));
    benchmark::DoNotOptimize(scan);
  }
  Processed(state, file.size());
}

void BM_ScanUtf8Scalar(benchmark::State& state) {
  const std::vector<uint8_t>& file = Utf8File();
  for (auto _ : state) {
    const Utf8Scan scan = ScanUtf8Scalar(file.data(), static_cast<uint32_t>(file.size()));
    benchmark::DoNotOptimize(scan);
  }
  Processed(state, file.size());
}

// The decoder overwrites its input, so every round starts from a fresh copy
// made outside the timed region.
void DecodeInPlace(benchmark::State& state, int kind, const std::vector<uint8_t>& file) {
  std::vector<uint8_t> work(file.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(work.data(), file.data(), file.size());
    state.ResumeTiming();
    int16_t lineEnd = 0;
    uint32_t kana = 0, replaced = 0;
    benchmark::DoNotOptimize(DecodeUnicodeText(kind, false, work.data(), work.data(),
                                               static_cast<uint32_t>(work.size()), &lineEnd, &kana,
                                               &replaced));
    benchmark::ClobberMemory();
  }
  Processed(state, file.size());
}

void BM_DecodeUtf8InPlace(benchmark::State& state) { DecodeInPlace(state, kUtf8, Utf8File()); }
void BM_DecodeUtf16InPlace(benchmark::State& state) { DecodeInPlace(state, kUtf16Le, Utf16File()); }

class DiscardingSink final : public OutputSink {
 public:
  void Write(const void* data, uint32_t count) override {
    benchmark::DoNotOptimize(data);
    total_ += count;
  }
  uint64_t total_ = 0;
};

void WriteUtf8(benchmark::State& state, bool baseline) {
  const std::vector<uint8_t>& text = Internal();
  UseBaselineUtf8SpansForTesting(baseline);
  for (auto _ : state) {
    DiscardingSink sink;
    benchmark::DoNotOptimize(WriteUtf8Text(kCrLf, sink, text.data(), 0,
                                           static_cast<uint32_t>(text.size()), false, false));
    benchmark::DoNotOptimize(sink.total_);
  }
  UseBaselineUtf8SpansForTesting(false);
  Processed(state, text.size());
}

void BM_WriteUtf8(benchmark::State& state) { WriteUtf8(state, false); }
// The span kernel's baseline build (SSE2), as on a processor without AVX2.
void BM_WriteUtf8Baseline(benchmark::State& state) { WriteUtf8(state, true); }
// The writer as a save runs it: chunks on the given number of threads (0: as
// many as the processor has), handed over in order.
void BM_WriteUtf8Threads(benchmark::State& state) {
  const std::vector<uint8_t>& text = Internal();
  SetParallelismForTesting(static_cast<unsigned>(state.range(0)), 0);
  for (auto _ : state) {
    DiscardingSink sink;
    benchmark::DoNotOptimize(WriteTextParallel(kUtf8, kCrLf, sink, text.data(), 0,
                                               static_cast<uint32_t>(text.size()), false, false));
    benchmark::DoNotOptimize(sink.total_);
  }
  SetParallelismForTesting(0, 0);
  Processed(state, text.size());
}
}  // namespace

BENCHMARK(BM_MemcpyUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanUtf8Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeUtf8InPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeUtf16InPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyInternal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUtf8Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUtf8Threads)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
