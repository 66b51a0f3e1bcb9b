#pragma once
// The application as the program runs it, driven inside the test process:
// a CNomikaApp on a profile in a temporary folder, its messages recorded,
// started with InitInstance and ended as the program ends it (the main
// window closed, then ExitInstance).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>
#include <fstream>
#include <string>

#include "app/main_frame.h"
#include "app/nomika_app.h"
#include "document/nomika_doc.h"
#include "platform/core/recording_user_interface.h"
#include "tests/platform/ui/test_application.h"

class TestNomikaApp : public CNomikaApp {
 public:
  TestNomikaApp(const std::string& profile, const std::string& commandLine,
                const std::string& exeName = "nomika_app_test") {
    m_pszExeName = exeName;
    m_pszProfileName = profile;
    m_lpCmdLine = commandLine;
  }

  CMainFrame* Frame() const { return GetMainFrame(); }
  CNomikaDoc* Doc() const {
    return Frame() ? dynamic_cast<CNomikaDoc*>(Frame()->GetActiveDocument()) : nullptr;
  }
  // The program's end: the main window closes (storing its placement), then
  // the settings and the recent files are written.
  int End() {
    if (m_pMainWnd) OnAppExit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ExitInstance();
  }

  std::string runtime = qVersion();

 protected:
  std::string RuntimeVersion() const override { return runtime; }
};

// An exit asked for while no event loop ran (a main window destroyed outside
// Run) makes every later event loop, a modal dialog's included, return at
// once, until the application's own loop has run again: run it once.
inline void ForgetPendingExit() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

class AppTest : public testing::Test {
 protected:
  void SetUp() override { ForgetPendingExit(); }
  std::string Profile() const { return m_dir.filePath("NOMIKA.INI").toStdString(); }
  // `name` is bytes, UTF-8 or not.
  std::string Path(const char* name) const { return m_dir.path().toStdString() + "/" + name; }
  std::string MakeFile(const char* name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  QTemporaryDir m_dir;
  RemovedByBytes m_removed{m_dir};
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

// Three lines of Japanese ("日本語のテキストを表示します。", "漢字と仮名が入った
// 文章です。", "三行目") in each encoding, each with its own line ends: Shift_JIS
// with LF, EUC-JP with CR LF (its "入" rules Shift_JIS out, so detection is
// sure), JIS with CR.
inline const std::string kSjisText =
    "\x93\xfa\x96{\x8c\xea\x82\xcc\x83"
    "e\x83L\x83X\x83g\x82\xf0\x95\x5c\x8e\xa6\x82\xb5\x82\xdc"
    "\x82\xb7\x81"
    "B\x0a\x8a\xbf\x8e\x9a\x82\xc6\x89\xbc\x96\xbc\x82\xaa\x93\xfc\x82\xc1\x82\xbd"
    "\x95\xb6\x8f\xcd\x82\xc5\x82\xb7\x81"
    "B\x0a\x8eO\x8ds\x96\xda\x0a";
inline const std::string kEucText =
    "\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8\xa4\xf2\xc9\xbd\xbc\xa8\xa4"
    "\xb7\xa4\xde\xa4\xb9\xa1\xa3\x0d\x0a\xb4\xc1\xbb\xfa\xa4\xc8\xb2\xbe\xcc\xbe\xa4\xac\xc6\xfe"
    "\xa4\xc3\xa4\xbf\xca\xb8\xbe\xcf\xa4\xc7\xa4\xb9\xa1\xa3\x0d\x0a\xbb\xb0\xb9\xd4\xcc\xdc\x0d"
    "\x0a";
inline const std::string kJisText =
    "\x1b$BF|K\x5c"
    "8l$N%F%-%9%H$rI=<($7$^$9!#\x1b(B\x0d\x1b$B4A;z$H2>L>$,F~$C$?J8>O$G$9!#\x1b(B"
    "\x0d\x1b$B;09TL\x5c\x1b(B\x0d";
