#include "platform/core/user_interface.h"

#include <cassert>
#include <cstdio>

#include "res/string_table.h"

namespace {

HeadlessUserInterface& DefaultUserInterface() {
  static HeadlessUserInterface headless;
  return headless;
}

UserInterface* g_userInterface = nullptr;

}  // namespace

void UserInterface::BeginWaitCursor() {
  ++m_waitCursorCount;
  if (m_waitCursorCount == 1) ShowWaitCursor(true);
}

void UserInterface::EndWaitCursor() {
  // An unmatched End is forgiven rather than driving the count negative.
  if (m_waitCursorCount == 0) return;
  --m_waitCursorCount;
  if (m_waitCursorCount == 0) ShowWaitCursor(false);
}

void UserInterface::RestoreWaitCursor() {
  assert(m_waitCursorCount >= 0);
  ShowWaitCursor(m_waitCursorCount > 0);
}

bool IsAnswerOfStyle(int answer, unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    default: return answer == IDOK;
  }
}

int FirstAnswerOfStyle(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

int HeadlessUserInterface::MessageBox(const std::string& text, unsigned style) {
  if (m_printMessages) std::fprintf(stderr, "%s\n", text.c_str());
  return IsAnswerOfStyle(m_defaultAnswer, style) ? m_defaultAnswer : FirstAnswerOfStyle(style);
}

UserInterface& GetUserInterface() {
  return g_userInterface ? *g_userInterface : DefaultUserInterface();
}

UserInterface* SetUserInterface(UserInterface* ui) {
  UserInterface* previous = g_userInterface;
  g_userInterface = ui;
  return previous;
}

int AfxMessageBox(const std::string& text, unsigned style) {
  return GetUserInterface().MessageBox(text, style);
}

int AfxMessageBox(uint32_t id, unsigned style) { return AfxMessageBox(LoadString(id), style); }

void MessageBeep(unsigned style) { GetUserInterface().MessageBeep(style); }
