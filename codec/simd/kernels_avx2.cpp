// The block kernels built for AVX2 processors. Only the functions here carry
// the AVX2 target attribute, so the build needs no global -mavx2; they run
// only after ActiveBlockKernels has asked the processor.

#if defined(__x86_64__)

#define NOMIKA_SIMD_TARGET __attribute__((target("avx2,bmi,popcnt")))

#include "codec/simd/vector_avx2.h"
// vector first: the kernels below are templates on it.
#include "codec/simd/detect_blocks.h"
#include "codec/simd/euc_jp_blocks.h"
#include "codec/simd/jis_blocks.h"
#include "codec/simd/kernel_sets.h"
#include "codec/simd/shift_jis_blocks.h"

namespace {
NOMIKA_SIMD_TARGET void DecodeShiftJisAvx2(DecodeState& s) { DecodeShiftJisBlocks<Avx2>(s); }
NOMIKA_SIMD_TARGET void DecodeEucJpAvx2(DecodeState& s) { DecodeEucJpBlocks<Avx2>(s); }
NOMIKA_SIMD_TARGET void DecodeJisAvx2(DecodeState& s) { DecodeJisBlocks<Avx2>(s); }
NOMIKA_SIMD_TARGET void ScanForDetectionAvx2(const uint8_t* text, uint32_t length,
                                             DetectionScan& scan) {
  ScanForDetectionBlocks<Avx2>(text, length, scan);
}
}  // namespace

extern const BlockKernels kAvx2BlockKernels = {"AVX2", DecodeShiftJisAvx2, DecodeEucJpAvx2,
                                               DecodeJisAvx2, ScanForDetectionAvx2};

#endif
