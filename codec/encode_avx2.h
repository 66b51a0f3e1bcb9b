#pragma once
// The vector kernels of the encoders, for processors with AVX2. They take the
// text 64 bytes at a time, classify every byte at once (lead, trail, kana,
// line end, ...), compute each byte's one or two output bytes in vector lanes
// and pack them together with a shuffle. The line-end translation, the JIS
// designations and the merging of sound marks happen inside the same pass.

#include <cstddef>
#include <cstdint>

#include "codec/encode_scalar.h"

// Input bytes that must be readable from the start of a block.
inline constexpr size_t kEncodeBlockReach = 65;
// Most bytes one block can produce, vector-store overshoot included.
inline constexpr uint32_t kEncodeBlockOutput = 64 * kMaxBytesPerChar + 128;

// True when the processor and the build have the kernels.
bool HaveAvx2Encoders();

// Encodes up to `maxBlocks` blocks of [p, end), each while at least
// kEncodeBlockReach bytes remain, as the character-at-a-time writers would;
// `out` has room for maxBlocks * kEncodeBlockOutput bytes and moves past the
// output. Returns where it stopped, a character boundary. Arguments as for
// EncodeCharsScalar.
const uint8_t* EncodeBlocksAvx2(int kind, int lineEnd, bool widenKana, const uint8_t* p,
                                const uint8_t* end, size_t maxBlocks, uint8_t*& out,
                                JisMode& mode);

// WidenKanaBuffer over whole blocks of [p, end). It stops while at least 16
// input bytes remain unencoded and never stores farther ahead of the output
// than the input left to it, so a destination sized for the whole output
// suffices. Returns where it stopped, a character boundary.
const uint8_t* WidenKanaBlocksAvx2(const uint8_t* p, const uint8_t* end, uint8_t*& out);
