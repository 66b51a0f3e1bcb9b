#pragma once
// Writing a long text on several threads: workers encode chunks of it into
// memory, a few ahead, while the calling thread hands the chunks to the sink
// in order, each in one piece (a storing archive writes such a piece straight
// to its file). Chunks end
// right after a byte below 0x40, which is never part of a pair, never a
// sound mark, and leaves no state behind in the stateless encodings.

#include <cstdint>

#include "codec/output_sink.h"

// Chunk of the text a worker encodes at a time.
inline constexpr uint32_t kSaveChunkBytes = 1u << 20;

// WriteEncodedText(kind, ...), or for UTF-8 WriteUtf8Text(..., byteOrderMark):
// the same bytes and the same answer, the bytes in larger pieces. JIS (whose escapes carry
// from chunk to chunk), a short text and a single processor go the one-pass way.
bool WriteTextParallel(int kind, int lineEnd, OutputSink& sink, const uint8_t* text, uint32_t from,
                       uint32_t to, bool widenKana, bool byteOrderMark);
