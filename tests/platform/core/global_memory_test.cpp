/*
 * Checks the movable memory blocks: contents across resizing, lock counts, and allocation failures
 * made on purpose through a budget.
 */
#include "platform/core/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, ReAllocKeepsTheLeadingBytesAcrossTheMappingThreshold) {
  // One block starts small and one at 3 MiB, so the sizes below cross between small and large in
  // both directions.
  for (uint32_t start : {100u, 3u << 20}) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, start);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<uint8_t*>(GlobalLock(h));
    for (uint32_t i = 0; i < 100; ++i) p[i] = uint8_t(i);
    EXPECT_EQ(GlobalUnlock(h), 0u);
    for (uint32_t size : {5u << 20, 64u, 9u << 20, 50u}) {
      h = GlobalReAlloc(h, size, GMEM_MOVEABLE);
      ASSERT_NE(h, nullptr);
      EXPECT_EQ(GlobalSize(h), size);
      p = static_cast<uint8_t*>(GlobalLock(h));
      // The smallest size in the list is 50, so only the first 50 of the 100 bytes written survive
      // each step.
      for (uint32_t i = 0; i < 50; ++i) ASSERT_EQ(p[i], i) << "size " << size;
      GlobalUnlock(h);
    }
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
}

TEST(GlobalMemory, LockCountsAndLockedBlocksStayPut) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  void* p = GlobalLock(h);
  EXPECT_EQ(GlobalLock(h), p);
  // Growing may have to move the block, which would leave `p` dangling, so a locked block refuses
  // and keeps its size.
  EXPECT_EQ(GlobalReAlloc(h, 1 << 22, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GlobalSize(h), 16u);
  EXPECT_EQ(GlobalUnlock(h), 1u);
  EXPECT_EQ(GlobalUnlock(h), 0u);
  // Unlocking a block whose count is already zero leaves it at zero.
  EXPECT_EQ(GlobalUnlock(h), 0u);
  GlobalFree(h);
}

TEST(GlobalMemory, BudgetFailsTheChosenAllocation) {
  // The first allocation uses up the budget of one, so the second allocation and the growing call
  // fail.
  SetGlobalAllocationBudget(1);
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), nullptr);
  EXPECT_EQ(GlobalReAlloc(first, 64, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GlobalSize(first), 8u);
  EXPECT_EQ(GlobalReAlloc(first, 4, GMEM_MOVEABLE), first);  // shrinking needs no budget
  ClearGlobalAllocationBudget();
  EXPECT_NE(GlobalReAlloc(first, 64, GMEM_MOVEABLE), nullptr);
  GlobalFree(first);
}
