/*
 * Cuts a length into range starts and runs numbered tasks on several threads. Both splitters
 * settle on a range size and leave the cutting to SplitEvery, which asks edgeAt where each cut may
 * fall. The test settings are plain globals read without a lock, so they must not change while
 * other threads use these functions.
 */
#include "document/parallel_ranges.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {
constexpr unsigned kMaxThreads = 64;
unsigned g_testThreads = 0;
uint32_t g_testRangeBytes = 0;

unsigned AffinityThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // hardware_concurrency may answer 0 when it cannot tell, hence the floor of 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}
}  // namespace

unsigned ParallelThreads() {
  if (g_testThreads != 0) return g_testThreads;
  // Counted once, at the first call without a test setting; later affinity changes go unnoticed.
  static const unsigned threads = std::min(AffinityThreads(), kMaxThreads);
  return threads;
}

void SetParallelismForTesting(unsigned threads, uint32_t rangeBytes) {
  g_testThreads = std::min(threads, kMaxThreads);
  g_testRangeBytes = rangeBytes;
}

namespace {
std::vector<uint32_t> SplitEvery(uint32_t length, uint64_t rangeBytes,
                                 const std::function<uint32_t(uint32_t)>& edgeAt) {
  std::vector<uint32_t> starts{0};
  // 64 bits, so the sum cannot wrap near 4 GiB. With length 100, ranges of 30 and edgeAt(30) = 65,
  // nominal 60 is skipped and 90 is tried next.
  for (uint64_t nominal = rangeBytes; nominal < length; nominal += rangeBytes) {
    if (nominal <= starts.back()) continue;
    const uint32_t edge = edgeAt(uint32_t(nominal));
    if (edge >= length) break;
    if (edge > starts.back()) starts.push_back(edge);
  }
  return starts;
}
}  // namespace

std::vector<uint32_t> SplitIntoRanges(uint32_t length,
                                      const std::function<uint32_t(uint32_t)>& edgeAt) {
  uint64_t rangeBytes = g_testRangeBytes;
  if (rangeBytes == 0) {
    const unsigned threads = ParallelThreads();
    if (threads <= 1) return {0};
    // Rounded up so that no more ranges than threads result: 10 MiB on 4 threads gives 2.5 MiB
    // each, 3 MiB on 8 threads the minimum of 1 MiB.
    rangeBytes = std::max<uint64_t>((uint64_t{length} + threads - 1) / threads, kMinParallelBytes);
  }
  return SplitEvery(length, rangeBytes, edgeAt);
}

std::vector<uint32_t> SplitIntoChunks(uint32_t length, uint32_t chunkBytes,
                                      const std::function<uint32_t(uint32_t)>& edgeAt) {
  if (g_testRangeBytes != 0) return SplitEvery(length, g_testRangeBytes, edgeAt);
  if (ParallelThreads() <= 1) return {0};
  return SplitEvery(length, std::max<uint32_t>(chunkBytes, 1), edgeAt);
}

uint32_t ChunkBytesFor(uint32_t chunkBytes) {
  return g_testRangeBytes != 0 ? g_testRangeBytes : std::max<uint32_t>(chunkBytes, 1);
}

unsigned ParallelWorkers(uint32_t count) {
  return std::max(std::min<unsigned>(ParallelThreads(), count), 1u);
}

void RunParallelWorkers(uint32_t count, const std::function<void(uint32_t, unsigned)>& task) {
  std::atomic<uint32_t> next{0};
  auto work = [&](unsigned worker) {
    // Relaxed order is enough to give each index out once; the joins below make the helpers'
    // results visible to the caller.
    for (uint32_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) task(i, worker);
  };
  std::vector<std::thread> workers;
  const unsigned wanted = ParallelWorkers(count);
  try {
    workers.reserve(wanted);
    for (unsigned t = 1; t < wanted; ++t) workers.emplace_back(work, t);
  } catch (const std::exception&) {
    // Fewer helpers (or none): the caller takes what they leave.
  }
  work(0);
  // The helpers use `next` and `task` by reference, so none may outlive this call.
  for (std::thread& w : workers) w.join();
}

void RunParallel(uint32_t count, const std::function<void(uint32_t)>& task) {
  RunParallelWorkers(count, [&](uint32_t i, unsigned) { task(i); });
}
