/*
 * Translates keys both ways between Qt and virtual-key codes, builds accelerator sequences from
 * the result, and answers GetKeyState. Letters, digits and function keys are converted by
 * arithmetic, the others through one table searched from either side. GetKeyState reads a modifier
 * state shared by the whole file, which a MessageKeyState sets when constructed and puts back when
 * destroyed, so nested objects must end in reverse order. With none alive, Qt is asked for the
 * keyboard's present state.
 */
#include "platform/ui/key_mapping.h"

#include <QGuiApplication>
#include <optional>
#include <utility>

namespace {

// The keys the handlers and the accelerator table name; others reach no key
// handler (their characters still arrive).
constexpr std::pair<int, UINT> kKeys[] = {
    {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},     {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},      {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},        {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT}};

std::optional<Qt::KeyboardModifiers> g_messageModifiers;

}  // namespace

UINT VirtualKeyFromQtKey(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<UINT>(key);  // the same ASCII codes
  }
  // Both ranges are contiguous, so the offset carries over: F5 becomes VK_F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  for (auto [qt, vk] : kKeys) {
    if (qt == key) return vk;
  }
  return 0;
}

int QtKeyFromVirtualKey(UINT vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  // VK_TAB stands in the table twice; the search has to meet Key_Tab before Key_Backtab, so the
  // order of those two entries matters.
  for (auto [qt, v] : kKeys) {
    if (v == vk) return qt;  // the first entry is the main key
  }
  return 0;
}

QKeySequence AcceleratorKeySequence(uint8_t fVirt, uint16_t key) {
  // Without FVIRTKEY, `key` is used as the Qt key code unchanged. FVIRTKEY | FCONTROL with 'S'
  // gives Ctrl+S.
  const int qtKey = (fVirt & FVIRTKEY) ? QtKeyFromVirtualKey(key) : key;
  if (qtKey == 0) return QKeySequence();
  Qt::KeyboardModifiers modifiers;
  if (fVirt & FSHIFT) modifiers |= Qt::ShiftModifier;
  if (fVirt & FCONTROL) modifiers |= Qt::ControlModifier;
  if (fVirt & FALT) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKey)));
}

short GetKeyState(int vk) {
  const Qt::KeyboardModifiers modifiers =
      g_messageModifiers ? *g_messageModifiers : QGuiApplication::queryKeyboardModifiers();
  Qt::KeyboardModifier wanted;
  switch (vk) {
    case VK_SHIFT: wanted = Qt::ShiftModifier; break;
    case VK_CONTROL: wanted = Qt::ControlModifier; break;
    case VK_MENU: wanted = Qt::AltModifier; break;
    default: return 0;
  }
  return modifiers.testFlag(wanted) ? static_cast<short>(0x8000) : 0;
}

// NoModifier alone could mean either a message with no modifier down or no message at all. The
// flag tells them apart, so that the destructor can return GetKeyState to querying the keyboard.
MessageKeyState::MessageKeyState(Qt::KeyboardModifiers modifiers)
    : m_previous(g_messageModifiers.value_or(Qt::NoModifier)),
      m_hadPrevious(g_messageModifiers.has_value()) {
  g_messageModifiers = modifiers;
}

MessageKeyState::~MessageKeyState() {
  if (m_hadPrevious) {
    g_messageModifiers = m_previous;
  } else {
    g_messageModifiers.reset();
  }
}
