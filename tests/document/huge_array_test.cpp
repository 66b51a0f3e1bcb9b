/*
 * Checks that a growable array keeps its memory block, capacity and count consistent while it is
 * appended to, resized, detached and attached. The tests read the array's fields directly, so they
 * fix its bookkeeping as well as its contents. Failures are provoked through a global allocation
 * budget, and the state afterwards is compared with the state before. Because that budget is
 * shared by the whole process, it is set through a guard that clears it at the end of a scope.
 */
#include "document/huge_array.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/exceptions.h"

namespace {
// Clears the allocation budget however a test ends.
struct BudgetGuard {
  explicit BudgetGuard(long allocations) { SetGlobalAllocationBudget(allocations); }
  ~BudgetGuard() { ClearGlobalAllocationBudget(); }
};

// Gives 1, 8, 15, 22 and so on: no entry is zero and neighbours differ, so a lost, cleared or
// shifted element is noticed.
void Fill(OffsetTable& t, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) t.Append(i * 7 + 1);
}
}  // namespace

TEST(HugeArray, NewArrayIsEmpty) {
  OffsetTable t;
  EXPECT_EQ(t.capacity, 0u);
  EXPECT_EQ(t.handle, nullptr);
  EXPECT_EQ(t.data, nullptr);
  EXPECT_EQ(t.count, 0u);
  EXPECT_EQ(t.growBy, 0u);
}

TEST(HugeArray, ResizeToTheCurrentCapacityChangesNothing) {
  HugeBuffer b;
  uint8_t* p = b.Resize(10);
  b.data[3] = 42;
  const HGLOBAL handle = b.handle;
  const long before = GlobalAllocationCount();
  EXPECT_EQ(b.Resize(10), p);
  EXPECT_EQ(b.handle, handle);
  EXPECT_EQ(b.data[3], 42);
  EXPECT_EQ(GlobalAllocationCount(), before);
}

TEST(HugeArray, GrowthIsGrowByPlusOne) {
  OffsetTable t;
  t.Append(5);
  EXPECT_EQ(t.capacity, 1u);
  EXPECT_EQ(t.Append(6), 1u);
  EXPECT_EQ(t.capacity, 2u);

  OffsetTable g;
  g.growBy = 32;
  // Reserving 32 first makes the fill end exactly at capacity. Growing from empty would have gone
  // to 33 and left a free slot.
  g.Resize(32);
  Fill(g, 32);
  EXPECT_EQ(g.capacity, 32u);
  EXPECT_EQ(g.Append(99), 32u);
  // A full array grows by growBy + 1, here 32 + 32 + 1 = 65. With growBy 0 that is one slot at a
  // time, as above.
  EXPECT_EQ(g.capacity, 65u);
  for (uint32_t i = 0; i < 32; ++i) ASSERT_EQ(g.data[i], i * 7 + 1);
}

TEST(HugeArray, ResizeBelowCountClipsAndKeeps) {
  OffsetTable t;
  Fill(t, 10);
  t.Resize(4);
  EXPECT_EQ(t.count, 4u);
  EXPECT_EQ(t.capacity, 4u);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(t.data[i], i * 7 + 1);
  // Growing adds capacity only; the entries clipped before don't come back into the count.
  t.Resize(8);
  EXPECT_EQ(t.count, 4u);
}

TEST(HugeArray, FailuresLeaveTheArrayAsItWas) {
  struct Row {
    const char* name;
    void (*act)(OffsetTable&);
  };
  const Row rows[] = {
      {"growing Append", [](OffsetTable& t) { t.Append(1); }},
      {"growing Resize", [](OffsetTable& t) { t.Resize(t.capacity + 1000); }},
      {"size beyond 32 bits", [](OffsetTable& t) { t.Resize(OffsetTable::kMaxElements + 1); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    OffsetTable t;
    t.growBy = 3;
    // With growBy 3 the first Append goes from 0 to 4 slots, so four entries fill the array and
    // the next Append has to allocate.
    Fill(t, 4);  // full: capacity 4
    ASSERT_EQ(t.capacity, t.count);
    const HGLOBAL handle = t.handle;
    uint32_t* data = t.data;
    {
      // The inner scope ends the budget before the Append further down, which needs to allocate
      // again.
      BudgetGuard noMore(0);
      EXPECT_THROW(r.act(t), CMemoryException);
    }
    EXPECT_EQ(t.handle, handle);
    EXPECT_EQ(t.data, data);
    EXPECT_EQ(t.capacity, 4u);
    EXPECT_EQ(t.count, 4u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(t.data[i], i * 7 + 1);
    EXPECT_EQ(t.Append(100), 4u);  // still usable
    EXPECT_EQ(t.data[3], 22u);
  }
}

TEST(HugeArray, FailedFirstAllocationKeepsTheArrayEmpty) {
  HugeBuffer b;
  BudgetGuard noMore(0);
  EXPECT_THROW(b.Resize(100), CMemoryException);
  EXPECT_EQ(b.handle, nullptr);
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.capacity, 0u);
}

TEST(HugeArray, DetachAndAttachMoveTheBlockWithoutCopying) {
  HugeBuffer empty;
  empty.growBy = 9;
  EXPECT_EQ(empty.Detach(), nullptr);
  EXPECT_EQ(empty.growBy, 9u);

  HugeBuffer source;
  source.growBy = 5;
  source.Resize(64);
  source.data[63] = 0xAB;
  uint8_t* address = source.data;
  const HGLOBAL block = source.Detach();
  EXPECT_EQ(source.handle, nullptr);
  EXPECT_EQ(source.data, nullptr);
  EXPECT_EQ(source.capacity, 0u);
  EXPECT_EQ(source.growBy, 5u);

  HugeBuffer owner;
  owner.growBy = 2;
  owner.Attach(block, 64);
  EXPECT_EQ(owner.handle, block);
  EXPECT_EQ(owner.data, address);
  EXPECT_EQ(owner.capacity, 64u);
  EXPECT_EQ(owner.growBy, 2u);
  EXPECT_EQ(owner.data[63], 0xAB);
  // The block arrived still locked once and is locked again here; a resize
  // must unlock it completely to move it.
  owner.Resize(1 << 21);
  EXPECT_EQ(owner.data[63], 0xAB);
}

TEST(HugeArray, AttachNullKeepsEmptyAndAttachedEmptyBlockIsReleased) {
  HugeBuffer b;
  b.Attach(nullptr, 10);
  EXPECT_EQ(b.handle, nullptr);
  EXPECT_EQ(b.capacity, 0u);

  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  GlobalLock(block);
  GlobalLock(block);
  // Capacity is 0 although a block is held. Resize(0) then asks for the current capacity, yet it
  // must release the block instead of returning early as for an unchanged size.
  b.Attach(block, 0);
  EXPECT_EQ(b.handle, block);
  b.Resize(0);  // releases it; the leak checker of the sanitizer build would see it otherwise
  EXPECT_EQ(b.handle, nullptr);
  EXPECT_EQ(b.data, nullptr);
}

TEST(HugeArray, OffsetTableBeyond64KiB) {
  constexpr uint32_t kEntries = 70000;  // 280 000 bytes
  OffsetTable t;
  t.growBy = 1000;
  for (uint32_t i = 0; i < kEntries; ++i) t.Append(i * 3);
  // Growing in steps of 1001 ends at 70 070 slots; this trims the array to the 70 000 in use.
  t.Resize(t.count);
  ASSERT_EQ(t.capacity, kEntries);
  const auto* bytes = reinterpret_cast<const uint8_t*>(t.data);
  for (uint32_t i = 0; i < kEntries; i += 997) {
    uint32_t v;
    std::memcpy(&v, bytes + uint64_t{i} * 4, 4);
    ASSERT_EQ(v, i * 3);
  }
  for (uint32_t i = 0; i < kEntries; ++i) ASSERT_EQ(t.data[i], i * 3);
}
