#pragma once
// Decoding Shift_JIS, JIS, EUC-JP, UTF-8 or UTF-16 bytes into the internal text: Shift_JIS
// with LF as the only line end. Never fails and never reads past the source;
// malformed bytes become one space each.

#include <cstdint>

#include "codec/decode_state.h"
#include "codec/encoding_kind.h"

// Writes the internal text of `source` to `dest` and returns its length in
// bytes. With keepCrLf false every line end becomes LF and the output is never
// longer than the source, so `dest` may equal `source` (decoding in place).
// With keepCrLf true every line end becomes CR LF. `kind` 1 = JIS, 2 = EUC-JP,
// 3-5 the Unicode kinds (see decode_unicode.h), anything else Shift_JIS.
// Either output may be null.
uint32_t DecodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source, uint32_t length,
                    int16_t* lineEndKindOut, uint32_t* kanaCountOut);

// Decodes s.in..s.end to s.out with keepCrLf off, going on from the state
// in `s` (the JIS mode, the counters): one range of a text split right after
// its line ends, where no character and no escape sequence crosses the edge.
// The Unicode kinds without their mark, UTF-16 split at even offsets.
void DecodeRange(int kind, DecodeState& s);

// Puts a NUL at buffer[length] and turns every NUL before it into a space, so
// the buffer holds one string of exactly `length` bytes.
void TerminateAsString(uint8_t* buffer, uint32_t length);

// Turns every line end of the NUL-terminated `text` into CR LF within
// `capacity` bytes (terminator included). Returns false when something did not
// fit; each CR that did not fit dropped the last character of the string.
bool ExpandLineEndsToCrLf(uint8_t* text, uint32_t capacity);

// Decodes in place, keeping CR LF, the NUL-terminated `text` as
// ExpandLineEndsToCrLf leaves it, and returns its new length; the string
// never grows. A last CR is a line end whose LF was cut off: it is dropped,
// as decoding would give the LF back one byte past the string.
uint32_t DecodeCrLfStringInPlace(int kind, uint8_t* text);
