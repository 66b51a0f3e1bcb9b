// The block kernels built for plain x86-64 (SSE2).

#if defined(__x86_64__)

#define NOMIKA_SIMD_TARGET

#include "codec/simd/vector_sse2.h"
// vector first: the kernels below are templates on it.
#include "codec/simd/detect_blocks.h"
#include "codec/simd/euc_jp_blocks.h"
#include "codec/simd/jis_blocks.h"
#include "codec/simd/kernel_sets.h"
#include "codec/simd/shift_jis_blocks.h"

namespace {
void DecodeShiftJisSse2(DecodeState& s) { DecodeShiftJisBlocks<Sse2>(s); }
void DecodeEucJpSse2(DecodeState& s) { DecodeEucJpBlocks<Sse2>(s); }
void DecodeJisSse2(DecodeState& s) { DecodeJisBlocks<Sse2>(s); }
void ScanForDetectionSse2(const uint8_t* text, uint32_t length, DetectionScan& scan) {
  ScanForDetectionBlocks<Sse2>(text, length, scan);
}
}  // namespace

extern const BlockKernels kSse2BlockKernels = {"SSE2", DecodeShiftJisSse2, DecodeEucJpSse2,
                                               DecodeJisSse2, ScanForDetectionSse2};

#endif
