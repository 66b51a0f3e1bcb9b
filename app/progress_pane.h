#pragma once
// The status bar's message pane as the place where long work shows its
// progress ("処理しています... 45%"), repainted at once from the UI thread
// without running the event loop; at the end the pane's text from before
// comes back. Installed (SetProgressPane) for its lifetime.

#include <optional>
#include <string>

#include "platform/core/user_interface.h"

class CStatusBar;

class StatusBarProgress : public ProgressPane {
 public:
  explicit StatusBarProgress(CStatusBar& bar);
  ~StatusBarProgress();
  StatusBarProgress(const StatusBarProgress&) = delete;
  StatusBarProgress& operator=(const StatusBarProgress&) = delete;

  void ShowProgress(int percent) override;
  void EndProgress() override;

 private:
  // Puts `text` into the message pane and repaints the bar; answers the
  // pane's text from before, nothing when the bar has no such pane.
  std::optional<std::string> ShowInPane(const std::string& text);

  CStatusBar& m_bar;
  ProgressPane* m_installedOver;
  std::optional<std::string> m_before;  // while progress shows
};

// The text of the message pane at `percent`.
std::string ProgressPaneText(int percent);
