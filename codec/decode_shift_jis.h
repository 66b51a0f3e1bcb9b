#pragma once
// Shift_JIS source into the internal text: pairs are copied, a lead byte
// without its trail becomes a space, everything else is kept.

#include "codec/decode_state.h"

struct BlockKernels;

// Decodes whole characters while s.in < until (until <= s.end).
void DecodeShiftJisScalar(DecodeState& s, const uint8_t* until);

// The whole rest of the source: blocks from `kernels` (may be null) while
// they apply, then the scalar decoder.
void DecodeShiftJis(DecodeState& s, const BlockKernels* kernels);
