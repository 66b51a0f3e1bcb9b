#pragma once
// JIS (ISO-2022-JP) source into the internal text: escape sequences switch
// between ASCII, katakana and kanji and write nothing; kanji pairs become
// Shift_JIS pairs; anything that fits no mode becomes a space.

#include "codec/decode_state.h"

struct BlockKernels;

// Decodes whole characters while s.in < until (until <= s.end), starting in
// s.jisMode and leaving the mode there.
void DecodeJisScalar(DecodeState& s, const uint8_t* until);

// The whole rest of the source: blocks from `kernels` (may be null) while
// they apply, then the scalar decoder.
void DecodeJis(DecodeState& s, const BlockKernels* kernels);
