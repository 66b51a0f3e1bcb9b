/*
 * Progress text borrows the separator pane of the status bar. The first ShowProgress keeps the
 * text it replaces, and EndProgress writes that back and forgets it, so the next run keeps a fresh
 * one.
 */
#include "app/progress_pane.h"

#include "platform/ui/status_bar.h"
#include "res/resource_ids.h"

std::string ProgressPaneText(int percent) {
  return "処理しています... " + std::to_string(percent) + "%";
}

StatusBarProgress::StatusBarProgress(CStatusBar& bar)
    : m_bar(bar), m_installedOver(SetProgressPane(this)) {}

StatusBarProgress::~StatusBarProgress() {
  // Another pane installed meanwhile stays.
  ProgressPane* installed = SetProgressPane(m_installedOver);
  // The swap above has already removed whatever was installed; if that was not this object, it
  // goes back in.
  if (installed != this) SetProgressPane(installed);
}

void StatusBarProgress::ShowProgress(int percent) {
  const std::optional<std::string> before = ShowInPane(ProgressPaneText(percent));
  if (!m_before) m_before = before;
}

void StatusBarProgress::EndProgress() {
  if (m_before) ShowInPane(*m_before);
  m_before.reset();
}

std::optional<std::string> StatusBarProgress::ShowInPane(const std::string& text) {
  const int index = m_bar.CommandToIndex(ID_SEPARATOR);
  if (index < 0) return std::nullopt;
  std::string before = m_bar.GetPaneText(index);
  m_bar.SetPaneText(index, text);
  m_bar.repaint();
  return before;
}
