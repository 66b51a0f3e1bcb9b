// The shell's open requests over the per-user socket: where the socket lives
// and who may be at its other end, the request's bytes, idle clients, the
// requests' waiting for the program's modal loops and opens; and the desktop
// entry that registers the file type.

#include "platform/ui/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "foreign_server.h"
#include "platform/core/profile.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_scope.h"
#include "platform/ui/win_app.h"
#include "test_application.h"

namespace {

// Owner that the folder cases pass to chown; it is ForeignServer's own uid, so the folder tests
// and the socket test mean the same other user.
constexpr uid_t kOtherUser = ForeignServer::kUser;

// Notes each request before passing it on to CWinApp, so the tests can check both that a request
// was served and in what order.
class App : public CWinApp {
 public:
  // The fixture derives its socket name from m_pszExeName while its members are being initialised,
  // so the name has to be set as early as this constructor.
  App() : CWinApp("test") { m_pszExeName = "nomika_shell_test"; }
  BOOL OnDDECommand(const std::string& command) override {
    // Recorded before the box shows, so the size of commands counts requests whose handling has
    // begun, not only those that are finished. The burst test relies on this to notice a request
    // served too early.
    commands.push_back(command);
    // As a request for a missing file does.
    if (showsMessage) AfxMessageBox(command, MB_OK | MB_ICONEXCLAMATION);
    return CWinApp::OnDDECommand(command);
  }
  std::vector<std::string> commands;
  bool showsMessage = false;
};

// An environment variable set (or removed, for nullopt) for one scope.
class ScopedEnvironment {
 public:
  // Changes the variable at once and remembers what was there; the destructor puts it back, so an
  // ASSERT that leaves a test early still restores the environment.
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name) {
    // Copied into a string before setenv runs, because the pointer getenv returns may no longer be
    // valid once the environment changes.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // An absent m_old means the variable was not set before, which differs from being set to an
  // empty text; so it is removed rather than set to "".
  ~ScopedEnvironment() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

// Type and permission bits of the path itself. lstat does not follow a symbolic link, so a link is
// reported as a link. A result of 0 means that nothing could be read there; an existing entry has
// its type bits set and never gives 0.
mode_t ModeAt(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

class ShellOpenTest : public testing::Test {
 protected:
  // Sends from another thread while this one serves.
  bool SendWhileServing(const std::string& command) {
    // -1 while the client still runs, then 1 for delivered or 0 for refused. The server answers
    // from this thread's event loop, which qWaitFor keeps turning while the client thread sends.
    std::atomic<int> result{-1};
    std::thread client([&] { result = SendShellCommand(m_name, command) ? 1 : 0; });
    const bool finished = QTest::qWaitFor([&] { return result != -1; }, 5000);
    // The thread uses result and command by reference, so it has to end before this function
    // returns, even when the wait above ran out.
    client.join();
    QCoreApplication::processEvents();
    // A delivery that succeeds only after the five seconds still counts as failed, because
    // finished is false by then.
    return finished && result == 1;
  }

  // What the application's own server would hand its requests to.
  ShellOpenServer::Handler ToApp() {
    // Captures the fixture, so a server given this handler must be destroyed before it; the tests
    // keep such servers as locals. OnDDECommand's result is dropped here.
    return [this](const std::string& command) { m_app.OnDDECommand(command); };
  }

  // Declared before m_app, so it is constructed before the application object and destroyed after
  // it.
  WithTestApplication m_qt;
  App m_app;
  // Reads m_app, so it must stay declared after it. The name is worked out with the environment in
  // force at construction; a test that changes the environment later can't use it for the changed
  // place.
  std::string m_name = ShellServerName(m_app.m_pszExeName);
};

TEST_F(ShellOpenTest, RequestsReachTheServingInstanceInOrder) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  EXPECT_TRUE(SendWhileServing("[open(\"/tmp/a.txt\")]"));
  EXPECT_TRUE(SendWhileServing("[print(\"/tmp/b.txt\")]"));
  // A successful send says only that the request was accepted. The handler may run later, so the
  // count is awaited before the order is compared.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_app.commands.size() == 2; }, 2000));
  EXPECT_EQ(m_app.commands,
            (std::vector<std::string>{"[open(\"/tmp/a.txt\")]", "[print(\"/tmp/b.txt\")]"}));
  // Only the owner may connect.
  EXPECT_EQ(QFile::permissions(QString::fromStdString(m_name)) &
                (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFileDevice::Permissions());
}

TEST_F(ShellOpenTest, ASecondServerIsRefusedWhileTheFirstRuns) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  ShellOpenServer second(ToApp());
  EXPECT_FALSE(second.Listen(m_name));
  // The refused second server must not have disturbed the first one's socket: a request still gets
  // through.
  EXPECT_TRUE(SendWhileServing("[open(\"/x\")]"));
}

TEST_F(ShellOpenTest, ASocketLeftBehindIsTakenOver) {
  // Puts an ordinary file where the socket belongs. The temporary stream closes at the end of the
  // statement, so nobody holds the file when the server starts.
  std::ofstream(m_name) << "stale";
  ASSERT_TRUE(m_app.EnableShellOpen());
  EXPECT_TRUE(SendWhileServing("[open(\"/x\")]"));
}

TEST_F(ShellOpenTest, NoInstanceMeansNotDelivered) {
  EXPECT_FALSE(SendShellCommand(m_name + "-nobody", "[open(\"/x\")]", 200));
}

TEST_F(ShellOpenTest, OverlongOrMultiLineRequestsAreRefused) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  // A line end closes a request on the wire, so a command that contains one could not arrive as a
  // single request.
  EXPECT_FALSE(SendShellCommand(m_name, "a\nb"));
  // One byte over the limit, the smallest length that has to be refused.
  EXPECT_FALSE(SendShellCommand(m_name, std::string(kMaxShellCommand + 1, 'x')));
  // A client that writes more than a request's worth without a line end is cut off.
  std::atomic<bool> done{false};
  std::atomic<bool> cut{false};
  // Writes through a bare QLocalSocket, since SendShellCommand refuses such a length itself and
  // the server's own limit would never be reached.
  std::thread client([&] {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_name));
    if (socket.waitForConnected(2000)) {
      socket.write(QByteArray(kMaxShellCommand + 100, 'x'));
      socket.waitForBytesWritten(2000);
      // waitForReadyRead returns false both on a timeout and on a disconnect, so the socket's
      // state is needed to tell a client that was cut off from one that is merely unanswered.
      cut = !socket.waitForReadyRead(2000) && socket.state() != QLocalSocket::ConnectedState;
    }
    // Set on every path, a failed connection included, so that the wait below ends without running
    // to its limit.
    done = true;
  });
  // Leaves room for the client's three waits of 2000 ms each.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 6000));
  client.join();
  QCoreApplication::processEvents();
  EXPECT_TRUE(cut);
  EXPECT_TRUE(m_app.commands.empty());
}

TEST_F(ShellOpenTest, OpenCommandIsHandledAndOthersAreNot) {
  // The qualified call goes past App's override, so nothing is recorded and the result is
  // CWinApp's own. The file does not exist, yet the command counts as handled: its form decides,
  // not whether the open succeeds.
  EXPECT_TRUE(m_app.CWinApp::OnDDECommand("[open(\"/no/such/file.txt\")]"));
  EXPECT_FALSE(m_app.CWinApp::OnDDECommand("[open(/x)]"));
  EXPECT_FALSE(m_app.CWinApp::OnDDECommand("[print(\"/x\")]"));
  EXPECT_FALSE(m_app.CWinApp::OnDDECommand("[open(\"/unterminated"));
}

TEST_F(ShellOpenTest, ARequestsBytesArriveUnchanged) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  // 日本語.txt in Shift_JIS, and bytes that are no UTF-8 at all.
  const std::string sjis = "[open(\"/tmp/\x93\xfa\x96\x7b\x8c\xea.txt\")]";
  // The length is given explicitly because the text has a NUL in it; built from the bare literal,
  // the string would end there.
  const std::string invalid = std::string("[open(\"/tmp/\xff\xfe\x80\x00.txt\")]", 21);
  EXPECT_TRUE(SendWhileServing(sjis));
  EXPECT_TRUE(SendWhileServing(invalid));
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_app.commands.size() == 2; }, 2000));
  EXPECT_EQ(m_app.commands, (std::vector<std::string>{sjis, invalid}));
}

// Where the socket lives: $XDG_RUNTIME_DIR when it is private, else the
// folder NAME-UID in the temporary directory, made when missing; nowhere
// when that folder is not private.
struct NameCase {
  // Names the case in the test's name and in failure messages.
  const char* name;
  // Prepares the temporary directory `dir`; answers $XDG_RUNTIME_DIR, or
  // nullopt to leave it unset.
  std::function<std::optional<std::string>(const QString& dir)> prepare;
  // Says which of the two places is expected; it is read only when usable is true.
  bool inRuntime;  // else in the temporary directory's folder, when usable
  bool usable;
};
// Without this, googletest would print a failing parameter as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

constexpr char kExe[] = "nomika_name_test";

// The folder expected in the temporary directory. The cases run only as root, so for a directory
// /t this gives /t/nomika_name_test-0.
std::string Fallback(const QString& dir) {
  return (dir + "/" + kExe + "-" + QString::number(geteuid())).toStdString();
}

// mkdir's mode is reduced by the umask, so chmod sets the wanted one exactly: under a umask of
// 077, mkdir alone could never give 0755.
std::string MakeFolder(const QString& dir, const char* name, mode_t mode) {
  const std::string path = (dir + "/" + name).toStdString();
  mkdir(path.c_str(), 0700);
  chmod(path.c_str(), mode);
  return path;
}

const NameCase kNameCases[] = {
    {"PrivateRuntimeFolder", [](const QString& d) { return MakeFolder(d, "run", 0700); }, true,
     true},
    {"RuntimeFolderOpenToOthers", [](const QString& d) { return MakeFolder(d, "run", 0755); },
     false, true},
    {"RuntimeFolderOfAnotherUser",
     [](const QString& d) {
       const std::string run = MakeFolder(d, "run", 0700);
       // The mode stays 0700, so the owner is the only thing that makes this folder unfit.
       EXPECT_EQ(chown(run.c_str(), kOtherUser, kOtherUser), 0);
       return run;
     },
     false, true},
    {"MissingRuntimeFolder", [](const QString& d) { return (d + "/none").toStdString(); }, false,
     true},
    {"NoRuntimeFolder", [](const QString&) { return std::nullopt; }, false, true},
    {"FallbackOpenToOthers",
     [](const QString& d) -> std::optional<std::string> {
       mkdir(Fallback(d).c_str(), 0700);
       chmod(Fallback(d).c_str(), 0755);
       return std::nullopt;
     },
     false, false},
    {"FallbackOfAnotherUser",
     [](const QString& d) -> std::optional<std::string> {
       mkdir(Fallback(d).c_str(), 0700);
       // As with the runtime folder, the mode is right and only the owner is wrong.
       EXPECT_EQ(chown(Fallback(d).c_str(), kOtherUser, kOtherUser), 0);
       return std::nullopt;
     },
     false, false},
    {"FallbackIsASymbolicLink",
     [](const QString& d) -> std::optional<std::string> {
       // The link leads to a folder that is private and the user's own, so the case fails only if
       // the link itself is accepted.
       symlink(MakeFolder(d, "elsewhere", 0700).c_str(), Fallback(d).c_str());
       return std::nullopt;
     },
     false, false},
};

class ShellServerNameTest : public testing::TestWithParam<NameCase> {
 protected:
  WithTestApplication m_qt;
  QTemporaryDir m_dir;
};

TEST_P(ShellServerNameTest, LiesInAPrivateFolderOrNowhere) {
  // Skips the whole suite for other users, since two of the cases give folders away with chown.
  if (geteuid() != 0) GTEST_SKIP() << "chown needs root";
  const NameCase& c = GetParam();
  const QString dir = m_dir.path();
  const std::optional<std::string> runtime = c.prepare(dir);
  // Taken after the case has prepared the directory and before the name is asked for; 0 when the
  // case made no such folder. Comparing with it later shows whether the call changed anything.
  const mode_t fallbackBefore = ModeAt(Fallback(dir));
  const ScopedEnvironment temp("TMPDIR", dir.toStdString());
  // Both variables are redirected only until the end of the test, and are put back in reverse
  // order.
  const ScopedEnvironment run("XDG_RUNTIME_DIR", runtime);
  const std::string name = ShellServerName(kExe);
  if (!c.usable) {
    EXPECT_EQ(name, "");
    // An unfit folder must not be repaired: one found at 0755 has to be at 0755 still.
    EXPECT_EQ(ModeAt(Fallback(dir)), fallbackBefore) << "left as it was";
  } else if (c.inRuntime) {
    EXPECT_EQ(name, *runtime + "/" + kExe + "-system");
    EXPECT_EQ(ModeAt(Fallback(dir)), 0u) << "no folder made";
  } else {
    EXPECT_EQ(name, Fallback(dir) + "/" + kExe + "-system");
    // Covers a folder that had to be created: a real directory, open to its owner alone.
    EXPECT_EQ(ModeAt(Fallback(dir)), S_IFDIR | 0700);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellServerNameTest, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellOpenTest, WithoutAPrivateFolderNothingIsServedOrSentAndTheStartIsAFirstOne) {
  QTemporaryDir temp;
  const std::string folder =
      (temp.path() + "/nomika_shell_test-").toStdString() + std::to_string(geteuid());
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  // Makes the folder readable by others whatever the umask took away in mkdir.
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  // m_name was computed before these changes and points elsewhere, so this test sends through
  // m_app.
  const ScopedEnvironment tmp("TMPDIR", temp.path().toStdString());
  const ScopedEnvironment run("XDG_RUNTIME_DIR", std::nullopt);
  // Having no place for a socket must not keep the program from starting, so the answer is the
  // same as for a first instance.
  EXPECT_TRUE(m_app.EnableShellOpen()) << "no other instance";
  EXPECT_FALSE(m_app.SendShellCommand("[open(\"/x\")]"));
  EXPECT_EQ(ModeAt(folder), S_IFDIR | 0755);
  EXPECT_TRUE(QDir(QString::fromStdString(folder)).isEmpty());
  // QDir leaves sockets out of a listing unless the System filter is given; with it, a socket put
  // beside the folder would show up as a second entry.
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QString::fromStdString(folder).section('/', -1)})
      << "a socket made elsewhere";
}

TEST_F(ShellOpenTest, ASocketOfAnotherUserGetsNothingAndIsNotTakenOver) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/socket").toStdString();
  ForeignServer foreign(path);
  // Without the foreign process there is nothing to test, so the test is skipped rather than
  // failed.
  if (!foreign.Listening()) GTEST_SKIP() << "cannot run a process of another user";
  EXPECT_FALSE(SendShellCommand(path, "[open(\"/home/me/secret.txt\")]", 1000));
  ShellOpenServer server(ToApp());
  EXPECT_FALSE(server.Listen(path));
  // Listen fails here as it does beside a running instance; this flag is what tells the two apart.
  EXPECT_FALSE(server.ServedElsewhere()) << "not an instance of this user's";
  // Unlike the stale file in the takeover test, this socket must survive the failed Listen.
  EXPECT_TRUE(S_ISSOCK(ModeAt(path))) << "left in place";
  EXPECT_EQ(foreign.StopAndCount(), 0) << "bytes sent to another user";
}

// A client must deliver its whole line within the idle time after it
// connected; a slow one that does is served.
struct IdleCase {
  const char* name;
  // Together with later this makes up all the client writes; the line end in it decides whether
  // the request is complete.
  std::string first;  // written at once
  std::string later;  // written after a pause
  bool dropped;
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

// The last two cases differ only in the final line end, so that alone decides between dropped and
// served.
const IdleCase kIdleCases[] = {
    {"SendsNothing", "", "", true},
    {"NeverEndsItsLine", "[open(\"/x", "\")]", true},
    {"EndsItsLineInTime", "[open(\"/x", "\")]\n", false},
};

// Takes the socket name, the application and its handler from ShellOpenTest and adds the
// parameter.
class ShellIdleTest : public ShellOpenTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(ShellIdleTest, DropsAClientThatDoesNotFinishInTime) {
  constexpr int kIdleMs = 400;
  const IdleCase& c = GetParam();
  // A server of its own rather than EnableShellOpen's, so that the idle time can be short.
  ShellOpenServer server(ToApp(), kIdleMs);
  ASSERT_TRUE(server.Listen(m_name));
  std::atomic<int> dropped{-1};
  std::atomic<qint64> after{0};
  std::thread client([&] {
    QLocalSocket socket;
    QElapsedTimer clock;
    // Started before connecting, so the measured time can't come out shorter than the server's
    // wait.
    clock.start();
    socket.connectToServer(QString::fromStdString(m_name));
    // Leaves dropped at -1, which makes the wait below run out and the test fail.
    if (!socket.waitForConnected(2000)) return;
    socket.write(c.first.data(), static_cast<qint64>(c.first.size()));
    socket.waitForBytesWritten(1000);
    // A quarter of the idle time, 100 of 400 ms: slow enough to split the request in two, yet well
    // within the limit.
    QThread::msleep(kIdleMs / 4);
    socket.write(c.later.data(), static_cast<qint64>(c.later.size()));
    socket.waitForBytesWritten(1000);
    const bool answered = socket.waitForReadyRead(kIdleMs * 5) && socket.readLine() == "1\n";
    // The read may have timed out with the connection still open; then the client goes on waiting
    // for the server to close it.
    if (!answered && socket.state() != QLocalSocket::UnconnectedState) {
      socket.waitForDisconnected(kIdleMs * 5);
    }
    dropped = !answered && socket.state() == QLocalSocket::UnconnectedState ? 1 : 0;
    // Written after dropped has already ended the main thread's wait; that is harmless, because
    // the value is read only after the join.
    after = clock.elapsed();
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return dropped != -1; }, kIdleMs * 20));
  client.join();
  EXPECT_EQ(dropped, c.dropped ? 1 : 0);
  if (c.dropped) {
    // 300 ms for a limit of 400 ms, so the check allows some slack in the timing but still catches
    // a server that drops at once.
    EXPECT_GE(after, kIdleMs * 3 / 4) << "dropped before its time";
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(m_app.commands.size(), c.dropped ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellIdleTest, testing::ValuesIn(kIdleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellOpenTest, RequestsWaitWhileAnOpenLastsAndComeInOrderAfterIt) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  {
    const ModalScope opening;
    // Delivery succeeds although the scope is open: the sender gets its answer before the request
    // is handled.
    EXPECT_TRUE(SendWhileServing("[open(\"/a\")]"));
    EXPECT_TRUE(SendWhileServing("[open(\"/b\")]"));
    // Turns the event loop for a while, so that a request not properly held back would have the
    // chance to run.
    QTest::qWait(50);
    EXPECT_TRUE(m_app.commands.empty()) << "served inside the open";
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_app.commands.size() == 2; }, 2000));
  EXPECT_EQ(m_app.commands, (std::vector<std::string>{"[open(\"/a\")]", "[open(\"/b\")]"}));
}

// Message boxes shown as the program shows them, each answered by the user
// soon after it shows, except the held one, which waits for `release`;
// records the boxes in order and how deeply they nest.
class AnsweredBoxes : public QtUserInterface {
 public:
  static constexpr char kHeld[] = "held";
  // depth rises before the call that blocks and falls after it returns, so a box opened from
  // inside another one's event loop would bring maxDepth to 2.
  int MessageBox(const std::string& text, unsigned style) override {
    shown.push_back(text);
    maxDepth = std::max(maxDepth, ++depth);
    // Must be armed before the box opens, since the call below returns only once the box is
    // answered.
    AnswerWhenShowing(text);
    const int answer = QtUserInterface::MessageBox(text, style);
    --depth;
    return answer;
  }
  // Asked on every poll for the held box; the box is answered once this returns true. It must be
  // set before that box is shown.
  std::function<bool()> release;
  std::vector<std::string> shown;
  int depth = 0;
  int maxDepth = 0;

 private:
  // Polls about every millisecond until the active modal widget is a box with this very text, then
  // clicks its first button. It rearms itself until that click, so the polling ends with the box
  // it belongs to.
  void AnswerWhenShowing(const std::string& text) {
    QTimer::singleShot(1, [this, text] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      const bool ready = text != kHeld || release();
      if (box && box->text().toStdString() == text && ready) {
        box->buttons().front()->click();
      } else {
        AnswerWhenShowing(text);
      }
    });
  }
};

TEST_F(ShellOpenTest, ABurstOfRequestsShowsItsMessageBoxesOneAfterAnother) {
  constexpr int kBurst = 200;
  AnsweredBoxes ui;
  const ScopedUserInterface installed(ui);
  m_app.showsMessage = true;
  ASSERT_TRUE(m_app.EnableShellOpen());
  std::vector<std::string> requests;
  for (int i = 0; i < kBurst; ++i) {
    requests.push_back("[open(\"/no/such/" + std::to_string(i) + ".txt\")]");
  }
  std::atomic<int> delivered{0};
  std::atomic<bool> sent{false};
  std::thread client;
  size_t servedWhileHeld = 0;
  // Runs on the main thread inside the held box. Its last call, the one that finds sent set,
  // leaves the number of requests served while the whole burst came in.
  ui.release = [&] {
    servedWhileHeld = m_app.commands.size();
    return sent.load();
  };
  // The burst arrives while a box shows.
  QTimer::singleShot(0, [&] {
    // The thread starts from a timer, which fires only in the event loop of the box below; so
    // nothing is sent before that box is up.
    client = std::thread([&] {
      for (const std::string& request : requests) delivered += SendShellCommand(m_name, request);
      sent = true;
    });
  });
  AfxMessageBox(AnsweredBoxes::kHeld);
  client.join();
  EXPECT_EQ(delivered, kBurst);
  // All 200 senders have had their answer by now, while not a single handler has run.
  EXPECT_EQ(servedWhileHeld, 0u) << "requests served inside the box";
  // Each request shows its own box and waits for it to be answered, hence the generous limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_app.commands.size() == requests.size(); }, 30000));
  EXPECT_EQ(m_app.commands, requests);
  EXPECT_EQ(ui.maxDepth, 1) << "boxes nested";
  std::vector<std::string> expected = {AnsweredBoxes::kHeld};
  expected.insert(expected.end(), requests.begin(), requests.end());
  EXPECT_EQ(ui.shown, expected);
}

TEST(ShellRegistration, WritesTheEntryAndTheDefaultOnlyWhereNoneIsSet) {
  TestApplication();
  QTemporaryDir dir;
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_DIRS", (dir.path() + "/sysdata").toUtf8());
  qputenv("XDG_CONFIG_DIRS", (dir.path() + "/sysconfig").toUtf8());
  // The path has a space and quotation marks in it, to exercise the quoting of the Exec line.
  const ShellRegistration registration{"NOMIKA", "ﾉﾐｶ ﾃｷｽﾄ", "/opt/my \"app\"/nomika",
                                       "NOMIKA_SHELL_OPEN=1"};
  ASSERT_TRUE(RegisterShellFileType(registration));
  PrivateProfile entry;
  ASSERT_TRUE(entry.Load((dir.path() + "/data/applications/NOMIKA.desktop").toStdString()));
  EXPECT_EQ(entry.Find("Desktop Entry", "Name").value_or(""), "ﾉﾐｶ ﾃｷｽﾄ");
  // The quotes in the path are escaped twice: a backslash for the quoted argument, doubled again
  // because the entry's value is itself an escaped string. In the file, each is two backslashes
  // and a quote.
  EXPECT_EQ(entry.Find("Desktop Entry", "Exec").value_or(""),
            "env NOMIKA_SHELL_OPEN=1 \"/opt/my \\\\\"app\\\\\"/nomika\" %f");
  EXPECT_EQ(entry.Find("Desktop Entry", "MimeType").value_or(""), "text/plain;");
  const std::string list = (dir.path() + "/config/mimeapps.list").toStdString();
  PrivateProfile defaults;
  defaults.Load(list);
  EXPECT_EQ(defaults.Find("Default Applications", "text/plain").value_or(""), "NOMIKA.desktop");
  // Folders that did not exist are made private, as the profile's are.
  for (const char* folder : {"/data", "/data/applications", "/config"}) {
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() + folder).toUtf8().constData(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }

  // Someone else's default stays.
  ASSERT_TRUE(
      WritePrivateProfileString("Default Applications", "text/plain", "other.desktop", list));
  // Registering again succeeds even though the default is left alone.
  ASSERT_TRUE(RegisterShellFileType(registration));
  defaults.Load(list);
  EXPECT_EQ(defaults.Find("Default Applications", "text/plain").value_or(""), "other.desktop");
  // The variables now point into TestHome, so later tests in this process don't use the directory
  // that is removed with this test.
  const QString home = TestHome().path();
  qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
  qunsetenv("XDG_DATA_DIRS");
  qunsetenv("XDG_CONFIG_DIRS");
}

}  // namespace
