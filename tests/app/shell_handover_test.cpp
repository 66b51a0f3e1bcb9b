// The shell's open request between two processes: a start that the file
// manager makes for a file hands it to the instance that runs already and
// ends at once, the name's bytes unchanged; without a running instance of
// this user's, or from a command line, the program runs on its own. The
// second process is the real program. A request waits for an open that is
// in progress in the running instance.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QtTest/QTest>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "app_fixture.h"
#include "codec/encoding_kind.h"
#include "dialogs/encoding_inquiry_dlg.h"
#include "dialogs/open_file_dialog.h"
#include "platform/ui/shell_open.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/foreign_server.h"
#include "tests/platform/ui/modal_dialog.h"

namespace {

constexpr char kProgram[] = NOMIKA_BINARY;
constexpr int kStartMs = 20000;

// The running instance, with the requests it was handed.
class ServingApp : public TestNomikaApp {
 public:
  using TestNomikaApp::TestNomikaApp;
  BOOL OnDDECommand(const std::string& command) override {
    commands.push_back(command);
    return TestNomikaApp::OnDDECommand(command);
  }
  std::vector<std::string> commands;
};

// `bytes` for printf's format in a shell script: every byte that is not a
// plain path character as an octal escape.
QString PrintfEscaped(const std::string& bytes) {
  QString escaped;
  for (unsigned char c : bytes) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '_' || c == '-';
    char octal[8];
    std::snprintf(octal, sizeof octal, "\\%03o", c);
    escaped += plain ? QString(QChar(c)) : QString::fromLatin1(octal);
  }
  return escaped;
}

class ShellHandoverTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The program's own fontconfig caches are no leak of the program.
    const QString suppressions = m_dir.filePath("lsan.supp");
    QFile file(suppressions);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("leak:libfontconfig.so\n");
    file.close();
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert("LSAN_OPTIONS", "suppressions=" + suppressions);
  }
  void TearDown() override {
    for (auto& process : m_processes) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
  }

  // The program on `file`; as the file manager starts it when `fromShell`
  // (a GLib launcher names the desktop entry and the process it started).
  // The name reaches the program as the very bytes of `file`.
  QProcess& Start(const std::string& file, bool fromShell) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString path = QString::fromStdString(file);
    if (fromShell) {
      process->start("/bin/sh",
                     {"-c",
                      "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/NOMIKA.desktop "
                      "GIO_LAUNCHED_DESKTOP_FILE_PID=$$ exec \"$0\" \"$(printf \"$1\")\"",
                      kProgram, PrintfEscaped(file)});
    } else {
      process->start(kProgram, {path});
    }
    m_processes.push_back(std::move(process));
    return *m_processes.back();
  }

  static bool Finished(QProcess& process, int ms) {
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
  }

  const std::string m_serverName = ShellServerName("nomika");
  QProcessEnvironment m_environment;
  std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(ShellHandoverTest, AShellStartHandsItsFileToTheRunningInstanceAndEnds) {
  const std::string first = MakeFile("first.txt", kSjisText);
  const std::string second = MakeFile("second.txt", kEucText);
  TestNomikaApp running(Profile(), first, "nomika");
  ASSERT_TRUE(running.InitInstance());
  ASSERT_FALSE(running.HasPreviousInstance());

  QProcess& shell = Start(second, true);
  ASSERT_TRUE(Finished(shell, kStartMs));
  EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(shell.exitCode(), 0);
  // The request is served once this loop has had its turn.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return running.Frame()->windowTitle().toStdString() == "ノミカ - SECOND.TXT"; }, 5000));
  EXPECT_EQ(running.m_openRequest.origin, kOriginShell);
  EXPECT_EQ(running.m_openRequest.encodingMode, kEncodingModeDetect);
  EXPECT_EQ(running.Frame()->m_wndStatusBar.GetPaneText(
                running.Frame()->m_wndStatusBar.CommandToIndex(IDS_INDICATOR_ENCODING)),
            "EUC");
  // The start that handed over kept nothing: no profile of its own.
  EXPECT_FALSE(QFile::exists(TestHome().path() + "/config/NOMIKA.INI"));
}

TEST_F(ShellHandoverTest, WithoutARunningInstanceAShellStartRunsOnItsOwn) {
  QProcess& shell = Start(MakeFile("a.txt", kSjisText), true);
  // It serves the shell itself: a request that is not an open is answered.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return SendShellCommand(m_serverName, "[noop]", 200); }, kStartMs));
  EXPECT_EQ(shell.state(), QProcess::Running);
}

TEST_F(ShellHandoverTest, ACommandLineStartIsASecondInstanceOfItsOwn) {
  const std::string first = MakeFile("first.txt", kSjisText);
  TestNomikaApp running(Profile(), first, "nomika");
  ASSERT_TRUE(running.InitInstance());
  QProcess& second = Start(MakeFile("second.txt", kSjisText), false);
  ASSERT_TRUE(second.waitForStarted(kStartMs));
  EXPECT_FALSE(Finished(second, 3000));
  QCoreApplication::processEvents();
  EXPECT_EQ(running.Frame()->windowTitle().toStdString(), "ノミカ - FIRST.TXT");
}

TEST_F(ShellHandoverTest, ANameThatIsNotUtf8IsHandedOverByteForByte) {
  ServingApp running(Profile(), MakeFile("first.txt", kSjisText), "nomika");
  ASSERT_TRUE(running.InitInstance());
  // 日本語.txt written in Shift_JIS, its bytes not taken through a QString.
  const std::string second = m_dir.path().toStdString() + "/\x93\xfa\x96\x7b\x8c\xea.txt";
  std::ofstream(second, std::ios::binary) << kEucText;
  QProcess& shell = Start(second, true);
  ASSERT_TRUE(Finished(shell, kStartMs));
  EXPECT_EQ(shell.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !running.commands.empty(); }, 5000));
  EXPECT_EQ(running.commands, std::vector<std::string>{"[open(\"" + second + "\")]"});
}

TEST_F(ShellHandoverTest, NothingGoesToASocketOfAnotherUserAndTheStartIsAFirstOne) {
  ForeignServer foreign(m_serverName);
  if (!foreign.Listening()) GTEST_SKIP() << "cannot run a process of another user";
  TestNomikaApp app(Profile(), "", "nomika");
  ASSERT_TRUE(app.InitInstance());
  EXPECT_FALSE(app.HasPreviousInstance()) << "another user's process taken for an instance";
  QProcess& shell = Start(MakeFile("a.txt", kSjisText), true);
  EXPECT_FALSE(Finished(shell, 3000)) << "handed over";
  EXPECT_EQ(foreign.StopAndCount(), 0) << "bytes sent to another user";
}

TEST_F(ShellHandoverTest, ARequestDuringTheEncodingInquiryOfAnotherOpenWaitsUntilItEnds) {
  ServingApp running(Profile(), "", "nomika");
  ASSERT_TRUE(running.InitInstance());
  running.m_settings.PreferWinText.value = 0;
  const std::string first = MakeFile("first.txt", kEucText);
  const std::string second = MakeFile("second.txt", kSjisText);
  std::atomic<int> delivered{-1};
  std::thread client;
  size_t servedDuringInquiry = 0;
  int strayDialogs = 0;
  WhenChooser<COpenFileDialog>([&](COpenFileDialog& d) {
    TypeName(d, first);
    if (!d.m_previewShown) ClickButton(d, IDC_PREVIEW_TOGGLE);
    ClickButton(d, IDC_NOT_SHOWN_CORRECTLY);
    WhenModalLater<CEncodingInquiryDlg>([&](CEncodingInquiryDlg& inquiry) {
      // A request served inside this open would show its own dialogs here
      // (the save question about the half-loaded text): cancel them.
      QTimer stray;
      stray.callOnTimeout([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != &inquiry) {
          strayDialogs++;
          dialog->reject();
        }
      });
      stray.start(20);
      client = std::thread([&] {
        delivered = SendShellCommand(m_serverName, "[open(\"" + second + "\")]") ? 1 : 0;
      });
      EXPECT_TRUE(QTest::qWaitFor([&] { return delivered != -1; }, 5000));
      QTest::qWait(100);
      servedDuringInquiry = running.commands.size();
      ClickButton(inquiry, IDC_INQUIRY_EUC);
      ClickButton(inquiry, IDOK);
    });
    ClickOk(d);
  });
  EXPECT_TRUE(running.OnCmdMsg(ID_FILE_OPEN, CN_COMMAND));
  client.join();
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(servedDuringInquiry, 0u) << "served inside the open";
  EXPECT_EQ(strayDialogs, 0);
  // The first open ended as the user chose, untouched by the request.
  ASSERT_NE(running.Doc(), nullptr);
  EXPECT_EQ(running.Doc()->GetPathName(), first);
  EXPECT_EQ(running.Doc()->m_encoding, kEucJp);
  EXPECT_EQ(running.m_openRequest.origin, kOriginOpenDialog);
  // Then the request is served.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return running.Frame()->windowTitle().toStdString() == "ノミカ - SECOND.TXT"; }, 5000));
  EXPECT_EQ(running.m_openRequest.origin, kOriginShell);
  EXPECT_TRUE(m_ui.Messages().empty());
}

}  // namespace
