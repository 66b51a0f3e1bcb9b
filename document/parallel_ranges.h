#pragma once
// Splitting one big text into ranges that worker threads handle at the same
// time, inside one call: the caller waits for all of them, and only the
// caller touches anything but the text and its tables. With one processor, or
// for a text below kMinParallelBytes per extra thread, there is one range and
// the callers run their one-pass code.

#include <cstdint>
#include <functional>
#include <vector>

inline constexpr uint32_t kMinParallelBytes = 1u << 20;

// Threads a step may use: the processors this process may run on (so that
// a restricted affinity restricts the load too).
unsigned ParallelThreads();

// For tests: `threads` workers and ranges of about `rangeBytes` whatever the
// text's size, so that range edges fall everywhere; (0, 0) restores the default.
void SetParallelismForTesting(unsigned threads, uint32_t rangeBytes);

// Starts of the ranges of text[0, length): the nominal edges moved forward to
// the next position that `edgeAt` accepts (it answers the first acceptable
// position at or after its argument, or `length`), empty ranges dropped. The
// first start is 0; a single start means one range. Never empty for length > 0.
std::vector<uint32_t> SplitIntoRanges(uint32_t length,
                                      const std::function<uint32_t(uint32_t)>& edgeAt);

// Starts of chunks of about `chunkBytes` (the tests' range size where one is
// set), edges moved as SplitIntoRanges moves them; a single start with one
// processor. For work that goes through the chunks in order, a few at a time.
std::vector<uint32_t> SplitIntoChunks(uint32_t length, uint32_t chunkBytes,
                                      const std::function<uint32_t(uint32_t)>& edgeAt);

// The size SplitIntoChunks cuts at for `chunkBytes`: the tests' range size
// where one is set.
uint32_t ChunkBytesFor(uint32_t chunkBytes);

// Runs task(i) for every i below `count`, on up to ParallelThreads() threads,
// the caller's among them. Tasks must not throw. Where no thread can be
// started the caller runs them all.
void RunParallel(uint32_t count, const std::function<void(uint32_t)>& task);

// How many workers RunParallelWorkers starts at most for `count` tasks.
unsigned ParallelWorkers(uint32_t count);

// RunParallel whose task(i, worker) also learns which worker runs it, a
// number below ParallelWorkers(count) that no other worker has meanwhile;
// worker 0 is the caller's own thread.
// The tasks are handed out in order: a task may wait for an earlier one.
void RunParallelWorkers(uint32_t count, const std::function<void(uint32_t, unsigned)>& task);
