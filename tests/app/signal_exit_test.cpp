// SIGTERM and SIGHUP, as the end of a desktop session sends them, end the
// program through its normal exit: the About box open at that moment ends
// first, no question is asked, and the window placement, the settings and
// the recent files reach the profile. In the test process with the About
// box, then the real program started offscreen with a profile of its own.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/about_dlg.h"
#include "app_fixture.h"
#include "platform/core/profile.h"
#include "platform/ui/session_end.h"
#include "platform/ui/shell_open.h"
#include "platform/ui/win_app.h"
#include "res/resource_ids.h"
#include "tests/platform/ui/modal_dialog.h"

namespace {

constexpr char kProgram[] = NOMIKA_BINARY;
constexpr int kStartMs = 20000;
constexpr int kEndMs = 10000;

std::optional<std::string> Stored(const std::string& profilePath, const char* section,
                                  const char* key) {
  PrivateProfile profile;
  if (!profile.Load(profilePath)) return std::nullopt;
  return profile.Find(section, key);
}

using SignalExitTest = AppTest;

TEST_F(SignalExitTest, TheAboutBoxEndsAndThePlacementIsStoredWithoutAQuestion) {
  qputenv("TEMP", "/nonexistent-temp");
  const std::string file = MakeFile("a.txt", kSjisText);
  TestNomikaApp app(Profile(), file);
  ASSERT_TRUE(app.InitInstance());
  app.Frame()->setGeometry(40, 30, 400, 300);
  app.Frame()->showNormal();
  QCoreApplication::processEvents();
  // As after a paste: the normal close would ask whether to save.
  app.Doc()->SetModifiedFlag(true);
  bool aboutShown = false;
  const SessionEndWatcher watcher;
  QTimer::singleShot(0, [&] {
    WhenModal<CAboutDlg>([&](CAboutDlg&) {
      aboutShown = true;
      raise(SIGTERM);
    });
    app.Frame()->OnCommand(ID_APP_ABOUT);
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(aboutShown);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_TRUE(m_ui.Messages().empty()) << m_ui.Messages().front().text;
  EXPECT_EQ(Stored(Profile(), "Window", "FramePosition"), "40,30,440,330");
  EXPECT_EQ(Stored(Profile(), "View", "WrapColumns"), "80");
  EXPECT_EQ(Stored(Profile(), kRecentFileSection, "File1"), file);
  ForgetPendingExit();
}

// The real program, offscreen, with its own configuration folder.
class RealProgramTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("config")));
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    m_environment.insert("TEMP", "/nonexistent-temp");
    m_environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The program's own fontconfig caches are no leak of the program.
    const std::string suppressions = MakeFile("lsan.supp", "leak:libfontconfig.so\n");
    m_environment.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
  }
  void TearDown() override {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }
  std::string ProgramProfile() const { return m_dir.filePath("config/NOMIKA.INI").toStdString(); }
  // Started on `file`; true once its event loop serves the shell's requests.
  bool Start(const std::string& file) {
    m_process.setProcessEnvironment(m_environment);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The name's bytes as they are: the toolkit's text of them would not be.
    m_process.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf %b \"$1\")\"", kProgram,
                                QString::fromLatin1(Escaped(file))});
    return QTest::qWaitFor(
        [&] {
          return m_process.state() == QProcess::Running &&
                 SendShellCommand(ShellServerName("nomika"), "[noop]", 200);
        },
        kStartMs);
  }
  // Ends it with `signalNumber`; true when it ended by itself with 0.
  bool EndWith(int signalNumber) {
    kill(static_cast<pid_t>(m_process.processId()), signalNumber);
    return m_process.waitForFinished(kEndMs) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
  }
  // `bytes` for printf's %b: every byte as \0ooo.
  static QByteArray Escaped(const std::string& bytes) {
    QByteArray out;
    for (unsigned char c : bytes) out += QByteArray("\\0") + QByteArray::number(c, 8);
    return out;
  }

  QProcessEnvironment m_environment;
  QProcess m_process;
};

class RealProgramSignalTest : public RealProgramTest, public testing::WithParamInterface<int> {};

TEST_P(RealProgramSignalTest, EndsWithZeroAndStoresThePlacementAndANameThatIsNotUtf8) {
  // 日本語.txt in code page 932: opened, it enters the recent files as it is.
  const std::string file = MakeFile("\x93\xfa\x96\x7b\x8c\xea.txt", kSjisText);
  ASSERT_TRUE(Start(file));
  EXPECT_TRUE(EndWith(GetParam()));
  const std::optional<std::string> position = Stored(ProgramProfile(), "Window", "FramePosition");
  ASSERT_TRUE(position);
  EXPECT_NE(*position, "-1,-1,-1,-1");
  EXPECT_EQ(Stored(ProgramProfile(), "Window", "FrameIsMax"), "0");
  EXPECT_EQ(Stored(ProgramProfile(), kRecentFileSection, "File1"), file);
}

INSTANTIATE_TEST_SUITE_P(Signals, RealProgramSignalTest, testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

TEST_F(RealProgramTest, AMessageOfTheStartEndsAndTheSettingsAreStored) {
  // A missing file: the start shows "not found" before there is a window,
  // so the only loop that can answer the shell is that message box's.
  PrivateProfile profile;
  profile.Write("View", "WrapColumns", "60");
  ASSERT_TRUE(profile.Save(ProgramProfile()));
  ASSERT_TRUE(Start(Path("missing.txt")));
  EXPECT_TRUE(EndWith(SIGTERM));
  EXPECT_EQ(Stored(ProgramProfile(), "View", "WrapColumns"), "60");
  EXPECT_EQ(Stored(ProgramProfile(), "View", "Tabstops"), "8");
  EXPECT_EQ(Stored(ProgramProfile(), kRecentFileSection, "File1"), std::nullopt);
}

}  // namespace
