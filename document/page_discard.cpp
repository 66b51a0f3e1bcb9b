/*
 * Hands the whole pages of a block back with madvise, in one call or, for big blocks, in pieces
 * spread over threads.
 */
#include "document/page_discard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "document/parallel_ranges.h"

namespace {
struct PageSpan {
  uintptr_t begin, end;
};

PageSpan WholePages(void* data, size_t bytes) {
  const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  // Rounds inward, as the edge pages may also hold bytes outside the block.
  const uintptr_t begin = (uintptr_t(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (uintptr_t(data) + bytes) & ~(page - 1);
  // With 4096-byte pages, 2000 bytes at 5000 give begin 8192 and end 4096; the max makes that an
  // empty span.
  return {begin, std::max(begin, end)};
}
}  // namespace

void DiscardPages(void* data, size_t bytes) {
  const PageSpan span = WholePages(data, bytes);
  if (span.end > span.begin) {
    madvise(reinterpret_cast<void*>(span.begin), span.end - span.begin, MADV_DONTNEED);
  }
}

void DiscardPagesParallel(void* data, size_t bytes) {
  if (bytes < kMinDiscardBytes || ParallelThreads() <= 1) return;
  const PageSpan span = WholePages(data, bytes);
  constexpr uintptr_t kPiece = uintptr_t{16} << 20;  // a multiple of any page size
  // Rounded up: a 100 MiB span makes 7 pieces, the last of 4 MiB.
  const auto pieces = uint32_t((span.end - span.begin + kPiece - 1) / kPiece);
  RunParallel(pieces, [&](uint32_t i) {
    const uintptr_t from = span.begin + i * kPiece;
    madvise(reinterpret_cast<void*>(from), std::min(kPiece, span.end - from), MADV_DONTNEED);
  });
}
