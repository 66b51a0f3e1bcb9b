#pragma once
// The source/target encodings and line-end styles shared by every layer.

#include <cstdint>

// 16-bit: values come from settings and list indexes, so any other value is
// treated as Shift_JIS by the codecs.
enum EncodingKind : int16_t {
  kShiftJis = 0,
  kJis = 1,  // ISO-2022-JP
  kEucJp = 2,
  // Source kinds recognised before the three above; UTF-8 is also a target.
  kUtf8 = 3,
  kUtf16Le = 4,
  kUtf16Be = 5,
};

constexpr bool IsUnicodeKind(int kind) { return kind >= kUtf8 && kind <= kUtf16Be; }
constexpr bool IsUtf16Kind(int kind) { return kind == kUtf16Le || kind == kUtf16Be; }

// The bit of an encoding in a set (DetectionResult): 1, 2, 4.
constexpr uint16_t EncodingBit(int kind) { return static_cast<uint16_t>(1u << kind); }

enum LineEndKind : int16_t {
  kLineEndMixed = -1,  // decoder result only
  kLineEndCrLf = 0,    // also a text without any line end
  kLineEndLf = 1,
  kLineEndCr = 2,
};
