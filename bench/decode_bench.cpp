// Throughput of the encoding detector and of in-place decoding on Japanese
// prose (CR LF lines), each beside a plain memcpy of the same bytes. The
// public functions use the best kernels of this processor; the Sse2 cases
// run the baseline x86-64 kernels, the Avx2 cases the AVX2 ones, for comparison.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/japanese_text.h"
#include "codec/codec_with_kernels.h"
#include "codec/decode_text.h"
#include "codec/detect_encoding.h"
#include "codec/simd/block_kernels.h"

namespace {
// Line-end argument for EncodeForFile, where 0 means CR LF.
constexpr int kCrLf = 0;

// Both statics are built on the first call and live until the process ends. `internal` has to come
// first because the files are encoded from it, and the files must stand in the order of the kinds:
// 0 Shift_JIS, 1 JIS, 2 EUC-JP. Any other kind would index past the array. The benchmarks take the
// reference before their timing loop, so building the texts is not measured.
const std::vector<uint8_t>& FileBytes(int kind) {
  static const std::vector<uint8_t> internal = MakeJapaneseProse(kBenchTextBytes);
  static const std::vector<uint8_t> files[] = {EncodeForFile(internal, kShiftJis, kCrLf),
                                               EncodeForFile(internal, kJis, kCrLf),
                                               EncodeForFile(internal, kEucJp, kCrLf)};
  return files[kind];
}

void SetLabel(benchmark::State& state, int kind) {
  // Same order as the files in FileBytes, so that the label names the encoding that was run.
  static const char* const names[] = {"Shift_JIS", "JIS", "EUC-JP"};
  state.SetLabel(names[kind]);
}

// Times detection alone with the given kernels. Detection only reads, so every round can use the
// shared file without a copy. The rate counts encoded bytes, escape sequences and CRs included.
void DetectBytes(benchmark::State& state, const BlockKernels* kernels) {
  const int kind = static_cast<int>(state.range(0));
  const std::vector<uint8_t>& file = FileBytes(kind);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        DetectEncodingWithKernels(kernels, file.data(), static_cast<uint32_t>(file.size()), false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
  SetLabel(state, kind);
}

// The decoder overwrites its input, so every round starts from a fresh copy
// made outside the timed region.
void DecodeInPlace(benchmark::State& state, const BlockKernels* kernels) {
  const int kind = static_cast<int>(state.range(0));
  const std::vector<uint8_t>& file = FileBytes(kind);
  // Allocated once at the full file size, so that the loop measures no allocation.
  std::vector<uint8_t> work(file.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(work.data(), file.data(), file.size());
    state.ResumeTiming();
    int16_t lineEnd = 0;
    uint32_t kana = 0;
    // Source and destination are the same buffer. The kind must be the one the file was encoded
    // in, since nothing is detected here.
    benchmark::DoNotOptimize(DecodeTextWithKernels(kernels, kind, false, work.data(), work.data(),
                                                   static_cast<uint32_t>(work.size()), &lineEnd,
                                                   &kana));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
  SetLabel(state, kind);
}

void BM_DetectEncoding(benchmark::State& state) { DetectBytes(state, ActiveBlockKernels()); }
void BM_DecodeInPlace(benchmark::State& state) { DecodeInPlace(state, ActiveBlockKernels()); }
void BM_DetectEncodingSse2(benchmark::State& state) {
  DetectBytes(state, BlockKernelsFor(BlockIsa::kSse2));
}
void BM_DecodeInPlaceSse2(benchmark::State& state) {
  DecodeInPlace(state, BlockKernelsFor(BlockIsa::kSse2));
}

void BM_DetectEncodingAvx2(benchmark::State& state) {
  DetectBytes(state, BlockKernelsFor(BlockIsa::kAvx2));
}
void BM_DecodeInPlaceAvx2(benchmark::State& state) {
  DecodeInPlace(state, BlockKernelsFor(BlockIsa::kAvx2));
}

// Takes no argument, so it copies just the Shift_JIS file. The other kinds can differ in size, so
// compare bytes per second, not times.
void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint8_t>& file = FileBytes(kShiftJis);
  std::vector<uint8_t> work(file.size());
  for (auto _ : state) {
    std::memcpy(work.data(), file.data(), file.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
}
}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
// DenseRange steps by one from kShiftJis to kEucJp, and each value reaches the benchmark as
// state.range(0): three runs, for 0, 1 and 2.
BENCHMARK(BM_DetectEncoding)->DenseRange(kShiftJis, kEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeInPlace)->DenseRange(kShiftJis, kEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectEncodingAvx2)->DenseRange(kShiftJis, kEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeInPlaceAvx2)->DenseRange(kShiftJis, kEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectEncodingSse2)->DenseRange(kShiftJis, kEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeInPlaceSse2)->DenseRange(kShiftJis, kEucJp)->Unit(benchmark::kMillisecond);
