#include "platform/ui/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <array>
#include <cassert>
#include <cerrno>

#include "platform/ui/message_box.h"

namespace {

constexpr std::array<int, 2> kWatchedSignals = {SIGTERM, SIGHUP};

// The pipe's end the handler writes to; -1 while no watcher is installed.
volatile sig_atomic_t g_writeEnd = -1;
bool g_requested = false;
std::array<struct sigaction, kWatchedSignals.size()> g_previous;
std::array<bool, kWatchedSignals.size()> g_installed;

extern "C" void OnWatchedSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds a request: losing this byte loses nothing.
  if (g_writeEnd >= 0) {
    const ssize_t written = write(g_writeEnd, &byte, 1);
    static_cast<void>(written);
  }
  errno = savedErrno;
}

// The button that answers as Esc does, else "No"; null when there is none.
QAbstractButton* DeclineButton(QMessageBox& box) {
  if (QAbstractButton* escape = box.escapeButton()) return escape;
  for (QAbstractButton* button : box.buttons()) {
    if (QtUserInterface::AnswerOf(button) == IDNO) return button;
  }
  return nullptr;
}

void EndModalWindow(QWidget& window) {
  if (auto* box = qobject_cast<QMessageBox*>(&window)) {
    if (QAbstractButton* decline = DeclineButton(*box)) {
      decline->click();
      return;
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->reject();
  } else {
    window.close();
  }
}

// Ends the open popup and every modal window, the innermost first.
void EndModalWindows() {
  int ended = 0;
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    if (QApplication::activePopupWidget() == popup) popup->hide();
  }
  // Each window that ends leaves the modal stack; one that refuses is hidden,
  // which ends its loop too. Every window ends at most once.
  const qsizetype limit = QApplication::topLevelWidgets().size();
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (ended > limit) break;
    EndModalWindow(*modal);
    if (QApplication::activeModalWidget() == modal) modal->hide();
    ++ended;
  }
}

}  // namespace

bool SessionEndRequested() { return g_requested; }

SessionEndWatcher::SessionEndWatcher() {
  assert(g_writeEnd < 0 && "one watcher at a time");
  g_requested = false;
  if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_pipe[0] = m_pipe[1] = -1;
    return;
  }
  m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
  QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { OnSignal(); });
  g_writeEnd = m_pipe[1];
  struct sigaction action = {};
  action.sa_handler = OnWatchedSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kWatchedSignals.size(); ++i) {
    // A signal ignored from the start (nohup) stays ignored.
    g_installed[i] = sigaction(kWatchedSignals[i], nullptr, &g_previous[i]) == 0 &&
                     g_previous[i].sa_handler != SIG_IGN &&
                     sigaction(kWatchedSignals[i], &action, nullptr) == 0;
  }
}

SessionEndWatcher::~SessionEndWatcher() {
  if (m_pipe[1] < 0) return;
  for (size_t i = 0; i < kWatchedSignals.size(); ++i) {
    if (g_installed[i]) sigaction(kWatchedSignals[i], &g_previous[i], nullptr);
  }
  g_writeEnd = -1;
  m_notifier.reset();
  close(m_pipe[0]);
  close(m_pipe[1]);
}

void SessionEndWatcher::OnSignal() {
  unsigned char bytes[64];
  while (read(m_pipe[0], bytes, sizeof bytes) > 0) {
  }
  g_requested = true;
  EndModalWindows();
  QCoreApplication::exit(0);
}
