// One refresh of the open dialog's preview: head and tail excerpts read from
// a file and decoded. Only the two ends are read, so the time should be the
// same for a 64 KB file and a 1 GB one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/japanese_text.h"
#include "dialogs/preview_excerpt.h"

namespace {

// A file of `megabytes` whose ends hold Japanese prose; the middle is a hole
// (zeros), so a large one costs no disk.
std::string MakeFile(size_t megabytes) {
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("nomika_preview_" + std::to_string(::getpid()) + "_" + std::to_string(megabytes) + ".txt"))
          .string();
  const std::vector<uint8_t> prose = MakeJapaneseProse(64 << 10);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(prose.data()), std::streamsize(prose.size()));
  out.seekp(std::streamoff(megabytes << 20) - std::streamoff(prose.size()));
  out.write(reinterpret_cast<const char*>(prose.data()), std::streamsize(prose.size()));
  return path;
}

void BM_PreviewRefresh(benchmark::State& state) {
  const std::string path = MakeFile(size_t(state.range(0)));
  char head[kExcerptBufferSize], tail[kExcerptBufferSize];
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) std::abort();
    ReadHeadExcerpt(file, head);
    benchmark::DoNotOptimize(ReadTailExcerpt(file, tail));
    std::fclose(file);
    DecodeExcerpts(head, tail, true);
    benchmark::ClobberMemory();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PreviewRefresh)->Arg(1)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
