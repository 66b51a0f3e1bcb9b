/*
 * Answers GetKeyState for Ctrl from the modifiers set by the innermost living MessageKeyState, or
 * by querying Qt when none lives; each object puts back the optional it replaced, empty included.
 */
#include "platform/ui/key_state.h"

#include <QGuiApplication>

namespace {

std::optional<Qt::KeyboardModifiers> g_messageModifiers;

}  // namespace

short GetKeyState(int vk) {
  if (vk != VK_CONTROL) return 0;
  const Qt::KeyboardModifiers modifiers =
      g_messageModifiers ? *g_messageModifiers : QGuiApplication::queryKeyboardModifiers();
  return modifiers.testFlag(Qt::ControlModifier) ? static_cast<short>(0x8000) : 0;
}

MessageKeyState::MessageKeyState(Qt::KeyboardModifiers modifiers) : m_previous(g_messageModifiers) {
  g_messageModifiers = modifiers;
}

MessageKeyState::~MessageKeyState() { g_messageModifiers = m_previous; }
