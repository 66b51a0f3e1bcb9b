// Writes deterministic Japanese prose of a given size to a file in a given
// encoding and line-end style, for the whole-process benchmarks.
//   make_sample OUT MEGABYTES [sjis|jis|euc] [crlf|lf|cr]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/japanese_text.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_sample OUT MEGABYTES [sjis|jis|euc] [crlf|lf|cr]\n");
    return 2;
  }
  const std::string kindName = argc > 3 ? argv[3] : "sjis";
  const std::string eolName = argc > 4 ? argv[4] : "crlf";
  const int kind = kindName == "jis" ? 1 : kindName == "euc" ? 2 : 0;
  const int lineEnd = eolName == "lf" ? 1 : eolName == "cr" ? 2 : 0;
  const size_t bytes = std::strtoull(argv[2], nullptr, 10) << 20;
  // Internal text is shorter than the file (CR LF, escapes), so aim a bit lower.
  const auto file = EncodeForFile(MakeJapaneseProse(bytes - bytes / 70), kind, lineEnd);
  FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out)) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
