#pragma once
// Working state of one DecodeText call, shared by the byte-at-a-time decoders
// and the block decoders so that either can go on where the other stopped.
// Both always stop at a character start.

#include <cstdint>

#include "codec/line_end_counts.h"

// The JIS decoder's designation; starts as ASCII at every call.
enum class JisMode : uint8_t { kAscii, kKatakana, kKanji };

struct DecodeState {
  bool keepCrLf;
  uint8_t* out;
  const uint8_t* in;
  const uint8_t* end;  // one past the last source byte; never read
  LineEndCounts lineEnds{};
  uint32_t halfwidthKanaCount = 0;
  uint32_t replacedCount = 0;  // Unicode characters without a code, written as 〓
  JisMode jisMode = JisMode::kAscii;
  // Where output and input started, for the in-place invariant below.
  uint8_t* const outBegin = out;
  const uint8_t* const inBegin = in;

  // With keepCrLf off no step writes more than it consumes, which is what
  // makes decoding in place safe.
  bool OutputWithinInput() const { return keepCrLf || out - outBegin <= in - inBegin; }
};
