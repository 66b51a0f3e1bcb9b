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
// Blocks from this size on are mapped, so that mremap resizes them without
// copying; mappings grow in steps of kMapStep. Huge pages are not asked
// for: filling a fresh block of a gigabyte then waits for the kernel to
// compact memory, which costs more than the page faults they save.
constexpr size_t kMapThreshold = size_t{1} << 20;
constexpr size_t kMapStep = size_t{2} << 20;

long g_budget = -1;  // -1: unlimited
long g_granted = 0;

bool GrantAllocation() {
  if (g_budget == 0) return false;
  if (g_budget > 0) --g_budget;
  ++g_granted;
  return true;
}

size_t RoundToMapSteps(size_t bytes) { return (bytes + kMapStep - 1) & ~(kMapStep - 1); }

void* Map(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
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
  const size_t mapped = RoundToMapSteps(bytes ? bytes : 1);
  if (block.mappedBytes != 0) {
    if (mapped == block.mappedBytes) return true;
    void* p = mremap(block.data, block.mappedBytes, mapped, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) return false;
    block.data = p;
    block.mappedBytes = mapped;
    return true;
  }
  void* p = Map(mapped);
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
    block->mappedBytes = RoundToMapSteps(bytes);
    block->data = Map(block->mappedBytes);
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
