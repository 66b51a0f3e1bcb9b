#pragma once
// Double-byte-aware comparisons used by the text search. Both return 0 when
// text and pattern agree over `count` bytes, otherwise nonzero (negative when
// the text sorts first). A NUL in either ends the comparison.

#include <cstdint>

// Single-byte letters compared without case; double-byte characters exactly.
int CompareTextFolded(const uint8_t* text, const uint8_t* pattern, uint32_t count);
// Every byte compared exactly.
int CompareTextExact(const uint8_t* text, const uint8_t* pattern, uint32_t count);
