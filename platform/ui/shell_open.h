#pragma once
// The shell's side of opening files in the running program.
//
// Open requests: the first instance serves a local socket for this user
// only, named after the executable's base name and the topic "system". The
// socket lives in $XDG_RUNTIME_DIR when that is a private folder of this
// user's (private_socket.h), else in the folder NAME-UID of the temporary
// directory, which is made private when missing; where neither is private,
// nothing is served or sent. The socket itself has owner-only permissions,
// and each side refuses a process of another user at the other end: the
// server drops such a client, the client sends nothing to such a server.
//
// A request is one line of bytes (at most kMaxShellCommand), taken as it is
// (a path in it need not be UTF-8); a client has kShellIdleTimeoutMs from
// connecting to deliver it, else it is dropped. The server answers "1" as
// soon as the line has arrived, then queues it (shell_request_queue.h) for
// the handler (the application's OnDDECommand), which decides what it means.
//
// Registration: an XDG desktop entry named after the file type id, showing
// the file type name and starting this executable on a file, for the MIME
// type text/plain, made the default for text/plain only where the user's and
// the system's mimeapps.list set none.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class ShellRequestQueue;

constexpr size_t kMaxShellCommand = 32 * 1024;
constexpr int kShellIdleTimeoutMs = 5000;

// The socket's name for the executable base name; empty when there is no
// private folder for it. May create the folder in the temporary directory.
std::string ShellServerName(const std::string& exeName);

class ShellOpenServer {
 public:
  using Handler = std::function<void(const std::string& command)>;
  explicit ShellOpenServer(Handler handler, int idleTimeoutMs = kShellIdleTimeoutMs);
  ~ShellOpenServer();
  // True when serving the name. False when another instance of this user
  // serves it already (ServedElsewhere), or when the socket cannot be made
  // or someone else's answers at the name.
  bool Listen(const std::string& name);
  bool ServedElsewhere() const { return m_servedElsewhere; }

 private:
  Handler m_handler;
  int m_idleTimeoutMs;
  bool m_servedElsewhere = false;
  // Before the server: its sockets hand their requests to the queue.
  std::unique_ptr<ShellRequestQueue> m_queue;
  std::unique_ptr<QLocalServer> m_server;
};

// Hands `command` to the instance serving `name`; true when it took it.
// Nothing is sent to a process of another user.
bool SendShellCommand(const std::string& name, const std::string& command, int timeoutMs = 3000);

struct ShellRegistration {
  std::string typeId;    // "NOMIKA": the desktop entry NOMIKA.desktop
  std::string typeName;  // shown as the entry's name
  std::string executable;
  // "NAME=value" the entry's command puts into the program's environment
  // (through env), so that a start by the file manager can tell itself from
  // one on a command line; empty for none.
  std::string launchEnvironment;
};
// Writes the entry into $XDG_DATA_HOME/applications, unless one installed
// with the program starts it (installed_files.h), and, when no default for
// text/plain exists, the default into $XDG_CONFIG_HOME/mimeapps.list. False
// when a file could not be written.
bool RegisterShellFileType(const ShellRegistration& registration);
