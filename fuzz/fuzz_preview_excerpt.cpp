// The open dialog's preview excerpts of any file (the input as a stream):
// neither excerpt is written or read past its buffer, each stays one string
// with CR LF line ends, the head keeps at most five lines, the tail at most
// five complete ones after an unended rest, "whole" only for a short file
// (and then head and tail start alike),
// and decoding keeps both strings inside their buffers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "dialogs/preview_excerpt.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The string's length, which must end inside the buffer.
size_t TerminatedLength(const char* text) {
  const size_t length = strnlen(text, kExcerptBufferSize);
  Check(length < kExcerptBufferSize);
  return length;
}

// Line ends are CR LF only (a CR may end a string whose LF did not fit);
// answers how many there are.
int CheckCrLf(const char* text) {
  const size_t length = TerminatedLength(text);
  int lines = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\n') Check(i > 0 && text[i - 1] == '\r');
    if (text[i] != '\r') continue;
    Check(i + 1 == length || text[i + 1] == '\n');
    ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::unique_ptr<std::FILE, FileCloser> file(fmemopen(const_cast<uint8_t*>(data), size, "rb"));
  if (!file) return 0;
  // Exactly the buffers' size, so that the sanitizer sees any overrun.
  const std::unique_ptr<char[]> head(new char[kExcerptBufferSize]);
  const std::unique_ptr<char[]> tail(new char[kExcerptBufferSize]);
  ReadHeadExcerpt(file.get(), head.get());
  const bool whole = ReadTailExcerpt(file.get(), tail.get());
  Check(CheckCrLf(head.get()) <= kExcerptLines);
  Check(CheckCrLf(tail.get()) <= kExcerptLines + 1);
  if (whole) {
    // Both start at the file's start: one is the start of the other.
    Check(size < kExcerptBytes);
    const size_t shorter = std::min(std::strlen(head.get()), std::strlen(tail.get()));
    Check(std::memcmp(head.get(), tail.get(), shorter) == 0);
  }
  DecodeExcerpts(head.get(), tail.get(), (data[0] & 1) != 0);
  TerminatedLength(head.get());
  TerminatedLength(tail.get());
  return 0;
}
