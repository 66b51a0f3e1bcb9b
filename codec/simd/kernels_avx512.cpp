// The block kernels built for AVX-512 processors (byte and word compares
// into masks, byte compress): the Shift_JIS decoder and the detection scan.
// EUC-JP and JIS keep their AVX2 kernels, built here once more so that this
// set stands on its own. Only the functions here carry the target attribute;
// they run only after ActiveBlockKernels has asked the processor.

#if defined(__x86_64__)

#define NOMIKA_SIMD_TARGET \
  __attribute__((target("avx2,avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")))

#include "codec/simd/vector_avx2.h"
#include "codec/simd/vector_avx512.h"
// vectors first: the kernels below are templates on them.
#include "codec/simd/block_avx512.h"
#include "codec/simd/detect_blocks.h"
#include "codec/simd/euc_jp_blocks.h"
#include "codec/simd/jis_blocks.h"
#include "codec/simd/kernel_sets.h"
#include "codec/simd/shift_jis_avx512.h"

namespace {
NOMIKA_SIMD_TARGET void DecodeShiftJisAvx512(DecodeState& s) { DecodeShiftJisBlocksAvx512(s); }
NOMIKA_SIMD_TARGET void DecodeEucJpAvx2(DecodeState& s) { DecodeEucJpBlocks<Avx2>(s); }
NOMIKA_SIMD_TARGET void DecodeJisAvx2(DecodeState& s) { DecodeJisBlocks<Avx2>(s); }
NOMIKA_SIMD_TARGET void ScanForDetectionAvx512(const uint8_t* text, uint32_t length,
                                               DetectionScan& scan) {
  ScanForDetectionBlocks<Avx512>(text, length, scan);
}
}  // namespace

extern const BlockKernels kAvx512BlockKernels = {"AVX-512", DecodeShiftJisAvx512, DecodeEucJpAvx2,
                                                 DecodeJisAvx2, ScanForDetectionAvx512};

#endif
