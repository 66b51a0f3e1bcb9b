#pragma once
// The vector kernels of the encoders, for processors with AVX2. They take the
// text 64 bytes at a time: classify every byte at once (lead, trail, kana, line
// end, ...), compute one output byte per position in vector lanes, and copy
// those to the output with the few extra bytes (JIS designations, the CR of a
// CR LF, the second byte of a kana) put in between. Whole blocks start at
// character boundaries, so nothing but the JIS mode carries from one to the
// next.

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
                                const uint8_t* end, size_t maxBlocks, uint8_t*& out, JisMode& mode);

// Input left to the scalar code by WidenKanaBlocksAvx2: the kernel stores up
// to 64 bytes past its output (128 inside a long run of kana), and the output
// still to come is at least as long as the input still to come.
inline constexpr size_t kWidenKanaMargin = 80;

// WidenKanaBuffer over whole blocks of [p, end), stopping while at least
// kWidenKanaMargin input bytes remain, so a destination sized for the whole
// output suffices. Returns where it stopped, a character boundary.
const uint8_t* WidenKanaBlocksAvx2(const uint8_t* p, const uint8_t* end, uint8_t*& out);
