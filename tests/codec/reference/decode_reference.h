#pragma once
// The plain byte-at-a-time decoders, kept as the oracle that the fast
// decoders of codec/ are checked against. Same contract as DecodeText.

#include <cstdint>

uint32_t ReferenceDecodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                             uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut);
