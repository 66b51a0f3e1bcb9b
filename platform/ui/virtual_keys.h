#pragma once
// Virtual-key codes as the key handlers and the accelerator table name them.
// Letters and digits are their upper-case ASCII codes ('A', '0').

#include <cstdint>

enum VirtualKey : uint16_t {
  VK_TAB = 0x09,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_F1 = 0x70,
  VK_F6 = 0x75,
  VK_F24 = 0x87,
};

// Accelerator-table flags.
enum AcceleratorFlags : uint8_t {
  FVIRTKEY = 0x01,
  FSHIFT = 0x04,
  FCONTROL = 0x08,
  FALT = 0x10,
};
