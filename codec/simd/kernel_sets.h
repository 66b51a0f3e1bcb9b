#pragma once
// The kernel sets each instruction-set source defines (x86-64 builds only).

#include "codec/simd/block_kernels.h"

#if defined(__x86_64__)
extern const BlockKernels kSse2BlockKernels;    // kernels_sse2.cpp
extern const BlockKernels kAvx2BlockKernels;    // kernels_avx2.cpp
extern const BlockKernels kAvx512BlockKernels;  // kernels_avx512.cpp
#endif
