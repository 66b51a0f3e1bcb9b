#pragma once
// DecodeText and DetectEncoding with a chosen set of block kernels (null:
// byte-at-a-time code only). The public functions pass ActiveBlockKernels();
// tests pass every set the processor runs and compare.

#include <cstdint>

#include "codec/detect_encoding.h"

struct BlockKernels;

uint32_t DecodeTextWithKernels(const BlockKernels* kernels, int kind, bool keepCrLf, uint8_t* dest,
                               const uint8_t* source, uint32_t length, int16_t* lineEndKindOut,
                               uint32_t* kanaCountOut);

DetectionResult DetectEncodingWithKernels(const BlockKernels* kernels, const uint8_t* text,
                                          uint32_t length, bool preferWindowsText);
