// The shell's open requests over the per-user socket, and the desktop entry
// that registers the file type.

#include "platform/ui/shell_open.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalSocket>
#include <QtTest/QTest>
#include <atomic>
#include <fstream>
#include <thread>

#include "platform/core/profile.h"
#include "platform/ui/win_app.h"
#include "test_application.h"

namespace {

class App : public CWinApp {
 public:
  App() : CWinApp("test") { m_pszExeName = "nomika_shell_test"; }
  BOOL OnDDECommand(const std::string& command) override {
    commands.push_back(command);
    return CWinApp::OnDDECommand(command);
  }
  std::vector<std::string> commands;
};

class ShellOpenTest : public testing::Test {
 protected:
  // Sends from another thread while this one serves.
  bool SendWhileServing(const std::string& command) {
    std::atomic<int> result{-1};
    std::thread client([&] { result = SendShellCommand(m_name, command) ? 1 : 0; });
    const bool finished = QTest::qWaitFor([&] { return result != -1; }, 5000);
    client.join();
    QCoreApplication::processEvents();
    return finished && result == 1;
  }

  WithTestApplication m_qt;
  App m_app;
  std::string m_name = ShellServerName(m_app.m_pszExeName);
};

TEST_F(ShellOpenTest, RequestsReachTheServingInstanceInOrder) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  EXPECT_TRUE(SendWhileServing("[open(\"/tmp/a.txt\")]"));
  EXPECT_TRUE(SendWhileServing("[print(\"/tmp/b.txt\")]"));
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
  ShellOpenServer second(&m_app);
  EXPECT_FALSE(second.Listen(m_name));
  EXPECT_TRUE(SendWhileServing("[open(\"/x\")]"));
}

TEST_F(ShellOpenTest, ASocketLeftBehindIsTakenOver) {
  std::ofstream(m_name) << "stale";
  ASSERT_TRUE(m_app.EnableShellOpen());
  EXPECT_TRUE(SendWhileServing("[open(\"/x\")]"));
}

TEST_F(ShellOpenTest, NoInstanceMeansNotDelivered) {
  EXPECT_FALSE(SendShellCommand(m_name + "-nobody", "[open(\"/x\")]", 200));
}

TEST_F(ShellOpenTest, OverlongOrMultiLineRequestsAreRefused) {
  ASSERT_TRUE(m_app.EnableShellOpen());
  EXPECT_FALSE(SendShellCommand(m_name, "a\nb"));
  EXPECT_FALSE(SendShellCommand(m_name, std::string(kMaxShellCommand + 1, 'x')));
  // A client that writes more than a request's worth without a line end is cut off.
  std::atomic<bool> done{false};
  std::atomic<bool> cut{false};
  std::thread client([&] {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_name));
    if (socket.waitForConnected(2000)) {
      socket.write(QByteArray(kMaxShellCommand + 100, 'x'));
      socket.waitForBytesWritten(2000);
      cut = !socket.waitForReadyRead(2000) && socket.state() != QLocalSocket::ConnectedState;
    }
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 6000));
  client.join();
  QCoreApplication::processEvents();
  EXPECT_TRUE(cut);
  EXPECT_TRUE(m_app.commands.empty());
}

TEST_F(ShellOpenTest, OpenCommandIsHandledAndOthersAreNot) {
  EXPECT_TRUE(m_app.CWinApp::OnDDECommand("[open(\"/no/such/file.txt\")]"));
  EXPECT_FALSE(m_app.CWinApp::OnDDECommand("[open(/x)]"));
  EXPECT_FALSE(m_app.CWinApp::OnDDECommand("[print(\"/x\")]"));
  EXPECT_FALSE(m_app.CWinApp::OnDDECommand("[open(\"/unterminated"));
}

TEST(ShellRegistration, WritesTheEntryAndTheDefaultOnlyWhereNoneIsSet) {
  TestApplication();
  QTemporaryDir dir;
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  qputenv("XDG_DATA_DIRS", (dir.path() + "/sysdata").toUtf8());
  qputenv("XDG_CONFIG_DIRS", (dir.path() + "/sysconfig").toUtf8());
  const ShellRegistration registration{"NOMIKA", "ﾉﾐｶ ﾃｷｽﾄ", "/opt/my \"app\"/nomika",
                                       "NOMIKA_SHELL_OPEN=1"};
  ASSERT_TRUE(RegisterShellFileType(registration));
  PrivateProfile entry;
  ASSERT_TRUE(entry.Load((dir.path() + "/data/applications/NOMIKA.desktop").toStdString()));
  EXPECT_EQ(entry.Find("Desktop Entry", "Name").value_or(""), "ﾉﾐｶ ﾃｷｽﾄ");
  EXPECT_EQ(entry.Find("Desktop Entry", "Exec").value_or(""),
            "env NOMIKA_SHELL_OPEN=1 \"/opt/my \\\\\"app\\\\\"/nomika\" %f");
  EXPECT_EQ(entry.Find("Desktop Entry", "MimeType").value_or(""), "text/plain;");
  const std::string list = (dir.path() + "/config/mimeapps.list").toStdString();
  PrivateProfile defaults;
  defaults.Load(list);
  EXPECT_EQ(defaults.Find("Default Applications", "text/plain").value_or(""), "NOMIKA.desktop");

  // Someone else's default stays.
  ASSERT_TRUE(
      WritePrivateProfileString("Default Applications", "text/plain", "other.desktop", list));
  ASSERT_TRUE(RegisterShellFileType(registration));
  defaults.Load(list);
  EXPECT_EQ(defaults.Find("Default Applications", "text/plain").value_or(""), "other.desktop");
  const QString home = TestHome().path();
  qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
  qunsetenv("XDG_DATA_DIRS");
  qunsetenv("XDG_CONFIG_DIRS");
}

}  // namespace
