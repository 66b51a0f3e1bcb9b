#pragma once
// The UTF-8 writer's bulk path (utf8_span_kernel.h) for the baseline processor
// and with AVX2.

#include <cstdint>

// Writes whole spans of [p, end) into o while `limit` is far enough; `chars`
// is the writer's table of every character by its two bytes, `stop` the byte
// that does not copy as ASCII (LF, or 0x80 when LF stays LF). Returns where it
// stopped, a character boundary; the rest is for the one-character path.
const uint8_t* EncodeUtf8Spans(const uint32_t* chars, uint8_t stop, bool widenKana,
                               const uint8_t* p, const uint8_t* end, uint8_t*& o,
                               const uint8_t* limit);

// True when the processor and the build have the AVX2 version.
bool HaveAvx2Utf8Spans();
// As EncodeUtf8Spans; only where HaveAvx2Utf8Spans().
const uint8_t* EncodeUtf8SpansAvx2(const uint32_t* chars, uint8_t stop, bool widenKana,
                                   const uint8_t* p, const uint8_t* end, uint8_t*& o,
                                   const uint8_t* limit);

// For tests: the writer uses the baseline version even where AVX2 is there
// (true), or chooses by the processor again (false).
void UseBaselineUtf8SpansForTesting(bool baseline);
