#pragma once
// The shell's open requests wait here until the program is free for them: no
// modal span lasting (modal_scope.h: a message box, a dialog, a popup menu,
// an open), no other modal window showing and no earlier request being
// served. They are then served one at a time, in the order they arrived,
// each from the event loop, so that a request's own message box never starts
// the next request inside it.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QTimer;

class ShellRequestQueue {
 public:
  using Serve = std::function<void(const std::string& request)>;
  explicit ShellRequestQueue(Serve serve);
  ~ShellRequestQueue();
  ShellRequestQueue(const ShellRequestQueue&) = delete;
  ShellRequestQueue& operator=(const ShellRequestQueue&) = delete;

  void Add(std::string request);

 private:
  // Serves the first request if the program is free, else waits for the
  // next chance.
  void ServeNext();

  Serve m_serve;
  std::deque<std::string> m_pending;
  std::unique_ptr<QTimer> m_timer;
  bool m_serving = false;
  int m_endListener = 0;
};
