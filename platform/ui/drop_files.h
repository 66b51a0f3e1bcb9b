#pragma once
// Files dropped on a window from a file manager, in the order the drop
// listed them. Only local files count; paths are the file system's bytes
// (UTF-8 or not, see local_file_name.h).

#include <string>
#include <vector>

#include "platform/ui/win_types.h"

struct DropFiles {
  std::vector<std::string> files;
};
using HDROP = DropFiles*;

// With index 0xFFFFFFFF the number of files; otherwise copies file `index`
// into `buffer` (cut to size - 1 bytes at a character boundary, always
// terminated) and answers its full length; 0 for a bad index.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// The drop's files are released; the handle is not used afterwards.
void DragFinish(HDROP drop);
