#pragma once
// A process of another user (nobody) listening on a local socket, for tests
// run as root: the socket is bound by this process, which then leaves its
// user, so that its credentials are the other user's when it begins to
// listen. It counts the bytes its clients send until told to stop.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

class ForeignServer {
 public:
  static constexpr uid_t kUser = 65534;  // nobody

  explicit ForeignServer(const std::string& path) : m_path(path) {
    if (pipe2(m_control, O_CLOEXEC) != 0 || pipe2(m_report, O_CLOEXEC) != 0) return;
    m_pid = fork();
    if (m_pid == 0) Run(path);  // only system calls: the test has threads
    close(m_control[0]);
    close(m_report[1]);
    char byte = 0;
    m_listening = m_pid > 0 && read(m_report[0], &byte, 1) == 1 && byte == 'L';
  }
  ~ForeignServer() {
    if (m_pid > 0) {
      StopAndCount();
      waitpid(m_pid, nullptr, 0);
      unlink(m_path.c_str());
    }
    close(m_report[0]);
  }
  ForeignServer(const ForeignServer&) = delete;
  ForeignServer& operator=(const ForeignServer&) = delete;
  // Whether it listens (false where the user cannot be left).
  bool Listening() const { return m_listening; }
  // The bytes its clients sent.
  long StopAndCount() {
    if (m_count < 0) {
      close(m_control[1]);
      if (read(m_report[0], &m_count, sizeof m_count) != sizeof m_count) m_count = 0;
    }
    return m_count;
  }

 private:
  [[noreturn]] void Run(const std::string& path) {
    close(m_control[1]);
    close(m_report[0]);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool ready = listener >= 0 &&
                       bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       setgid(kUser) == 0 && setuid(kUser) == 0 && listen(listener, 4) == 0;
    if (write(m_report[1], ready ? "L" : "-", 1) != 1 || !ready) _exit(1);
    long count = 0;
    pollfd waits[2] = {{listener, POLLIN, 0}, {m_control[0], POLLIN, 0}};
    while (poll(waits, 2, 10000) > 0 && !(waits[1].revents & (POLLIN | POLLHUP))) {
      const int client = accept(listener, nullptr, nullptr);
      pollfd input = {client, POLLIN, 0};
      char buffer[256];
      ssize_t got = 0;
      while (poll(&input, 1, 1000) > 0 && (got = read(client, buffer, sizeof buffer)) > 0) {
        count += got;
      }
      close(client);
    }
    if (write(m_report[1], &count, sizeof count) != sizeof count) _exit(1);
    _exit(0);
  }

  std::string m_path;
  pid_t m_pid = -1;
  bool m_listening = false;
  int m_control[2] = {-1, -1};
  int m_report[2] = {-1, -1};
  long m_count = -1;
};
