/*
 * A start counts as a file manager's when the program's own marker is "1" or, failing that, when
 * the launcher's variables name this entry and this process.
 */
#include "app/shell_open_mode.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

bool IsShellOpenStart(const char* launchedDesktopFile, const char* launchedPid, long pid,
                      const std::string& entryName) {
  if (!launchedDesktopFile || !launchedPid || entryName.empty()) return false;
  const std::string_view file(launchedDesktopFile);
  const size_t slash = file.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  if (name != entryName) return false;
  char* end = nullptr;
  const long launched = std::strtol(launchedPid, &end, 10);
  // The whole text must be a number: for process 123, "123" matches, while "123x" and an empty
  // text do not.
  return end != launchedPid && *end == '\0' && launched == pid;
}

bool IsShellOpenStart(const std::string& entryName) {
  const char* marker = std::getenv(kShellOpenVariable);
  // Compared before the removal below, after which the text behind marker must not be read.
  const bool marked = marker && std::string_view(marker) == "1";
  unsetenv(kShellOpenVariable);
  if (marked) return true;
  return IsShellOpenStart(std::getenv("GIO_LAUNCHED_DESKTOP_FILE"),
                          std::getenv("GIO_LAUNCHED_DESKTOP_FILE_PID"), static_cast<long>(getpid()),
                          entryName);
}
