#pragma once
// The plain encoding detector, kept as the oracle for DetectEncoding.

#include <cstdint>

#include "codec/detect_encoding.h"

DetectionResult ReferenceDetectEncoding(const uint8_t* text, uint32_t length,
                                        bool preferWindowsText);
