// The clipboard's conversions alone over 64 MB of Japanese prose, beside a
// plain memcpy of the text:
//
//   ClipboardText  the CF_TEXT block of the whole text (CR LF, NUL)
//   ToUtf16        the block's text as UTF-16 with LF (what this program's
//                  own reads of the clipboard's text get)
//   ToUtf8         the same as UTF-8 (what other programs get)
//   FromUtf16      UTF-16 with LF back to code page 932 with CR LF (a paste
//                  of another program's text)
//   Utf8Check      the UTF-8 check of another program's raw bytes

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/japanese_text.h"
#include "document/laid_out_text.h"
#include "platform/core/global_memory.h"
#include "platform/ui/sjis_text.h"
#include "platform/ui/utf8_validity.h"
#include "view/clipboard_text.h"

namespace {

struct Texts {
  std::vector<uint8_t> internal = MakeJapaneseProse(kBenchTextBytes);
  std::string block;     // CF_TEXT bytes without the NUL
  std::u16string utf16;  // with LF
  std::string utf8;      // with LF
  Texts() {
    const auto file = EncodeForFile(internal, 0, 0);
    block.assign(file.begin(), file.end());
    utf16.resize(block.size());
    utf16.resize(Cp932CrLfToUtf16Lf(block.data(), block.size(), utf16.data()));
    utf8.resize(block.size() * kMaxUtf8PerCp932Byte);
    utf8.resize(Cp932CrLfToUtf8Lf(block.data(), block.size(), utf8.data()));
  }
};

const Texts& Sample() {
  static const Texts texts;
  return texts;
}

void Processed(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void Memcpy(benchmark::State& state) {
  const Texts& t = Sample();
  std::vector<char> out(t.block.size());
  for (auto _ : state) {
    std::memcpy(out.data(), t.block.data(), out.size());
    benchmark::ClobberMemory();
  }
  Processed(state, t.block.size());
}

void ClipboardText(benchmark::State& state) {
  const Texts& t = Sample();
  // One line: the block does not depend on the layout.
  const uint32_t lines[] = {0, uint32_t(t.internal.size())};
  const LaidOutText laid(t.internal.data(), lines[1], lines, 2, 80, 8);
  for (auto _ : state) {
    HGLOBAL block = MakeClipboardText(laid, 0, laid.Length());
    if (!block) state.SkipWithError("out of memory");
    GlobalFree(block);
  }
  Processed(state, t.internal.size());
}

void ToUtf16(benchmark::State& state) {
  const Texts& t = Sample();
  std::u16string out(t.block.size(), u'\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(Cp932CrLfToUtf16Lf(t.block.data(), t.block.size(), out.data()));
  }
  Processed(state, t.block.size());
}

void ToUtf8(benchmark::State& state) {
  const Texts& t = Sample();
  std::string out(t.block.size() * kMaxUtf8PerCp932Byte, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(Cp932CrLfToUtf8Lf(t.block.data(), t.block.size(), out.data()));
  }
  Processed(state, t.block.size());
}

void FromUtf16(benchmark::State& state) {
  const Texts& t = Sample();
  std::string out(t.utf16.size() * kMaxCp932PerUtf16Unit, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(Utf16LfToCp932CrLf(t.utf16.data(), t.utf16.size(), out.data()));
  }
  Processed(state, t.block.size());
}

void Utf8Check(benchmark::State& state) {
  const Texts& t = Sample();
  for (auto _ : state) {
    if (!IsValidUtf8(t.utf8.data(), t.utf8.size())) state.SkipWithError("not UTF-8");
  }
  Processed(state, t.utf8.size());
}

}  // namespace

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipboardText)->Unit(benchmark::kMillisecond);
BENCHMARK(ToUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(ToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(FromUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8Check)->Unit(benchmark::kMillisecond);
