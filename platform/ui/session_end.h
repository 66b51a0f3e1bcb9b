#pragma once
// The end of a desktop session: SIGTERM and SIGHUP end the program through
// its normal exit, so that the window placement and the settings are stored.
//
// The signal handler only writes the signal's number into a pipe (nothing
// else is safe there); the pipe's notifier then runs in whichever event loop
// is running, a modal dialog's included. It ends every modal window, the
// innermost first (a message box as its Esc button answers, else with its
// "No", so a question about overwriting or replacing is never answered yes),
// closes an open popup menu, and makes every event loop return
// (QCoreApplication::exit): a loop started afterwards returns at once. The
// program's own loop (CWinApp::Run) then closes the main window without any
// question and ends as it always does.
//
// A signal that is ignored when the watcher is made (as nohup leaves
// SIGHUP) stays ignored. One watcher at a time; the previous actions of the
// two signals come back when it goes.

#include <memory>

class QSocketNotifier;

class SessionEndWatcher {
 public:
  // Needs the QCoreApplication.
  SessionEndWatcher();
  ~SessionEndWatcher();
  SessionEndWatcher(const SessionEndWatcher&) = delete;
  SessionEndWatcher& operator=(const SessionEndWatcher&) = delete;

 private:
  void OnSignal();

  int m_pipe[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> m_notifier;
};

// Whether a watched signal has been served since the latest watcher was made.
bool SessionEndRequested();
