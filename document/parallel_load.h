#pragma once
// The loading pipeline's passes over a whole file on several threads, each
// answering exactly what its one-pass function answers: reading the file
// into its block, detecting the encoding, decoding in place. Ranges of the
// raw text end right after a line end (an LF, or a CR not followed by LF), the
// one place where no pair, escape sequence, check or CR LF reaches across;
// each starts in the JIS mode the escapes before it leave.

#include <cstdint>

#include "codec/detect_encoding.h"
#include "codec/detect_scan.h"
#include "document/layout.h"
#include "platform/core/file.h"

// Reads up to `count` bytes from the start of the regular file into `buffer`
// as one ReadHuge from offset 0 would: the bytes up to the first range that
// came back short. A failure raises the exception of the first range that
// failed among those the one read would have reached. With one thread the
// file is read as one ReadHuge from its current position.
//
// With `scan`, also puts there the figures ScanForDetection gives for the
// bytes read, scanned piece by piece as they come in.
uint32_t ReadFileParallel(CFile& file, uint8_t* buffer, uint32_t count,
                          DetectionScan* scan = nullptr);

// DetectEncoding(text, length, preferWindowsText).
DetectionResult DetectEncodingParallel(const uint8_t* text, uint32_t length,
                                       bool preferWindowsText);

// DecodeText(kind, false, text, text, length, lineEndKindOut, kanaCountOut),
// for the Unicode kinds DecodeUnicodeText with its count of replaced
// characters too.
// With `layout`, also lays out each decoded chunk while it is in the cache,
// for layout->Finish on the decoded text.
uint32_t DecodeTextParallel(int kind, uint8_t* text, uint32_t length, int16_t* lineEndKindOut,
                            uint32_t* kanaCountOut, CPieceLayout* layout = nullptr,
                            uint32_t* replacedOut = nullptr);
