/*
 * Answers queries about a list of dropped files and empties it when the caller is finished; a null
 * drop counts as having no files.
 */
#include "platform/ui/drop_files.h"

#include <cstring>

#include "platform/core/profile.h"

namespace {

constexpr UINT kQueryCount = 0xFFFFFFFF;

}  // namespace

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  if (!drop) return 0;
  if (index == kQueryCount) return static_cast<UINT>(drop->files.size());
  if (index >= drop->files.size()) return 0;
  const std::string& file = drop->files[index];
  if (buffer && size > 0) {
    // One byte is reserved for the terminator: size 10 copies at most 9.
    const size_t n = Utf8PrefixLength(file, size - 1);
    std::memcpy(buffer, file.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<UINT>(file.size());
}

void DragFinish(HDROP drop) {
  if (drop) drop->files.clear();
}
