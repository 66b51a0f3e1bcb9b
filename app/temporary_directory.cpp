/*
 * The temporary directory comes from the environment, and paths are tested against it purely as
 * text, without asking the file system.
 */
#include "app/temporary_directory.h"

#include <cstdlib>

std::string TemporaryDirectory() {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset.
    if (value && *value) return value;
  }
  return "/tmp";
}

bool IsInTemporaryDirectory(const std::string& path, const std::string& directory) {
  if (directory.empty() || path.size() < directory.size()) return false;
  for (size_t i = 0; i < directory.size(); ++i) {
    // Only ASCII letters are folded; other bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; };
    if (lower(path[i]) != lower(directory[i])) return false;
  }
  return true;
}
