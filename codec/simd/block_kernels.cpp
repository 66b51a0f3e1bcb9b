#include "codec/simd/block_kernels.h"

#include <initializer_list>

#include "codec/simd/kernel_sets.h"

namespace {
#if defined(__x86_64__)
// The AVX2 kernels also use POPCNT and TZCNT (BMI1).
bool CpuRunsAvx2() {
  static const bool runs = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                           __builtin_cpu_supports("popcnt");
  return runs;
}

// Byte compares into masks (BW) and the byte compress (VBMI2); BZHI (BMI2).
bool CpuRunsAvx512() {
  static const bool runs = CpuRunsAvx2() && __builtin_cpu_supports("avx512f") &&
                           __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
  return runs;
}
#endif
}  // namespace

const BlockKernels* BlockKernelsFor(BlockIsa isa) {
#if defined(__x86_64__)
  switch (isa) {
    case BlockIsa::kSse2: return &kSse2BlockKernels;  // part of x86-64 itself
    case BlockIsa::kAvx2: return CpuRunsAvx2() ? &kAvx2BlockKernels : nullptr;
    case BlockIsa::kAvx512: return CpuRunsAvx512() ? &kAvx512BlockKernels : nullptr;
  }
#else
  (void)isa;
#endif
  return nullptr;
}

const BlockKernels* ActiveBlockKernels() {
  static const BlockKernels* const active = [] {
    for (BlockIsa isa : {BlockIsa::kAvx512, BlockIsa::kAvx2}) {
      if (const BlockKernels* best = BlockKernelsFor(isa)) return best;
    }
    return BlockKernelsFor(BlockIsa::kSse2);
  }();
  return active;
}
