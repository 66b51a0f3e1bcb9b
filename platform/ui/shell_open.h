#pragma once
// The shell's side of opening files in the running program.
//
// Open requests: the first instance serves a local socket for this user
// only (owner-only permissions, peers of another user are refused), named
// after the executable's base name and the topic "system", in
// $XDG_RUNTIME_DIR or else the temporary directory. A request is one line
// of UTF-8 text (at most kMaxShellCommand bytes); the server answers "1" as
// soon as the line has arrived and then hands it to the application's
// OnDDECommand, which decides what it means.
//
// Registration: an XDG desktop entry named after the file type id, showing
// the file type name and starting this executable on a file, for the MIME
// type text/plain, made the default for text/plain only where the user's and
// the system's mimeapps.list set none.

#include <cstddef>
#include <memory>
#include <string>

class CWinApp;
class QLocalServer;

constexpr size_t kMaxShellCommand = 32 * 1024;

// The socket's name for the executable base name.
std::string ShellServerName(const std::string& exeName);

class ShellOpenServer {
 public:
  explicit ShellOpenServer(CWinApp* app);
  ~ShellOpenServer();
  // FALSE when another instance serves the name already, or the socket
  // cannot be made.
  bool Listen(const std::string& name);

 private:
  CWinApp* m_app;
  std::unique_ptr<QLocalServer> m_server;
};

// Hands `command` to the instance serving `name`; true when it took it.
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
