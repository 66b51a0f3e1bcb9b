#pragma once
// The load's chunks of raw text: each ends right after a line end (an LF, or
// a CR not followed by LF), where no pair, escape sequence, check or CR LF
// reaches across.

#include <cstdint>
#include <vector>

// Chunk starts of about `chunkBytes` as SplitIntoChunks cuts them, then
// `length`; {0, length} for one chunk or when memory runs out.
std::vector<uint32_t> RawChunks(const uint8_t* text, uint32_t length, uint32_t chunkBytes);
