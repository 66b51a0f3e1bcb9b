#pragma once
// Deterministic Japanese prose for benchmarks: kanji and kana with some ASCII
// and half-width katakana, in lines of 20-60 characters.

#include <cstddef>
#include <cstdint>
#include <vector>

// Internal text (Shift_JIS, LF) of at least `bytes` bytes, ending with a line end.
std::vector<uint8_t> MakeJapaneseProse(size_t bytes, uint32_t seed = 1);

// The same text as a file would hold it: `kind` 0 Shift_JIS, 1 JIS, 2 EUC-JP,
// with `lineEnd` 0 CR LF, 1 LF, 2 CR.
std::vector<uint8_t> EncodeForFile(const std::vector<uint8_t>& internal, int kind, int lineEnd);

// Size of the texts the benchmarks run on.
inline constexpr size_t kBenchTextBytes = size_t{64} << 20;
