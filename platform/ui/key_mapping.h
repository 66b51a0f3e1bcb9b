#pragma once
// Between Qt's keys and virtual-key codes, and the key state the handlers
// read with GetKeyState: while a key or mouse message is being handled, the
// state of Shift, Ctrl and Alt at the time of that message.

#include <QKeySequence>
#include <Qt>

#include "platform/ui/virtual_keys.h"
#include "platform/ui/win_types.h"

// The virtual key of a Qt key, or 0 when it has none.
UINT VirtualKeyFromQtKey(int key);
// The Qt key of a virtual key, or 0.
int QtKeyFromVirtualKey(UINT vk);
// An accelerator entry as a key sequence (empty when the key has no Qt key).
QKeySequence AcceleratorKeySequence(uint8_t fVirt, uint16_t key);

// High bit set (negative) while the key is down. Only VK_SHIFT, VK_CONTROL
// and VK_MENU are known; other keys read as up.
short GetKeyState(int vk);

// Makes GetKeyState answer from `modifiers` for its lifetime.
class MessageKeyState {
 public:
  explicit MessageKeyState(Qt::KeyboardModifiers modifiers);
  ~MessageKeyState();
  MessageKeyState(const MessageKeyState&) = delete;
  MessageKeyState& operator=(const MessageKeyState&) = delete;

 private:
  Qt::KeyboardModifiers m_previous;
  bool m_hadPrevious;
};
