#include "platform/core/global_memory.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

struct GlobalBlock {
  void* data = nullptr;
  uint32_t size = 0;
  unsigned locks = 0;
  size_t mappedBytes = 0;  // 0 for heap blocks
};

namespace {
// Blocks from this size on are mapped: page faults are the cost of a large
// block, huge pages cut them, and mremap resizes without copying.
constexpr size_t kMapThreshold = size_t{1} << 20;
constexpr size_t kHugePage = size_t{2} << 20;

long g_budget = -1;  // -1: unlimited
long g_granted = 0;

bool GrantAllocation() {
  if (g_budget == 0) return false;
  if (g_budget > 0) --g_budget;
  ++g_granted;
  return true;
}

size_t RoundToHugePages(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// A mapping of `bytes` aligned to a huge page, so the whole block can use them.
void* MapAligned(size_t bytes) {
  const size_t span = bytes + kHugePage;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const uintptr_t end = start + span, used = aligned + bytes;
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// Moves `block` to storage of `bytes`, keeping the leading bytes. Mapped
// memory comes zeroed; heap growth is zeroed by the caller when asked.
bool ResizeStorage(GlobalBlock& block, uint32_t bytes) {
  if (block.mappedBytes == 0 && bytes < kMapThreshold) {
    void* p = std::realloc(block.data, bytes ? bytes : 1);
    if (!p) return false;
    block.data = p;
    return true;
  }
  const size_t mapped = RoundToHugePages(bytes ? bytes : 1);
  if (block.mappedBytes != 0) {
    if (mapped == block.mappedBytes) return true;
    void* p = mremap(block.data, block.mappedBytes, mapped, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) return false;
    if (mapped > block.mappedBytes) madvise(p, mapped, MADV_HUGEPAGE);
    block.data = p;
    block.mappedBytes = mapped;
    return true;
  }
  void* p = MapAligned(mapped);
  if (!p) return false;
  std::memcpy(p, block.data, block.size);
  std::free(block.data);
  block.data = p;
  block.mappedBytes = mapped;
  return true;
}
}  // namespace

HGLOBAL GlobalAlloc(unsigned flags, uint32_t bytes) {
  if (!GrantAllocation()) return nullptr;
  auto* block = new (std::nothrow) GlobalBlock;
  if (!block) return nullptr;
  if (bytes >= kMapThreshold) {
    block->mappedBytes = RoundToHugePages(bytes);
    block->data = MapAligned(block->mappedBytes);
  } else {
    block->data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                          : std::malloc(bytes ? bytes : 1);
  }
  if (!block->data) {
    delete block;
    return nullptr;
  }
  block->size = bytes;
  return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, uint32_t bytes, unsigned flags) {
  if (!handle) return nullptr;
  const uint32_t old = handle->size;
  if (handle->locks != 0) return nullptr;  // a locked block cannot move
  if (bytes > old && !GrantAllocation()) return nullptr;
  if (!ResizeStorage(*handle, bytes)) return nullptr;
  if (bytes > old && (flags & GMEM_ZEROINIT) && handle->mappedBytes == 0) {
    std::memset(static_cast<char*>(handle->data) + old, 0, bytes - old);
  }
  handle->size = bytes;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  if (!handle) return nullptr;
  ++handle->locks;
  return handle->data;
}

unsigned GlobalUnlock(HGLOBAL handle) {
  if (!handle || handle->locks == 0) return 0;
  return --handle->locks;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (!handle) return nullptr;
  if (handle->mappedBytes) {
    munmap(handle->data, handle->mappedBytes);
  } else {
    std::free(handle->data);
  }
  delete handle;
  return nullptr;
}

uint32_t GlobalSize(HGLOBAL handle) { return handle ? handle->size : 0; }

void SetGlobalAllocationBudget(long allocations) { g_budget = allocations; }
void ClearGlobalAllocationBudget() { g_budget = -1; }
long GlobalAllocationCount() { return g_granted; }
