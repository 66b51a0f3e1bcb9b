#pragma once
// What the About box reports of the machine: the memory still available to
// programs, and how much of a limited per-process resource is left. Linux
// has neither the global heap nor the window-object heaps the box was
// designed around; these are the nearest measures.

#include <cstdint>
#include <string>

// MemAvailable of /proc/meminfo (memory that new allocations can get without
// swapping) in KB; the free physical pages when that is missing; 0 when
// neither can be read.
uint64_t AvailableMemoryKilobytes();
// The same from the text of a meminfo file; nothing found gives 0.
uint64_t AvailableKilobytesOfMeminfo(const std::string& meminfo);

// The part of the open-file limit (RLIMIT_NOFILE) not in use, 0 to 100;
// 100 when the limit cannot be known.
int FreeFileDescriptorPercent();
// The same for `open` descriptors of `limit`.
int FreePercent(uint64_t open, uint64_t limit);

// "8,192 KB 使用可能": KB grouped with `separator` (larger amounts stop at
// the 32-bit maximum).
std::string AvailableMemoryText(uint64_t kilobytes, char separator);
// "55% 使用可能".
std::string FreeResourceText(int percent);
