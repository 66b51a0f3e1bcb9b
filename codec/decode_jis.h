#pragma once
// JIS (ISO-2022-JP) source into the internal text: escape sequences switch
// between ASCII, katakana and kanji and write nothing; kanji pairs become
// Shift_JIS pairs; anything that fits no mode becomes a space.

#include "codec/decode_state.h"

struct BlockKernels;

// Decodes whole characters while s.in < until (until <= s.end), starting in
// s.jisMode and leaving the mode there.
void DecodeJisScalar(DecodeState& s, const uint8_t* until);

// The mode after [begin, end) for a decoder that entered it in `mode`: that of
// the last designation in it. Every ESC of a JIS source is looked at on its
// own (no pair or sequence holds one), so the last one that designates wins.
JisMode JisModeAfter(const uint8_t* begin, const uint8_t* end, JisMode mode);

// The whole rest of the source: blocks from `kernels` (may be null) while
// they apply, then the scalar decoder.
void DecodeJis(DecodeState& s, const BlockKernels* kernels);
