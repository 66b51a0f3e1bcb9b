#pragma once
// The records through which commands, dialogs and the document talk: where the
// next open comes from and how its encoding is chosen, and how the next save
// is written. They belong to the application object.

#include <cstdint>

#include "codec/encoding_kind.h"

// Encoding modes of an open besides a fixed EncodingKind (0 to 2, or 3 for
// UTF-8 by -u).
inline constexpr int16_t kEncodingModeDetect = -1;
inline constexpr int16_t kEncodingModeAsk = -2;
constexpr bool IsForcedEncodingMode(int mode) { return mode >= kShiftJis && mode <= kUtf8; }

// Where an open request comes from.
enum OpenOrigin : int16_t {
  kOriginOpenDialog = 0,
  kOriginShell = 1,
  kOriginRecentFile = 2,
  kOriginDrop = 3,
  kOriginCommandLine = 4,
  kOriginPaste = 5,
};

struct OpenRequest {
  int16_t origin = 0;
  int16_t encodingMode = kEncodingModeDetect;
};

// Filled when a save dialog is confirmed; all 0 at start.
struct SaveOptions {
  int16_t lineEnd = 0;
  int16_t encoding = 0;  // an EncodingKind: 0 to 2, or 3 for UTF-8
  int16_t widenKana = 0;
  int16_t selectionOnly = 0;
  int16_t byteOrderMark = 0;  // UTF-8 only; never set by the save dialog
};

// What the next save is for.
enum SavePurpose : int16_t {
  kSavePurposeSaveAs = 0,      // also the save of a modified text
  kSavePurposeSelection = 1,   // selection to a file
  kSavePurposeEditorCopy = 2,  // Shift_JIS CR LF copy for the external editor
};
