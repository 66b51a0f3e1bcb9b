#pragma once
// Real exhaustion of memory for tests: a child process (a gtest death test)
// lowers its own address-space limit, so that the toolkit's and the heap's
// allocations fail as they do on a machine that is out of memory.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <string>

// The sanitizers reserve terabytes of shadow memory, which no lowered limit
// leaves room for.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceLimitsWork = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSpaceLimitsWork = false;
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif

// Bytes of address space the process uses now (VmSize); 0 when unknown.
inline size_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
  }
  return 0;
}

// From now on the address space may grow by at most `headroom` bytes; false
// when the limit could not be set.
inline bool LimitAddressSpaceGrowth(size_t headroom) {
  const size_t used = AddressSpaceInUse();
  rlimit limit{};
  if (used == 0 || getrlimit(RLIMIT_AS, &limit) != 0) return false;
  limit.rlim_cur = used + headroom;
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Death tests in a fresh process of this test program: the toolkit's threads
// do not survive a bare fork.
inline void UseThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
