#pragma once
// Decoding UTF-8 and UTF-16 (little or big endian) into the internal text.
// Same contract as DecodeText: one pass, line ends counted and turned into
// LF (or CR LF), never longer than the source without keepCrLf, so it works
// in place for every kind. A leading byte-order mark is dropped. A
// character code page 932 has no code for becomes 〓 and is counted;
// malformed bytes (a stray UTF-8 byte, an unpaired surrogate, an odd last
// byte) become one space each, as in the other decoders.

#include <cstdint>

#include "codec/decode_state.h"

uint32_t DecodeUnicodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                           uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut,
                           uint32_t* replacedOut);

// The UTF-8 part on a state of the caller's (no mark skipped), adding the
// characters without a code to `replaced`: for the tests that compare every
// count.
void DecodeUtf8Text(DecodeState& s, uint32_t& replaced);

// For tests: UTF-8 decodes without the AVX-512 block path even where the
// processor has it (true), or chooses by the processor again (false).
void UseScalarUtf8DecodeForTesting(bool scalar);
