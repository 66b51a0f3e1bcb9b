#include "codec/simd/block_kernels.h"

#include "codec/simd/kernel_sets.h"

namespace {
#if defined(__x86_64__)
// The AVX2 kernels also use POPCNT and TZCNT (BMI1).
bool CpuRunsAvx2() {
  static const bool runs = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                           __builtin_cpu_supports("popcnt");
  return runs;
}
#endif
}  // namespace

const BlockKernels* BlockKernelsFor(BlockIsa isa) {
#if defined(__x86_64__)
  switch (isa) {
    case BlockIsa::kSse2: return &kSse2BlockKernels;  // part of x86-64 itself
    case BlockIsa::kAvx2: return CpuRunsAvx2() ? &kAvx2BlockKernels : nullptr;
  }
#else
  (void)isa;
#endif
  return nullptr;
}

const BlockKernels* ActiveBlockKernels() {
  static const BlockKernels* const active = [] {
    const BlockKernels* best = BlockKernelsFor(BlockIsa::kAvx2);
    return best ? best : BlockKernelsFor(BlockIsa::kSse2);
  }();
  return active;
}
