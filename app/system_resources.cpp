/*
 * Two measures of the machine are taken and put into words: available memory, from /proc/meminfo
 * with sysconf as the fallback, and the unused share of the open-file limit. The parsing and the
 * percentage are functions of their arguments alone, apart from the calls that read the system.
 */
#include "app/system_resources.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "settings/thousands_separator.h"

namespace {

constexpr int kWholePercent = 100;
constexpr uint64_t kBytesPerKilobyte = 1024;
constexpr char kMemAvailable[] = "MemAvailable:";

}  // namespace

uint64_t AvailableKilobytesOfMeminfo(const std::string& meminfo) {
  std::istringstream lines(meminfo);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(kMemAvailable, 0) != 0) continue;
    // sizeof counts the terminating zero, so one less starts right after the colon. "MemAvailable:
    // 8192 kB" gives 8192; the unit is not read.
    std::istringstream fields(line.substr(sizeof kMemAvailable - 1));
    uint64_t kilobytes = 0;
    if (fields >> kilobytes) return kilobytes;
    return 0;
  }
  return 0;
}

uint64_t AvailableMemoryKilobytes() {
  std::ifstream file("/proc/meminfo");
  if (file) {
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Zero stands for not found here, so it too leads on to the page counts below.
    if (const uint64_t kilobytes = AvailableKilobytesOfMeminfo(text)) return kilobytes;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Multiplied as 64-bit values before dividing: 1000 pages of 4096 bytes are 4000 KB.
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / kBytesPerKilobyte;
}

int FreePercent(uint64_t open, uint64_t limit) {
  if (limit == 0) return kWholePercent;
  // The soft limit can be lowered below the number already open; that counts as none free instead
  // of wrapping around.
  const uint64_t free = open >= limit ? 0 : limit - open;
  // 128 bits: the product must not overflow even for a limit near 2^64.
  using Wide = unsigned __int128;
  // Rounded down: 3 open of 1024 leave 1021, and 102100 / 1024 gives 99.
  return static_cast<int>(Wide{free} * kWholePercent / limit);
}

int FreeFileDescriptorPercent() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return kWholePercent;
  }
  std::error_code error;
  uint64_t open = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
       it.increment(error)) {
    ++open;
  }
  // A listing that fails midway gives 100, not a percentage from a partial count.
  if (error) return kWholePercent;
  // The listing itself held one descriptor.
  if (open > 0) --open;
  return FreePercent(open, limit.rlim_cur);
}

std::string AvailableMemoryText(uint64_t kilobytes, char separator) {
  // Capped before the cast, which could otherwise turn a large amount negative: 3,000,000,000
  // shows as 2,147,483,647.
  const auto shown = static_cast<int32_t>(std::min<uint64_t>(kilobytes, INT32_MAX));
  std::string text;
  FormatGrouped(shown, separator, text);
  return text + " KB 使用可能";
}

std::string FreeResourceText(int percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%d%% 使用可能", std::clamp(percent, 0, kWholePercent));
  return text;
}
