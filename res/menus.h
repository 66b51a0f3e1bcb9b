#pragma once
// Menu resources in the layout of a menu template: items in order, a popup
// followed by its own items, the last item of every level marked MF_END.
// Texts are UTF-8 and keep the resource's mnemonic pairs: "(" 0x1E, a Latin
// letter, 0x1F, a half-width katakana letter, ")". A TAB separates the
// accelerator text shown at the right.

#include <cstddef>
#include <cstdint>

enum MenuItemFlags : uint16_t {
  MF_GRAYED = 0x0001,
  MF_CHECKED = 0x0008,
  MF_POPUP = 0x0010,
  MF_END = 0x0080,
  MF_SEPARATOR = 0x0800,
};

struct MenuItemResource {
  uint16_t flags;
  uint32_t id;  // 0 for popups and separators
  const char* text;
};

struct MenuResource {
  uint32_t id;
  const MenuItemResource* items;
  size_t count;
};

// The menu with resource id `id`, or null.
const MenuResource* FindMenuResource(uint32_t id);
