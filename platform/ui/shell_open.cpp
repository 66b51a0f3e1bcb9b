#include "platform/ui/shell_open.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>

#include "platform/core/private_socket.h"
#include "platform/core/profile.h"
#include "platform/ui/installed_files.h"
#include "platform/ui/shell_request_queue.h"

namespace {

constexpr const char* kTopic = "system";
constexpr int kProbeTimeoutMs = 500;
constexpr const char* kMimeType = "text/plain";
constexpr const char* kDefaultsSection = "Default Applications";

bool PeerIsThisUser(const QLocalSocket& socket) {
  return PeerIsUser(static_cast<int>(socket.socketDescriptor()), geteuid());
}

// Takes the request line from `socket` into `queue`, or drops the client:
// one of another user, one that writes too much, and one that has not
// finished its line in time.
void Serve(QLocalSocket* socket, ShellRequestQueue* queue, int idleTimeoutMs) {
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  if (!PeerIsThisUser(*socket)) {
    socket->abort();
    return;
  }
  QPointer<QLocalSocket> guard(socket);
  QTimer::singleShot(idleTimeoutMs, socket, [guard] {
    if (guard && guard->state() == QLocalSocket::ConnectedState) guard->abort();
  });
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [guard, queue] {
    if (!guard || guard->state() != QLocalSocket::ConnectedState) return;
    if (!guard->canReadLine()) {
      if (static_cast<size_t>(guard->bytesAvailable()) > kMaxShellCommand) guard->abort();
      return;
    }
    QByteArray line = guard->readLine(kMaxShellCommand + 2);
    if (!line.endsWith('\n')) {
      guard->abort();
      return;
    }
    line.chop(1);
    guard->write("1\n");
    guard->flush();
    guard->disconnectFromServer();
    // The bytes as they came: a path in the request need not be UTF-8.
    queue->Add(std::string(line.constData(), static_cast<size_t>(line.size())));
  });
}

// `value` as a desktop-entry Exec argument: quoted with the characters that
// quoting reserves escaped, "%" doubled, and then every backslash escaped
// once more for the file's string syntax.
std::string ExecArgument(const std::string& value) {
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string written;
  for (char c : quoted) {
    if (c == '\\') written += '\\';
    written += c;
  }
  return written;
}

bool DefaultForTextExists() {
  QStringList files = {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       "/mimeapps.list"};
  for (const QString& dir :
       QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
    files << dir + "/mimeapps.list";
  }
  for (const QString& dir :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    files << dir + "/applications/mimeapps.list";
  }
  for (const QString& file : files) {
    PrivateProfile list;
    list.Load(file.toStdString());
    const std::optional<std::string> value = list.Find(kDefaultsSection, kMimeType);
    if (value && !value->empty()) return true;
  }
  return false;
}

}  // namespace

std::string ShellServerName(const std::string& exeName) {
  const std::string base = exeName + "-" + kTopic;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && IsPrivateFolder(runtime, geteuid())) return std::string(runtime) + "/" + base;
  // Where any user may create names, only a folder of this user's own is safe.
  const std::string folder = QFile::encodeName(QDir::tempPath()).toStdString() + "/" + exeName +
                             "-" + std::to_string(geteuid());
  if (!MakePrivateFolder(folder, geteuid())) return std::string();
  return folder + "/" + base;
}

ShellOpenServer::ShellOpenServer(Handler handler, int idleTimeoutMs)
    : m_handler(std::move(handler)), m_idleTimeoutMs(idleTimeoutMs) {}
ShellOpenServer::~ShellOpenServer() = default;

bool ShellOpenServer::Listen(const std::string& name) {
  m_servedElsewhere = false;
  if (name.empty()) return false;
  const QString qname = QFile::decodeName(QByteArray::fromStdString(name));
  // Listening with owner-only permissions replaces an existing socket file,
  // so ask first whether an instance answers there. Someone else's socket is
  // neither used nor replaced.
  QLocalSocket probe;
  probe.connectToServer(qname);
  if (probe.waitForConnected(kProbeTimeoutMs)) {
    m_servedElsewhere = PeerIsThisUser(probe);
    return false;
  }
  QLocalServer::removeServer(qname);  // left behind by an instance that died
  m_queue = std::make_unique<ShellRequestQueue>([this](const std::string& command) {
    if (m_handler) m_handler(command);
  });
  m_server = std::make_unique<QLocalServer>();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(qname)) {
    m_server.reset();
    m_queue.reset();
    return false;
  }
  QLocalServer* server = m_server.get();
  ShellRequestQueue* queue = m_queue.get();
  const int idleTimeoutMs = m_idleTimeoutMs;
  QObject::connect(server, &QLocalServer::newConnection, server, [server, queue, idleTimeoutMs] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      Serve(socket, queue, idleTimeoutMs);
    }
  });
  return true;
}

bool SendShellCommand(const std::string& name, const std::string& command, int timeoutMs) {
  if (name.empty() || command.size() > kMaxShellCommand ||
      command.find('\n') != std::string::npos) {
    return false;
  }
  QLocalSocket socket;
  socket.connectToServer(QFile::decodeName(QByteArray::fromStdString(name)));
  if (!socket.waitForConnected(timeoutMs)) return false;
  // The file and its path are for this user's own instance only.
  if (!PeerIsThisUser(socket)) {
    socket.abort();
    return false;
  }
  socket.write(command.data(), static_cast<qint64>(command.size()));
  socket.write("\n");
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.readLine().trimmed() == "1";
}

namespace {

bool WriteDesktopEntry(const ShellRegistration& r, const std::string& entryName) {
  const QString applications =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
  // Save creates missing folders private (0700), as the XDG rules ask.
  const std::string entryPath = (applications + "/").toStdString() + entryName;
  PrivateProfile entry;
  if (!entry.Load(entryPath)) return false;
  const std::string section = "Desktop Entry";
  entry.Write(section, "Type", "Application");
  entry.Write(section, "Name", r.typeName);
  const std::string environment =
      r.launchEnvironment.empty() ? "" : "env " + r.launchEnvironment + " ";
  entry.Write(section, "Exec", environment + ExecArgument(r.executable) + " %f");
  entry.Write(section, "MimeType", std::string(kMimeType) + ";");
  entry.Write(section, "Terminal", "false");
  return entry.Save(entryPath);
}

}  // namespace

bool RegisterShellFileType(const ShellRegistration& r) {
  const std::string entryName = r.typeId + ".desktop";
  // An installed program's own entry serves: the user's folder gets none.
  if (!HasInstalledDesktopEntry(entryName, r.executable) && !WriteDesktopEntry(r, entryName)) {
    return false;
  }
  if (DefaultForTextExists()) return true;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const std::string listPath = (config + "/mimeapps.list").toStdString();
  PrivateProfile list;
  if (!list.Load(listPath)) return false;
  list.Write(kDefaultsSection, kMimeType, entryName);
  return list.Save(listPath);
}
