#pragma once
// The load's chunks of raw text: each ends right after a line end (an LF, or
// a CR not followed by LF), where no pair, escape sequence, check or CR LF
// reaches across.

#include <cstdint>
#include <vector>

// Chunk starts of about `chunkBytes` as SplitIntoChunks cuts them, then
// `length`; {0, length} for one chunk or when memory runs out.
std::vector<uint32_t> RawChunks(const uint8_t* text, uint32_t length, uint32_t chunkBytes);

// The same for UTF-16 (without its mark): each chunk ends right after an LF
// unit or a CR unit not followed by LF, so at an even offset.
std::vector<uint32_t> Utf16Chunks(const uint8_t* text, uint32_t length, uint32_t chunkBytes,
                                  bool bigEndian);
