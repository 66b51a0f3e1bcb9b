#pragma once
// The UTF-8 decoder's block path for AVX-512 processors: 64 source bytes at a
// time of ASCII (CR only in a CR LF, LF alone only where it stays LF) and
// well-formed two- and three-byte sequences, each character's code looked
// up with gathers and the output bytes packed with a byte compress.

#include <cstdint>

#include "codec/decode_state.h"

// True when this build and processor run DecodeUtf8BlocksAvx512.
bool HaveAvx512Utf8Decode();
// True where HaveAvx512Utf8Decode() and the tests have not turned it off.
bool UseAvx512Utf8Decode();

// For tests: UTF-8 decodes without the AVX-512 block path even where the
// processor has it (true), or chooses by the processor again (false).
void UseScalarUtf8DecodeForTesting(bool scalar);

// Decodes whole characters from s.in (a character start) until the first one
// it leaves to the scalar decoder, or s.end; counts line ends, half-width
// katakana and, into `replaced`, the characters without a code. Reads nothing
// at or past s.end and writes exactly the output bytes, never more than it
// consumed, so it works in place; with keepCrLf, only where the output is not
// ahead of the input.
void DecodeUtf8BlocksAvx512(DecodeState& s, uint32_t& replaced);
