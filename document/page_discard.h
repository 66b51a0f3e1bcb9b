#pragma once
// Giving the pages of big mapped blocks back to the system where their bytes
// are no longer needed, before the blocks shrink or are freed.

#include <cstddef>

inline constexpr size_t kMinDiscardBytes = size_t{64} << 20;

// The pages wholly inside [data, data + bytes) go back to the system; they
// read as zeros afterwards.
void DiscardPages(void* data, size_t bytes);

// The same for a big block about to be freed, on several threads at once:
// freeing its pages one by one on one thread takes about a tenth of a second
// a gigabyte. Below kMinDiscardBytes this does nothing.
void DiscardPagesParallel(void* data, size_t bytes);
