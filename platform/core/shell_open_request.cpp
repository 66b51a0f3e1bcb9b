/*
 * Wraps a path in the text of an open request and takes it out again; both directions share one
 * prefix and suffix, so a path that the first function accepts comes back unchanged from the
 * second.
 */
#include "platform/core/shell_open_request.h"

#include <string_view>

namespace {
constexpr std::string_view kPrefix = "[open(\"";
constexpr std::string_view kSuffix = "\")]";
}  // namespace

std::optional<std::string> MakeShellOpenRequest(const std::string& path) {
  if (path.empty() || path.find('"') != std::string::npos || path.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return std::string(kPrefix) + path + std::string(kSuffix);
}

std::optional<std::string> ParseShellOpenRequest(const std::string& request) {
  if (request.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  // In [open("a")] the prefix is 7 bytes, the closing quote is found at 8 and the size must be 8 +
  // 3 = 11; a quote at 7 means an empty path.
  const size_t end = request.find('"', kPrefix.size());
  if (end == std::string::npos || end == kPrefix.size()) return std::nullopt;
  // The request ends right after the path.
  if (request.size() != end + kSuffix.size() ||
      request.compare(end, kSuffix.size(), kSuffix) != 0) {
    return std::nullopt;
  }
  return request.substr(kPrefix.size(), end - kPrefix.size());
}
