/*
 * Passes messages, beeps, the wait cursor and progress from core code to the installed interface,
 * or to a static headless one when none is set. The installed interface and pane are plain
 * pointers that must outlive their installation. CProgress objects form a chain through
 * g_progress: an inner one maps its count into the share its outer one granted, and the outermost
 * alone keeps the clock and the percent shown.
 */
#include "platform/core/user_interface.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "res/string_table.h"

namespace {

HeadlessUserInterface& DefaultUserInterface() {
  static HeadlessUserInterface headless;
  return headless;
}

UserInterface* g_userInterface = nullptr;
ProgressPane* g_progressPane = nullptr;
// The innermost CProgress alive on this thread (the UI thread's, in the program).
thread_local CProgress* g_progress = nullptr;
constexpr uint64_t kBasisPoints = 10000;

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
  // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x0024 and is
  // compared as 0x0004.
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
  // With IDCANCEL as the default, an MB_OKCANCEL box answers IDCANCEL, but an MB_YESNO box lacks
  // that button and answers IDYES.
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

void UserInterface::ShowProgress(int percent) {
  if (g_progressPane) g_progressPane->ShowProgress(percent);
}

void UserInterface::EndProgress() {
  if (g_progressPane) g_progressPane->EndProgress();
}

ProgressPane* SetProgressPane(ProgressPane* pane) {
  ProgressPane* previous = g_progressPane;
  g_progressPane = pane;
  return previous;
}

CProgress::CProgress(uint64_t total)
    : m_ui(GetUserInterface()), m_outer(g_progress), m_total(total) {
  // The share is copied once, so the outer Set must come before the inner object is built. Without
  // a nestedEnd the span is 0 and inner work does not move the percent.
  if (m_outer) {
    m_base = m_outer->m_nestedBase;
    m_span = m_outer->m_nestedSpan;
  } else {
    m_start = std::chrono::steady_clock::now();
  }
  g_progress = this;
}

CProgress::~CProgress() {
  // Relies on objects ending in the reverse order of their construction, as scoped locals do.
  g_progress = m_outer;
  if (!m_outer && m_shown >= 0) m_ui.EndProgress();
}

void CProgress::Set(uint64_t done, uint64_t nestedEnd) {
  // A total of 0 counts as 1, which keeps the division below defined.
  const uint64_t total = m_total ? m_total : 1;
  auto at = [&](uint64_t part) { return m_base + m_span * std::min(part, total) / total; };
  // With a total of 200, an outermost Set(50, 100) reaches 2500 and grants 2500 more; an inner
  // Set(1) of 4 then reaches 2500 + 2500 / 4 = 3125.
  const uint64_t reached = at(done);
  m_nestedBase = reached;
  m_nestedSpan = nestedEnd > done ? at(nestedEnd) - reached : 0;
  Reach(reached);
}

void CProgress::Reach(uint64_t basisPoints) {
  if (m_outer) return m_outer->Reach(basisPoints);
  if (basisPoints < m_nextPercentAt) return;
  const int percent = static_cast<int>(basisPoints * 100 / kBasisPoints);
  // At 3125 the percent is 31 and the next threshold 3200; lower values return above, so the
  // percent never falls.
  m_nextPercentAt = (uint64_t(percent) + 1) * kBasisPoints / 100;
  // The threshold has already moved, so a percent reached within the delay is passed over and the
  // clock is read again only at a later one.
  if (m_shown < 0 && std::chrono::steady_clock::now() - m_start < m_ui.ProgressDelay()) return;
  m_shown = percent;
  m_ui.ShowProgress(percent);
}
