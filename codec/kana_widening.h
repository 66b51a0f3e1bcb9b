#pragma once
// Widening of half-width katakana into full-width Shift_JIS characters,
// merging a following voiced (0xDE) or semi-voiced (0xDF) sound mark.

#include <cstdint>

// Full-width Shift_JIS code of the half-width byte b (0xA1-0xDF).
uint16_t FullwidthOfKana(uint8_t b);

// `pos` points at a half-width katakana byte before `end`. Returns the
// full-width code and moves `pos` past the one or two bytes used; a sound
// mark at or beyond `end` is never read.
uint16_t WidenKanaAt(const uint8_t*& pos, const uint8_t* end);
