#pragma once
// Decoding UTF-8 and UTF-16 (little or big endian) into the internal text.
// Same contract as DecodeText: one pass, line ends counted and turned into
// LF (or CR LF), never longer than the source without keepCrLf, so it works
// in place for every kind. A leading byte-order mark is dropped. A
// character code page 932 has no code for becomes 〓 and is counted;
// malformed bytes (a stray UTF-8 byte, an unpaired surrogate, an odd last
// byte) become one space each, as in the other decoders.

#include <cstdint>

uint32_t DecodeUnicodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                           uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut,
                           uint32_t* replacedOut);

struct DecodeState;
// Decodes the UTF-8 of s.in..s.end (no mark) to s.out, going on from the
// counters in `s`: one range of a text split right after its line ends.
void DecodeUtf8Range(DecodeState& s);
