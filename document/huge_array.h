#pragma once
// Growable arrays kept in one block of moveable global memory: the text as
// bytes (HugeBuffer) and the line-start table as 32-bit text offsets
// (OffsetTable). A finished array moves to its owner with Detach/Attach and is
// never copied.
//
// While a builder fills an array it counts elements in `count`; once it is
// shrunk to fit (Resize(count)) its length is `capacity`, which is what every
// reader of the document's text and table uses (after Attach `count` is 0).
//
// Invariants: count <= capacity; a held block is locked once for as long as it
// is held and `data` is the address that lock gave; no block means handle,
// data and capacity are all 0. Exhausted memory raises CMemoryException and
// leaves the array exactly as it was.

#include <cassert>
#include <cstdint>

#include "platform/core/global_memory.h"

namespace huge_array_detail {
// Moves the block behind `handle` (held and locked, or none) to `bytes` bytes
// (not 0), keeping its leading bytes, and locks the result. Raises
// CMemoryException with handle, data and the contents unchanged.
void ResizeBlock(HGLOBAL& handle, void*& data, uint32_t bytes);
// Unlocks the block completely, whatever its lock history, and frees it.
void ReleaseBlock(HGLOBAL handle);
[[noreturn]] void ThrowMemoryException();
}  // namespace huge_array_detail

template <class Element>
class HugeArray {
 public:
  static constexpr uint32_t kElementSize = sizeof(Element);
  // Largest element count whose size in bytes fits 32 bits.
  static constexpr uint32_t kMaxElements = UINT32_MAX / kElementSize;

  HugeArray() = default;
  HugeArray(const HugeArray&) = delete;
  HugeArray& operator=(const HugeArray&) = delete;
  ~HugeArray() { Resize(0); }

  // Room for exactly n elements; the first min(capacity, n) are kept, `count`
  // is clipped to n, and n = 0 releases the block.
  Element* Resize(uint32_t n) {
    if (n == capacity && (n != 0 || handle == nullptr)) return data;
    if (n == 0) {
      huge_array_detail::ReleaseBlock(handle);
      handle = nullptr;
      data = nullptr;
    } else {
      if (n > kMaxElements) huge_array_detail::ThrowMemoryException();
      void* address = data;
      huge_array_detail::ResizeBlock(handle, address, n * kElementSize);
      data = static_cast<Element*>(address);
    }
    capacity = n;
    if (count > n) count = n;
    return data;
  }

  // Index of the new element. A full array grows by growBy + 1 elements.
  uint32_t Append(Element value) {
    if (count >= capacity) Grow();
    assert(count < capacity && data != nullptr);
    data[count] = value;
    return count++;
  }

  // Gives the block (still locked once) to the caller and empties the array;
  // growBy stays.
  HGLOBAL Detach() {
    HGLOBAL block = handle;
    handle = nullptr;
    data = nullptr;
    capacity = 0;
    count = 0;
    return block;
  }

  // Takes over `block`, which has room for n elements, on an empty array.
  // count and growBy stay; a null block leaves the array empty.
  void Attach(HGLOBAL block, uint32_t n) {
    assert(handle == nullptr && capacity == 0);
    if (block == nullptr) return;
    handle = block;
    data = static_cast<Element*>(GlobalLock(block));
    capacity = n;
  }

  uint32_t capacity = 0;
  HGLOBAL handle = nullptr;
  Element* data = nullptr;
  uint32_t count = 0;
  uint32_t growBy = 0;

 private:
  [[gnu::noinline]] void Grow() {
    const uint64_t grown = uint64_t{capacity} + growBy + 1;
    if (grown > kMaxElements) huge_array_detail::ThrowMemoryException();
    Resize(static_cast<uint32_t>(grown));
  }
};

using HugeBuffer = HugeArray<uint8_t>;
using OffsetTable = HugeArray<uint32_t>;
