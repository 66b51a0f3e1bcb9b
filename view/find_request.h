#pragma once
// One search, as the frame hands it from the find dialog to the active view.

#include <string>

#include "platform/ui/win_types.h"

struct FindRequest {
  // Code page 932, as typed (at most 127 bytes); a character the code page
  // cannot hold is kUnmatchableFindByte (platform/ui/find_replace_dialog.h),
  // and the text is then never found.
  std::string what;
  BOOL down = TRUE;  // towards the end of the text
  BOOL matchCase = FALSE;
  // Only matches with a word separator, or the text's edge, on both sides.
  BOOL wholeWord = FALSE;
};
