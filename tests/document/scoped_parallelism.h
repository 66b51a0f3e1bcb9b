#pragma once
// Forces the parallel paths' thread count and range size for one scope, then
// gives them back to the machine's own choice.

#include <cstdint>

#include "document/parallel_ranges.h"

class ScopedParallelism {
 public:
  ScopedParallelism(unsigned threads, uint32_t rangeBytes) {
    SetParallelismForTesting(threads, rangeBytes);
  }
  ~ScopedParallelism() { SetParallelismForTesting(0, 0); }
  ScopedParallelism(const ScopedParallelism&) = delete;
  ScopedParallelism& operator=(const ScopedParallelism&) = delete;
};
