#include "document/huge_array.h"

#include "platform/core/exceptions.h"

namespace huge_array_detail {
namespace {
// A block may have been locked more than once before it came here (Attach of
// a block its producer still held locked): unlock until nothing is left.
void UnlockCompletely(HGLOBAL handle) {
  while (GlobalUnlock(handle) != 0) {
  }
}
}  // namespace

void ResizeBlock(HGLOBAL& handle, void*& data, uint32_t bytes) {
  assert(bytes != 0);
  if (handle == nullptr) {
    HGLOBAL fresh = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (fresh == nullptr) ThrowMemoryException();
    handle = fresh;
    data = GlobalLock(fresh);
    return;
  }
  UnlockCompletely(handle);
  HGLOBAL moved = GlobalReAlloc(handle, bytes, GMEM_MOVEABLE);
  if (moved == nullptr) {
    data = GlobalLock(handle);
    ThrowMemoryException();
  }
  handle = moved;
  data = GlobalLock(moved);
}

void ReleaseBlock(HGLOBAL handle) {
  if (handle == nullptr) return;
  UnlockCompletely(handle);
  GlobalFree(handle);
}

void ThrowMemoryException() { throw CMemoryException(); }
}  // namespace huge_array_detail
