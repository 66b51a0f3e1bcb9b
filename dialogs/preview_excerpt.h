#pragma once
// The open dialog's preview: the first or the last five lines of a file,
// read raw, given CR LF line ends and decoded as detection guesses. A file
// with a UTF-16 byte-order mark is decoded as it is read; UTF-8 is
// recognised as the loader recognises it.

#include <cstdint>
#include <cstdio>

constexpr uint32_t kExcerptBytes = 1285;  // read from either end
constexpr uint32_t kExcerptBufferSize = kExcerptBytes + 1;
constexpr int kExcerptLines = 5;

// The UTF-16 kind the file's byte-order mark names, or -1.
int Utf16KindOfFile(std::FILE* file);

// Up to five lines from the start (the last one possibly cut at 1285 bytes)
// as a string in `head` (kExcerptBufferSize bytes). With a UTF-16 kind the
// bytes are decoded from it first.
void ReadHeadExcerpt(std::FILE* file, char* head, int utf16Kind = -1);

// The last five lines as a string in `tail`; the final line end does not
// count as one. True when that is the whole file (it is shorter than 1285
// bytes and has fewer lines). Otherwise the excerpt starts after a line end,
// so it is empty when its bytes hold none.
bool ReadTailExcerpt(std::FILE* file, char* tail, int utf16Kind = -1);

// Decodes both excerpts in place: as UTF-8 when `recognizeUnicode` is set
// and the head (or, when it says nothing, the tail) is recognised as UTF-8,
// else as the head's guess, or the tail's when the head is plain 7-bit
// text. Nothing for a UTF-16 kind: those excerpts were decoded as they were
// read.
void DecodeExcerpts(char* head, char* tail, bool preferWindowsText, int utf16Kind = -1,
                    bool recognizeUnicode = true);
