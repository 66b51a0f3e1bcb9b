#pragma once
// Writing the internal text as UTF-8: the characters as the window layer
// reads them (unicode_map.h), the line-end styles and kana widening of
// WriteEncodedText, optionally after a byte-order mark.

#include <cstdint>

#include "codec/output_sink.h"

// As WriteEncodedText; `byteOrderMark` puts EF BB BF first.
bool WriteUtf8Text(int lineEnd, OutputSink& archive, const uint8_t* text, uint32_t from,
                   uint32_t to, bool widenKana, bool byteOrderMark);
