#pragma once
// The key state the handlers read with GetKeyState: while a key or mouse
// message is being handled, the state of Ctrl at the time of that message.

#include <Qt>
#include <optional>

// The key GetKeyState knows; others read as up.
enum VirtualKey : int { VK_CONTROL = 0x11 };

// High bit set (negative) while the key is down.
short GetKeyState(int vk);

// Makes GetKeyState answer from `modifiers` for its lifetime.
class MessageKeyState {
 public:
  explicit MessageKeyState(Qt::KeyboardModifiers modifiers);
  ~MessageKeyState();
  MessageKeyState(const MessageKeyState&) = delete;
  MessageKeyState& operator=(const MessageKeyState&) = delete;

 private:
  std::optional<Qt::KeyboardModifiers> m_previous;
};
