#pragma once
// Accelerator tables: keys that issue commands before the focused window
// sees them.

#include <cstddef>
#include <cstdint>

struct AcceleratorResource {
  const char* keys;  // a key sequence in the toolkit's portable text ("Ctrl+Ins")
  uint32_t cmd;
};

struct AcceleratorTable {
  uint32_t id;
  const AcceleratorResource* entries;
  size_t count;
};

// The accelerator table with resource id `id`, or null.
const AcceleratorTable* FindAcceleratorTable(uint32_t id);
