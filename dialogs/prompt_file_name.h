#pragma once
// PromptFileName: the open chooser with its preview, or the save chooser
// with its conversion choices, offering the program's file types with the
// type of last time preset. After OK the choices go on to the loader through
// OpenRequest, or to the writer through SaveOptions. What each dialog
// remembers lives in a memory the caller keeps for the program's run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/app_records.h"
#include "platform/ui/win_types.h"

class CDocTemplate;

constexpr size_t kCustomFilterSize = 50;

struct FileDialogMemory {
  uint32_t filterIndex = 0;                         // counted from 1; 0: the custom type
  char savedCustomFilter[kCustomFilterSize] = {};   // description, pattern, each NUL-ended
  char customFilterBuffer[kCustomFilterSize] = {};  // the dialog's working copy
};

struct OpenDialogMemory : FileDialogMemory {
  int16_t headSelected = 1;
  int16_t previewShown = 0;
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

// After a confirmed dialog: a pattern the user typed in it picks the first
// type whose pattern contains it, else becomes the custom type; without one,
// the type the dialog ended on is kept. The working buffer is not asked: it
// still holds the remembered custom pattern, which nobody typed this time.
void StoreFilterMemory(FileDialogMemory& memory, const std::string& filterList,
                       const std::string& typedPattern, uint32_t endedOnIndex);

// Asks for the file to open, the preview detecting as the two settings
// say; false when cancelled (nothing stored). OK sets `request` to the open
// dialog's origin, asking for the encoding when the preview was shown and
// said to look wrong.
bool PromptFileName(std::string& name, UINT titleId, DWORD flags, const CDocTemplate* docTemplate,
                    bool preferWindowsText, bool recognizeUnicode, OpenDialogMemory& memory,
                    OpenRequest& request);

// Asks for the name to save under; false when cancelled (nothing stored).
bool PromptFileName(std::string& name, UINT titleId, DWORD flags, const CDocTemplate* docTemplate,
                    int16_t savePurpose, SaveDialogMemory& memory, SaveOptions& options);
