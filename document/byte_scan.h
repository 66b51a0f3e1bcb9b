#pragma once
// Vectorised scans that let the layout and the search skip over the bytes
// that cannot matter to them. Each answers exactly what a byte-by-byte loop
// would; SSE2 is the baseline, and the search's candidate scan uses AVX2 when
// the processor has it.

#include <cstdint>

// Offset of the first LF or TAB byte in text[from, end), or `end` when none.
uint32_t FindLfOrTab(const uint8_t* text, uint32_t from, uint32_t end);

// Length of the run of lead-range bytes (0x81-0x9F, 0xE0-0xFC) that ends just
// before x, counting no byte before `from`.
uint32_t LeadRunBefore(const uint8_t* text, uint32_t from, uint32_t x);

// Positions that can start a search match: q is a candidate when text[q] is
// first[0] or first[1] and text[q + lastOffset] is last[0] or last[1].
struct CandidateFilter {
  uint8_t first[2];
  uint8_t last[2];
  uint32_t lastOffset;
};

inline constexpr uint32_t kNoCandidate = UINT32_MAX;

// Smallest candidate in [from, end), or kNoCandidate. The caller guarantees
// that text[end - 1 + lastOffset] is readable.
uint32_t NextCandidate(const uint8_t* text, uint32_t from, uint32_t end,
                       const CandidateFilter& filter);
// Largest candidate in [from, end), or kNoCandidate.
uint32_t PrevCandidate(const uint8_t* text, uint32_t from, uint32_t end,
                       const CandidateFilter& filter);
