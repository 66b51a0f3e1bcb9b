#pragma once
// The character-at-a-time encoders: the whole job on processors without the
// vector kernels, and the last few bytes of a range on the others.

#include <cstdint>

#include "codec/encode_output.h"

// The JIS writer's current designation; it carries from one piece of a range
// to the next.
enum class JisMode : uint8_t { kAscii = 0, kKatakana = 1, kKanji = 2 };

// Most bytes one character can produce: a designation and two bytes, or a
// designation and CR LF.
inline constexpr uint32_t kMaxBytesPerChar = 5;

// Writes the characters of [p, end) as WriteEncodedText would; `p` is a
// character boundary. `kind` and `lineEnd` take any value, as there.
void EncodeCharsScalar(int kind, int lineEnd, bool widenKana, const uint8_t* p, const uint8_t* end,
                       EncodedOutput& out, JisMode& mode);

// WidenKanaBuffer over [p, end) into `dest`; returns the end of the output.
uint8_t* WidenKanaScalar(uint8_t* dest, const uint8_t* p, const uint8_t* end);
