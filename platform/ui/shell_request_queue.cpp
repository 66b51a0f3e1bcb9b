#include "platform/ui/shell_request_queue.h"

#include <QApplication>
#include <QTimer>

#include "platform/ui/modal_scope.h"

namespace {

// A modal window that no span marks ends without telling: look again.
constexpr int kModalWindowRecheckMs = 50;

}  // namespace

ShellRequestQueue::ShellRequestQueue(Serve serve)
    : m_serve(std::move(serve)), m_timer(std::make_unique<QTimer>()) {
  m_timer->setSingleShot(true);
  QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { ServeNext(); });
  m_endListener = ModalScope::AddEndListener([this] {
    if (!m_pending.empty()) m_timer->start(0);
  });
}

ShellRequestQueue::~ShellRequestQueue() { ModalScope::RemoveEndListener(m_endListener); }

void ShellRequestQueue::Add(std::string request) {
  m_pending.push_back(std::move(request));
  if (!m_timer->isActive()) m_timer->start(0);
}

void ShellRequestQueue::ServeNext() {
  // The end of the span or of the request being served starts the timer.
  if (m_pending.empty() || m_serving || ModalScope::Depth() > 0) return;
  if (QApplication::activeModalWidget()) {
    m_timer->start(kModalWindowRecheckMs);
    return;
  }
  const std::string request = std::move(m_pending.front());
  m_pending.pop_front();
  m_serving = true;
  struct Served {
    ShellRequestQueue* queue;
    ~Served() {
      queue->m_serving = false;
      if (!queue->m_pending.empty()) queue->m_timer->start(0);
    }
  } served{this};
  m_serve(request);
}
