#pragma once
// The plain byte-at-a-time encoders, kept as the yardstick that the fast
// encoders in codec/ are compared against (tests, fuzzers, benchmarks).

#include <cstdint>

#include "codec/output_sink.h"

// Same contract as WriteEncodedText.
bool ReferenceWriteEncodedText(int kind, int lineEnd, OutputSink& archive, const uint8_t* text,
                               uint32_t from, uint32_t to, bool widenKana);

// Same contract as WidenKanaBuffer.
uint32_t ReferenceWidenKanaBuffer(uint8_t* dest, const uint8_t* source, uint32_t length);
