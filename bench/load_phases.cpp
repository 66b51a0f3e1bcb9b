// The loading pipeline's phases on one file, timed inside the process at a
// chosen number of threads (1 is the one-pass code):
//   load_phases FILE THREADS [ROUNDS]
// Prints the best time of each phase over the rounds, in milliseconds. The
// detector scans as the read goes, as the loader has it; "detect" is what is
// left after the read; the layout goes along with the decoding, as the loader
// has it, and "layout" is what is left after the decoding.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "codec/detect_encoding.h"
#include "document/huge_array.h"
#include "document/layout.h"
#include "document/parallel_load.h"
#include "document/parallel_ranges.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: load_phases FILE THREADS [ROUNDS]\n");
    return 2;
  }
  const unsigned threads = unsigned(std::atoi(argv[2]));
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  SetParallelismForTesting(threads, 0);
  double best[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
  for (int round = 0; round < rounds; ++round) {
    CFile file;
    if (!file.Open(argv[1], CFile::modeRead)) return 1;
    const auto n = uint32_t(file.GetLength());
    const auto t0 = Clock::now();
    HugeBuffer text;
    text.Resize(n);
    DetectionScan scan;
    text.Resize(ReadFileParallel(file, text.data, n, &scan));
    const auto t1 = Clock::now();
    const int kind = GuessedKind(DecideDetection(scan, text.capacity, true));
    const auto t2 = Clock::now();
    int16_t lineEnd;
    uint32_t kana;
    CPieceLayout layout(80, 8);
    text.Resize(DecodeTextParallel(kind, text.data, text.capacity, &lineEnd, &kana, &layout));
    const auto t3 = Clock::now();
    OffsetTable lines;
    if (!layout.Finish(text.data, text.capacity, lines)) return 1;
    const auto t4 = Clock::now();
    const double ms[5] = {Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), Ms(t3, t4), Ms(t0, t4)};
    for (int i = 0; i < 5; ++i) best[i] = std::min(best[i], ms[i]);
  }
  std::printf("threads %2u  read %7.1f  detect %6.1f  decode %6.1f  layout %6.1f  total %7.1f ms\n",
              threads, best[0], best[1], best[2], best[3], best[4]);
  return 0;
}
