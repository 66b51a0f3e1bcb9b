// Commands route view -> document -> template -> frame -> application, each
// with its own table, and update handlers decide what the items show.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "client_view.h"
#include "platform/core/document.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "test_application.h"

namespace {

// Checks which command target handles an id, and how update handlers set the state of actions,
// menu items and status panes. The fixture lets an application build a single-document frame from
// a template; tests then send ids through the frame's OnCommand, trigger the shared actions, or
// run OnIdle and OnInitMenuPopup. Each command handler appends its target's name to one shared
// list, so the list shows who ran and in which order. The list outlives a test, which is why SetUp
// and Run clear it.
std::vector<std::string> g_calls;

constexpr UINT kViewOnly = 40001;
constexpr UINT kDocOnly = 40002;
constexpr UINT kFrameOnly = 40003;
constexpr UINT kAppOnly = 40004;
// Has a handler in all four tables, so the one that runs shows which target is asked first.
constexpr UINT kEverywhere = 40005;
constexpr UINT kPassedOn = 40006;  // the view's handler declines
constexpr UINT kUnhandled = 40007;
constexpr UINT kDisabled = 40008;
constexpr UINT kChecked = 40009;
// Names a pane of the status bar and not a command: it has just an update handler, in the frame.
constexpr UINT kPane = 33;

class Doc : public CDocument {};

class View : public CView {
 public:
  explicit View(QWidget* parent) : CView(parent) {
    AddCommand(kViewOnly, &View::On);
    AddCommand(kEverywhere, &View::On);
    // A handler added this way returns a BOOL, and FALSE sends the command on to the next target
    // that has it. The range of one id covers kPassedOn alone.
    AddCommandRangeEx(kPassedOn, kPassedOn, &View::Decline);
    AddCommand(kDisabled, &View::On, &View::Disable);
    AddCommand(kChecked, &View::On, &View::Check);
  }
  void OnDraw(CDC*) override {}
  void On() { g_calls.push_back("view"); }
  BOOL Decline(UINT) {
    g_calls.push_back("view declines");
    return FALSE;
  }
  void Disable(CCmdUI* ui) { ui->Enable(FALSE); }
  void Check(CCmdUI* ui) { ui->SetCheck(1); }
};

// The document's handlers live in a target of their own, which the template's factory makes for a
// document, so Doc itself needs no table.
class DocCommands : public CCmdTarget {
 public:
  DocCommands() {
    AddCommand(kDocOnly, &DocCommands::On);
    AddCommand(kEverywhere, &DocCommands::On);
  }
  void On() { g_calls.push_back("document"); }
};

class Frame : public ClientViewFrame {
 public:
  Frame() {
    AddCommand(kFrameOnly, &Frame::On);
    AddCommand(kEverywhere, &Frame::On);
    AddCommand(kPassedOn, &Frame::On);
    AddUpdateHandler(kPane, &Frame::UpdatePane);
  }
  void On() { g_calls.push_back("frame"); }
  void UpdatePane(CCmdUI* ui) { ui->Enable(paneEnabled); }
  // Read at each update, so a test changes it and runs OnIdle again to see the pane follow.
  BOOL paneEnabled = TRUE;
};

class App : public CWinApp {
 public:
  App() : CWinApp("test") {
    AddCommand(kAppOnly, &App::On);
    AddCommand(kEverywhere, &App::On);
  }
  void On() { g_calls.push_back("application"); }
};

class CommandRoutingTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    g_calls.clear();
    auto* docTemplate = new CSingleDocTemplate(
        2, [] { return new Doc(); }, MakeFrameFactory<Frame>(), MakeViewFactory<View>());
    docTemplate->SetDocumentCommands([](CDocument&) { return std::make_unique<DocCommands>(); });
    m_app.AddDocTemplate(docTemplate);
    m_app.OnFileNew();
    // The cast gives null if the main window is not a Frame, and the assertion then ends the setup
    // before m_frame is used.
    m_frame = dynamic_cast<Frame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    m_status = new CStatusBar();
    ASSERT_TRUE(m_status->Create(m_frame));
    // Pane 0 has no command id and shows the message text; pane 1 carries the id that UpdatePane
    // is registered for.
    const UINT panes[] = {0, kPane};
    ASSERT_TRUE(m_status->SetIndicators(panes, 2));
  }

  std::vector<std::string> Run(UINT id) {
    g_calls.clear();
    m_frame->OnCommand(id);
    return g_calls;
  }

  // Members are destroyed in reverse order of declaration, so this must stay above m_app.
  DeferredDeletes m_flush;  // after the application object has gone
  App m_app;
  Frame* m_frame = nullptr;
  CStatusBar* m_status = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(CommandRoutingTest, EachCommandReachesTheFirstTargetThatHasIt) {
  EXPECT_EQ(Run(kViewOnly), Calls{"view"});
  EXPECT_EQ(Run(kDocOnly), Calls{"document"});
  EXPECT_EQ(Run(kFrameOnly), Calls{"frame"});
  EXPECT_EQ(Run(kAppOnly), Calls{"application"});
  EXPECT_EQ(Run(kEverywhere), Calls{"view"});
  // The extra parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(Run(kPassedOn), (Calls{"view declines", "frame"}));
  EXPECT_EQ(Run(kUnhandled), Calls{});
}

// With no active view neither the view nor its document is asked: kEverywhere goes straight to the
// frame, and kDocOnly finds no handler.
TEST_F(CommandRoutingTest, WithoutAnActiveViewTheFrameComesFirst) {
  m_frame->SetActiveView(nullptr, FALSE);
  EXPECT_EQ(Run(kEverywhere), Calls{"frame"});
  EXPECT_EQ(Run(kDocOnly), Calls{});
}

TEST_F(CommandRoutingTest, ADisabledCommandIsNotExecuted) {
  EXPECT_EQ(Run(kDisabled), Calls{});
  // Run went straight to OnCommand. The action has had no idle update yet, so here too the refusal
  // has to come from the routing.
  m_frame->GetCommandAction(kDisabled)->trigger();  // even when its action is enabled
  EXPECT_EQ(g_calls, Calls{});
}

// A handler alone enables kDocOnly, having none disables kUnhandled, and kDisabled's update
// handler overrules the command handler it has.
TEST_F(CommandRoutingTest, IdleUpdateEnablesActionsByHandlersAndChecks) {
  QAction* handled = m_frame->GetCommandAction(kDocOnly);
  QAction* unhandled = m_frame->GetCommandAction(kUnhandled);
  QAction* disabled = m_frame->GetCommandAction(kDisabled);
  QAction* checked = m_frame->GetCommandAction(kChecked);
  m_app.OnIdle(0);
  EXPECT_TRUE(handled->isEnabled());
  EXPECT_FALSE(unhandled->isEnabled());
  EXPECT_FALSE(disabled->isEnabled());
  EXPECT_TRUE(checked->isChecked());
}

TEST_F(CommandRoutingTest, IdleUpdateEnablesStatusPanes) {
  m_app.OnIdle(0);
  EXPECT_FALSE(m_status->GetPaneStyle(1) & SBPS_DISABLED);
  m_frame->paneEnabled = FALSE;
  m_app.OnIdle(0);
  EXPECT_TRUE(m_status->GetPaneStyle(1) & SBPS_DISABLED);
}

TEST_F(CommandRoutingTest, MenuItemsAreUpdatedBeforeTheMenuOpens) {
  QMenu menu;
  QAction* item = m_frame->GetCommandAction(kDisabled);
  // Starts from the opposite state, so the last check proves that opening the menu ran the update
  // handler.
  item->setEnabled(true);
  menu.addAction(item);
  m_frame->OnInitMenuPopup(&menu);
  EXPECT_FALSE(item->isEnabled());
}

TEST_F(CommandRoutingTest, TriggeringTheSharedActionRoutesTheCommand) {
  m_frame->GetCommandAction(kAppOnly)->trigger();
  EXPECT_EQ(g_calls, Calls{"application"});
}

TEST_F(CommandRoutingTest, HoveringAnActionShowsItsPromptThenTheIdleMessage) {
  m_frame->GetCommandAction(57601)->hover();
  EXPECT_EQ(m_status->GetPaneText(0), "既存のﾌｧｲﾙを開く");
  m_frame->SetMessageText(57345);
  EXPECT_EQ(m_status->GetPaneText(0), "ﾍﾙﾌﾟを表示するには [F1] を押してください。");
}

}  // namespace
