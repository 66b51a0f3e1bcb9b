#pragma once
// Plain versions of the UTF-8 scan, the Unicode recognition and decoders and
// the UTF-8 writer: one code point at a time, no tables of their own beyond
// the code page mapping. The oracles for the Unicode equivalence tests.

#include <cstdint>
#include <string>

#include "codec/recognize_unicode.h"
#include "codec/utf8_scan.h"

Utf8Scan ReferenceScanUtf8(const uint8_t* text, uint32_t length);
UnicodeRecognition ReferenceRecognizeUnicode(const uint8_t* text, uint32_t length);
uint32_t ReferenceDecodeUnicode(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                                uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut,
                                uint32_t* replacedOut);
std::string ReferenceWriteUtf8(int lineEnd, const uint8_t* text, uint32_t from, uint32_t to,
                               bool widenKana, bool byteOrderMark);
