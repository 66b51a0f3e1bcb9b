#pragma once
// EUC-JP source into the internal text: JIS X 0208 pairs become Shift_JIS
// pairs, single shift 2 plus a katakana byte becomes that byte, anything
// malformed a space.

#include "codec/decode_state.h"

struct BlockKernels;

// Decodes whole characters while s.in < until (until <= s.end).
void DecodeEucJpScalar(DecodeState& s, const uint8_t* until);

// The whole rest of the source: blocks from `kernels` (may be null) while
// they apply, then the scalar decoder.
void DecodeEucJp(DecodeState& s, const BlockKernels* kernels);
