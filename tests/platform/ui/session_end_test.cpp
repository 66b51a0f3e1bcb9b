// SIGTERM and SIGHUP, as the end of a desktop session sends them: every
// modal window ends, the innermost first and never with a yes, and the
// program's loop then closes the main window the normal way without asking
// anything. The signals are raised inside the loops they end.

#include "platform/ui/session_end.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "client_view.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/message_box.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "test_application.h"

namespace {

std::vector<std::string> g_events;

class Doc : public CDocument {};

class View : public CView {
 public:
  explicit View(QWidget* parent) : CView(parent) {}
  void OnDraw(CDC*) override {}
};

class Frame : public ClientViewFrame {
 public:
  void OnDestroy() override { g_events.push_back("frame destroyed"); }
};

class App : public CWinApp {
 public:
  App() : CWinApp("ノミカ") {
    AddDocTemplate(new CSingleDocTemplate(
        2, [] { return new Doc(); }, MakeFrameFactory<Frame>(), MakeViewFactory<View>()));
  }
  int ExitInstance() override {
    g_events.push_back("exit instance");
    return 3;
  }
};

// An exit asked for outside any loop (the main window closed after the
// loop) makes later loops return at once until a loop has run again.
void ForgetPendingExit() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

class SessionEndTest : public testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    m_app.OnFileNew();
    ASSERT_NE(m_app.m_pMainWnd, nullptr);
  }
  void TearDown() override { ForgetPendingExit(); }
  // Runs `step` from the loop that runs now.
  static void Then(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
  App m_app;
};

class SignalTest : public SessionEndTest, public testing::WithParamInterface<int> {};

TEST_P(SignalTest, NestedModalWindowsEndInnermostFirstAndTheFrameClosesUnasked) {
  // A modified document would ask "save changes?": nobody is there to answer.
  m_app.m_pMainWnd->GetWidget()->show();
  CDocument* doc = dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd)->GetActiveDocument();
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  int dialogResult = -1, answer = -1;
  const int signalNumber = GetParam();
  const SessionEndWatcher watcher;
  Then([&] {
    QDialog dialog;
    Then([&] {
      // A question whose first button is yes, and no Esc: the end says no.
      QtUserInterface boxes;
      Then([&] {
        g_events.push_back("raised");
        raise(signalNumber);
      });
      answer = boxes.MessageBox("上書きしますか?", MB_YESNO);
      g_events.push_back("box ended");
    });
    dialogResult = dialog.exec();
    g_events.push_back("dialog ended");
  });
  EXPECT_EQ(m_app.Run(), 3);
  EXPECT_TRUE(SessionEndRequested());
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(dialogResult, QDialog::Rejected);
  EXPECT_EQ(g_events, (std::vector<std::string>{"raised", "box ended", "dialog ended",
                                                "frame destroyed", "exit instance"}));
  EXPECT_EQ(m_app.m_pMainWnd, nullptr);
  EXPECT_TRUE(m_ui.Messages().empty()) << m_ui.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

TEST_F(SessionEndTest, AMessageBoxEndsAsItsEscButtonAnswersAndAPopupMenuCloses) {
  const SessionEndWatcher watcher;
  int answer = -1;
  bool menuEnded = false;
  Then([&] {
    QMenu menu;
    menu.addAction("x");
    Then([&] {
      QtUserInterface boxes;
      Then([] { raise(SIGTERM); });
      answer = boxes.MessageBox("変更を保存しますか?", MB_YESNOCANCEL);
    });
    menu.exec(QPoint(10, 10));
    menuEnded = true;
  });
  EXPECT_EQ(m_app.Run(), 3);
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_TRUE(menuEnded);
  EXPECT_EQ(g_events, (std::vector<std::string>{"frame destroyed", "exit instance"}));
}

TEST_F(SessionEndTest, ASignalServedBeforeTheLoopEndsTheProgramAtOnce) {
  const SessionEndWatcher watcher;
  // As a dialog of the start-up that the signal ends.
  QDialog dialog;
  Then([] { raise(SIGTERM); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // A loop started afterwards returns at once.
  QDialog later;
  QTimer::singleShot(2000, &later, [&] { later.done(7); });
  EXPECT_EQ(later.exec(), QDialog::Rejected);
  EXPECT_EQ(m_app.Run(), 3);
  EXPECT_EQ(g_events, (std::vector<std::string>{"frame destroyed", "exit instance"}));
}

TEST_F(SessionEndTest, WithoutASignalRunEndsAsBeforeAndTheActionsComeBack) {
  struct sigaction before = {};
  sigaction(SIGTERM, nullptr, &before);
  {
    const SessionEndWatcher watcher;
    struct sigaction during = {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
    Then([&] { m_app.m_pMainWnd->PostMessage(WM_CLOSE); });
    EXPECT_EQ(m_app.Run(), 3);
    EXPECT_FALSE(SessionEndRequested());
  }
  struct sigaction after = {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(SessionEndTest, ASignalIgnoredFromTheStartStaysIgnored) {
  // As nohup starts a program: a hangup must not end it.
  struct sigaction ignore = {}, before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &before);
  {
    const SessionEndWatcher watcher;
    Then([] { raise(SIGHUP); });
    Then([&] { m_app.m_pMainWnd->PostMessage(WM_CLOSE); });
    EXPECT_EQ(m_app.Run(), 3);
    EXPECT_FALSE(SessionEndRequested());
    struct sigaction during = {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
  }
  sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
