#pragma once
// The whole application on the offscreen platform, for benchmarks of its
// commands: HOME and the XDG folders in a folder of the caller's (the profile,
// the desktop entry and the shell socket go there), messages answered
// headlessly, the main frame made by an empty start.

#include <memory>
#include <string>

#include "app/main_frame.h"
#include "app/nomika_app.h"
#include "document/nomika_doc.h"
#include "platform/core/user_interface.h"
#include "view/nomika_view.h"

class BenchApp {
 public:
  // Aborts when the application cannot start. `folder` must exist.
  BenchApp(const std::string& folder, const char* programName);
  ~BenchApp();
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  CMainFrame* Frame() const;
  CNomikaDoc* Doc() const;
  CNomikaView* View() const;
  CNomikaApp& App() { return *m_app; }
  // Opens `path` as the open dialog would (detection); false on failure.
  bool Open(const std::string& path);
  // Runs a command as its menu item would; false when nobody took it.
  bool Command(UINT id);

 private:
  HeadlessUserInterface m_ui{IDNO};
  ScopedUserInterface m_installed{m_ui};
  std::unique_ptr<CNomikaApp> m_app;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
long ProcessStatusKib(const char* field);
