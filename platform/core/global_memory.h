#pragma once
// Moveable global memory: handles over heap or mapped blocks with 32-bit
// sizes and lock counts. Large blocks are mapped so that growing and
// shrinking them moves pages instead of copying bytes.
//
// Tests can make any chosen allocation fail through the allocation budget.

#include <cstdint>

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

enum GlobalFlags : unsigned {
  GMEM_FIXED = 0x0000,
  GMEM_MOVEABLE = 0x0002,
  GMEM_ZEROINIT = 0x0040,
};

// A handle, or null when memory is exhausted (or the budget says so).
HGLOBAL GlobalAlloc(unsigned flags, uint32_t bytes);
// A handle (possibly different) whose leading bytes are kept, or null with the
// old block untouched. A locked block is refused.
HGLOBAL GlobalReAlloc(HGLOBAL handle, uint32_t bytes, unsigned flags);
void* GlobalLock(HGLOBAL handle);
// Returns the lock count left.
unsigned GlobalUnlock(HGLOBAL handle);
// Null on success; the handle back when it could not be freed.
HGLOBAL GlobalFree(HGLOBAL handle);
uint32_t GlobalSize(HGLOBAL handle);

// Fault injection: after `allocations` more successful GlobalAlloc or growing
// GlobalReAlloc calls, every further one fails until the budget is cleared.
void SetGlobalAllocationBudget(long allocations);
void ClearGlobalAllocationBudget();
// Allocations (GlobalAlloc and growing GlobalReAlloc) granted since start.
long GlobalAllocationCount();
