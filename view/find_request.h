#pragma once
// One search, as the frame hands it from the find dialog to the active view.

#include <string>

#include "platform/ui/win_types.h"

struct FindRequest {
  std::string what;  // code page 932, as typed (at most 127 bytes)
  BOOL down = TRUE;  // towards the end of the text
  BOOL matchCase = FALSE;
  // Only matches with a word separator, or the text's edge, on both sides.
  BOOL wholeWord = FALSE;
};
