#pragma once
// PromptFileName for saving: the save chooser with the program's file types,
// the type and the conversion choices of last time preset, and after OK the
// choices handed on to the writer through SaveOptions. What it remembers
// lives in a SaveDialogMemory the caller keeps for the program's run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/app_records.h"
#include "platform/ui/win_types.h"

class CDocTemplate;

constexpr size_t kCustomFilterSize = 50;

struct FileDialogMemory {
  uint32_t filterIndex = 0;  // counted from 1; 0: the custom type
  char savedCustomFilter[kCustomFilterSize] = {};   // description, pattern, each NUL-ended
  char customFilterBuffer[kCustomFilterSize] = {};  // the dialog's working copy
};

struct SaveDialogMemory : FileDialogMemory {
  int16_t lineEnd = 0;
  int16_t encoding = 0;
  int16_t widenKana = 0;
};

// The file types as NUL-ended pairs: the template's (with none, every
// template's of the application), those of string 55, all files. With a
// template that added a pair, `defaultExtension` gets its extension without
// the dot.
std::string BuildFilterList(const CDocTemplate* docTemplate, std::string* defaultExtension);

// After a confirmed dialog: a pattern the user typed (in the working
// buffer) picks the first type whose pattern contains it, else becomes the
// custom type; without one, the type the dialog ended on is kept.
void StoreFilterMemory(FileDialogMemory& memory, const std::string& filterList,
                       uint32_t endedOnIndex);

// Asks for the name to save under; false when cancelled (nothing stored).
bool PromptFileName(std::string& name, UINT titleId, DWORD flags, const CDocTemplate* docTemplate,
                    int16_t savePurpose, SaveDialogMemory& memory, SaveOptions& options);
