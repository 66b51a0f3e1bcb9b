#pragma once
// Accelerator tables: keys that issue commands before the focused window
// sees them.

#include <cstddef>
#include <cstdint>

struct AcceleratorResource {
  uint8_t fVirt;  // AcceleratorFlags; every entry here is FVIRTKEY
  uint16_t key;   // virtual-key code
  uint32_t cmd;
};

struct AcceleratorTable {
  uint32_t id;
  const AcceleratorResource* entries;
  size_t count;
};

// The accelerator table with resource id `id`, or null.
const AcceleratorTable* FindAcceleratorTable(uint32_t id);
