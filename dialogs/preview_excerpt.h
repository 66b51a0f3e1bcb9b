#pragma once
// The open dialog's preview: the first or the last five lines of a file,
// read raw, given CR LF line ends and decoded as detection guesses.

#include <cstdint>
#include <cstdio>

constexpr uint32_t kExcerptBytes = 1285;  // read from either end
constexpr uint32_t kExcerptBufferSize = kExcerptBytes + 1;
constexpr int kExcerptLines = 5;

// Up to five lines from the start (the last one possibly cut at 1285 bytes)
// as a string in `head` (kExcerptBufferSize bytes).
void ReadHeadExcerpt(std::FILE* file, char* head);

// The last five lines as a string in `tail`; the final line end does not
// count as one. True when that is the whole file (it is shorter than 1285
// bytes and has fewer lines). Otherwise the excerpt starts after a line end,
// so it is empty when its bytes hold none.
bool ReadTailExcerpt(std::FILE* file, char* tail);

// Decodes both excerpts in place as the head's guess, or the tail's when the
// head is plain 7-bit text.
void DecodeExcerpts(char* head, char* tail, bool preferWindowsText);
