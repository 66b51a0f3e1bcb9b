#pragma once
// Block decoders and the detection scan for one instruction set, picked once
// at run time. They work on 64-byte blocks classified with vector compares
// and resolve the pairing of a block's bytes with 64-bit mask arithmetic.
//
// A block decoder is used only with keepCrLf off. It decodes whole
// characters from s.in while a block and its look-ahead fit before s.end,
// never reads at or past s.end, leaves exactly the output bytes (what it
// writes past them, later output covers, and it is never a source byte not
// yet read) and stops at a character start, leaving the rest to the scalar
// decoder.

#include <cstdint>

#include "codec/decode_state.h"
#include "codec/detect_scan.h"

struct BlockKernels {
  const char* name;
  void (*decodeShiftJis)(DecodeState& s);
  void (*decodeEucJp)(DecodeState& s);
  void (*decodeJis)(DecodeState& s);
  void (*scanForDetection)(const uint8_t* text, uint32_t length, DetectionScan& scan);
};

enum class BlockIsa { kSse2, kAvx2, kAvx512 };

// The kernels for `isa`, or null when this build or processor lacks it.
const BlockKernels* BlockKernelsFor(BlockIsa isa);

// The best kernels this processor runs, or null (scalar code only).
const BlockKernels* ActiveBlockKernels();
