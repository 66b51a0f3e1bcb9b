#pragma once
// Encoding a range of the internal text (Shift_JIS, LF) for output in any of
// the three encodings or UTF-8 and line-end styles, optionally widening half-width
// katakana.

#include <cstdint>

#include "codec/output_sink.h"

// Size of the blocks handed to the sink; only the last one is shorter.
inline constexpr uint32_t kOutputBlockSize = 512;

// Writes text[from, to) in `kind` (1 JIS, 2 EUC-JP, 3 UTF-8 without a
// byte-order mark, else Shift_JIS) with
// `lineEnd` (0 CR LF, 2 CR, else LF). Both offsets are character boundaries.
// Returns false when the sink threw; what it accepted before stays written.
bool WriteEncodedText(int kind, int lineEnd, OutputSink& archive, const uint8_t* text,
                      uint32_t from, uint32_t to, bool widenKana);

// Copies `source` to `dest` with every half-width katakana widened; `dest`
// holds length + the number of half-width katakana. Returns the bytes written.
uint32_t WidenKanaBuffer(uint8_t* dest, const uint8_t* source, uint32_t length);
