// Help in the running application: the help commands and F1, the
// context-help mode (the topic of what is clicked, a command chosen asking
// for its topic instead of running, Esc and the right button ending it),
// F1 on a highlighted menu item, the HTML help engine's addresses, and the
// help file having a topic for every context the program asks for.

#include "platform/ui/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/app_nomika_view.h"
#include "app_fixture.h"
#include "dialogs/open_file_dialog.h"
#include "dialogs/save_file_dialog.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tool_bar.h"
#include "res/dialog_templates.h"
#include "res/menus.h"
#include "res/resource_ids.h"

namespace {

using Asked = std::vector<std::pair<DWORD, UINT>>;

// Comes to 131074, the number the HTML help test below expects after "#context-".
constexpr DWORD kFrameTopic = HID_BASE_RESOURCE + IDR_MAINFRAME;
constexpr DWORD kMarginTopic = 1;
constexpr UINT kBrowseHelpId = 101;

// Starts the program on a small text file and replaces the help hook with one that records each
// request, so no help viewer opens. The hook goes in after InitInstance, and only what a test
// itself does lands in asked.
class HelpTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    m_app = std::make_unique<TestNomikaApp>(Profile(), MakeFile("a.txt", kSjisText));
    ASSERT_TRUE(m_app->InitInstance());
    m_app->Frame()->resize(500, 300);
    m_app->Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_app->Frame()));
    AfxSetHelpHook([this](DWORD data, UINT command) {
      asked.emplace_back(data, command);
      return TRUE;
    });
  }
  void TearDown() override {
    // m_app is still null when the set-up stopped before creating it; googletest calls TearDown
    // even then.
    if (m_app) m_app->End();
  }
  // Triggers the same QAction that the frame keeps for the id, so the command takes the route of a
  // user's choice.
  void Command(UINT id) { m_app->Frame()->GetCommandAction(id)->trigger(); }
  CAppNomikaView* View() const {
    return dynamic_cast<CAppNomikaView*>(m_app->Frame()->GetActiveView());
  }
  bool HelpCursor() const {
    // overrideCursor() is null while no override is set, hence the test before its shape is read.
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
  }

  std::unique_ptr<TestNomikaApp> m_app;
  Asked asked;
};

TEST_F(HelpTest, TheHelpCommandsAskForTheirTopics) {
  Command(ID_HELP);
  Command(ID_HELP_INDEX);
  Command(ID_HELP_USING);
  Command(ID_DEFAULT_HELP);
  // F1 in the text must give the same request as ID_HELP, the frame's topic, so the first and last
  // entries are equal.
  QTest::keyClick(View()->viewport(), Qt::Key_F1);
  EXPECT_EQ(asked, (Asked{{kFrameTopic, HELP_CONTEXT},
                          {0, HELP_INDEX},
                          {0, HELP_HELPONHELP},
                          {0, HELP_INDEX},
                          {kFrameTopic, HELP_CONTEXT}}));
}

TEST_F(HelpTest, InContextHelpModeAClickAsksForTheTopicOfWhatItHits) {
  CMainFrame* frame = m_app->Frame();
  QWidget* text = View()->viewport();
  CScrollBar* vertical = View()->GetScrollBarCtrl(SB_VERT);
  ASSERT_NE(vertical, nullptr);
  // The button's geometry is in the toolbar's coordinates, so its centre can serve as a click
  // point on the toolbar itself.
  const QWidget* open = frame->m_wndToolBar.widgetForAction(frame->GetCommandAction(ID_FILE_OPEN));
  ASSERT_NE(open, nullptr);
  struct Case {
    const char* name;
    QWidget* widget;
    QPoint point;
    DWORD topic;
  };
  const Case cases[] = {
      {"the margin", text, QPoint(2, 5), kMarginTopic},
      {"the text", text, QPoint(100, 5), kFrameTopic},
      {"a pane's vertical scroll bar", vertical, QPoint(3, 30), HID_BASE_NCAREAS + HTVSCROLL},
      {"a toolbar button", &frame->m_wndToolBar, open->geometry().center(),
       HID_BASE_COMMAND + ID_FILE_OPEN},
      {"the status bar", &frame->m_wndStatusBar, QPoint(5, 5), kFrameTopic},
  };
  // A click ends the mode, so each round enters it anew, and asked is cleared to hold this round's
  // request alone.
  for (const Case& c : cases) {
    asked.clear();
    Command(ID_CONTEXT_HELP);
    EXPECT_TRUE(HelpCursor()) << c.name;
    QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.point);
    EXPECT_EQ(asked, (Asked{{c.topic, HELP_CONTEXT}})) << c.name;
    EXPECT_FALSE(HelpCursor()) << c.name;
  }
  EXPECT_EQ(View()->GetScrollPosition().y, 0) << "no click reached the scroll bar";
}

TEST_F(HelpTest, ACommandChosenInContextHelpModeAsksForItsTopicInsteadOfRunning) {
  Command(ID_CONTEXT_HELP);
  Command(ID_FILE_OPEN);  // would show the open dialog
  EXPECT_EQ(asked, (Asked{{HID_BASE_COMMAND + ID_FILE_OPEN, HELP_CONTEXT}}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Cleared so that the final check covers just the three ways of leaving the mode that follow.
  asked.clear();
  Command(ID_CONTEXT_HELP);
  QTest::keyClick(View()->viewport(), Qt::Key_Escape);
  EXPECT_FALSE(HelpCursor());
  Command(ID_CONTEXT_HELP);
  QTest::mouseClick(View()->viewport(), Qt::RightButton, {}, QPoint(100, 5));
  EXPECT_FALSE(HelpCursor());
  Command(ID_CONTEXT_HELP);
  // Sent straight to the application object, as Qt does when another program becomes active; the
  // mode has to be over when sendEvent returns.
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(HelpCursor());
  EXPECT_TRUE(asked.empty()) << "Esc, the right button and another program end it without help";
}

TEST_F(HelpTest, F1OnAHighlightedMenuItemAsksForItsCommand) {
  QMenuBar* bar = m_app->Frame()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* file = bar->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  // popup() returns at once, unlike exec(), so the test can go on to highlight an item and press
  // the key itself.
  file->popup(m_app->Frame()->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  file->setActiveAction(m_app->Frame()->GetCommandAction(ID_FILE_SAVE_AS));
  QTest::keyClick(file, Qt::Key_F1);
  EXPECT_EQ(asked, (Asked{{HID_BASE_COMMAND + ID_FILE_SAVE_AS, HELP_CONTEXT}}));
  EXPECT_FALSE(file->isVisible());
}

TEST(HtmlHelp, TheTopicIsTheAddressesFragmentAndAMissingFileSaysSo) {
  WithTestApplication qt;
  QTemporaryDir dir;
  // The space in the name shows that the address is percent-encoded: the expected base holds
  // "help%20page.html".
  const std::string file = dir.filePath("help page.html").toStdString();
  std::ofstream(file) << "<html></html>";
  std::vector<std::string> opened;
  const HelpHook hook = MakeHtmlHelpHook(file, [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const std::string base = "file://" + dir.path().toStdString() + "/help%20page.html";
  EXPECT_TRUE(hook(kFrameTopic, HELP_CONTEXT));
  EXPECT_TRUE(hook(0, HELP_INDEX));
  EXPECT_TRUE(hook(0, HELP_HELPONHELP));
  // HELP_QUIT succeeds without opening anything: four requests, but three addresses in the list.
  EXPECT_TRUE(hook(0, HELP_QUIT));
  EXPECT_EQ(opened,
            (std::vector<std::string>{base + "#context-131074", base, base + "#using-help"}));

  // This opener would succeed, so the refusal can come only from the file not being there.
  const HelpHook missing = MakeHtmlHelpHook(dir.filePath("none.html").toStdString(),
                                            [](const std::string&) { return true; });
  EXPECT_FALSE(missing(kFrameTopic, HELP_CONTEXT));
}

// The file is there but no program starts to show it: the user is told
// that, with the file's name, not that no help file is installed.
TEST(HtmlHelp, AFileNoProgramCanShowIsNamedInsteadOfCalledMissing) {
  WithTestApplication qt;
  RecordingUserInterface ui;
  const ScopedUserInterface installed{ui};
  QTemporaryDir dir;
  const std::string file = dir.filePath("nomika.html").toStdString();
  std::ofstream(file) << "<html></html>";
  // AfxSetHelpHook hands back the hook it replaces; it is put back at the end so that later tests
  // don't run with this one.
  const HelpHook previous =
      AfxSetHelpHook(MakeHtmlHelpHook(file, [](const std::string&) { return false; }));
  for (UINT command : {HELP_CONTEXT, HELP_INDEX, HELP_HELPONHELP}) {
    ui.Clear();
    AfxWinHelp(kFrameTopic, command);
    ASSERT_EQ(ui.Messages().size(), 1u) << command;
    EXPECT_EQ(ui.Messages()[0].text,
              file +
                  "\nこのﾍﾙﾌﾟ ﾌｧｲﾙを表示するﾌﾟﾛｸﾞﾗﾑを起動できませんでした。\n"
                  "HTML ﾌｧｲﾙを表示するﾌﾞﾗｳｻﾞをｲﾝｽﾄｰﾙしてください。")
        << command;
    EXPECT_EQ(ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << command;
  }
  // The opener fails here too, so the different message is owed to the absent file alone.
  AfxSetHelpHook(MakeHtmlHelpHook(dir.filePath("none.html").toStdString(),
                                  [](const std::string&) { return false; }));
  ui.Clear();
  AfxWinHelp(kFrameTopic);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, "ﾍﾙﾌﾟ ﾌｧｲﾙがｲﾝｽﾄｰﾙされていません。") << "no file: not installed";
  AfxSetHelpHook(previous);
}

TEST(HelpFile, HasATopicForEveryContextTheProgramAsksFor) {
  std::ifstream in(NOMIKA_HELP_FILE);
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that can't be read also gives an empty string, so this stops the test before each topic
  // is reported as absent.
  ASSERT_FALSE(html.empty());
  std::vector<DWORD> contexts = {kFrameTopic, kMarginTopic, HID_BASE_NCAREAS + HTVSCROLL,
                                 HID_BASE_NCAREAS + HTHSCROLL, HID_BASE_NCAREAS + HTSIZE};
  // Every command of the main menu and the toolbar.
  const MenuResource* menu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  // Entries with id 0 carry no command and need no topic.
  for (size_t i = 0; i < menu->count; ++i) {
    if (menu->items[i].id != 0) contexts.push_back(HID_BASE_COMMAND + menu->items[i].id);
  }
  // Added by hand to what the menu gives; an id that comes twice is merely looked up twice.
  for (UINT id : {ID_FILE_MRU_FILE1 + 1, ID_FILE_MRU_FILE1 + 2, ID_FILE_MRU_FILE4, ID_CONTEXT_HELP,
                  ID_HELP, ID_PREV_PANE, ID_DEFAULT_HELP}) {
    contexts.push_back(HID_BASE_COMMAND + id);
  }
  // Every dialog's help id.
  for (UINT id :
       {IDD_ABOUTBOX, kBrowseHelpId, IDD_DISPLAY_SETTINGS, IDD_ENCODING_INQUIRY, IDD_OPEN_SETTINGS,
        IDD_ETC_SETTINGS, IDD_EDITOR_SETTINGS, IDD_SAVE_FILE, IDD_FIND, IDD_FONT, IDD_OPEN_FILE}) {
    contexts.push_back(HID_BASE_RESOURCE + id);
  }
  for (DWORD context : contexts) {
    // The closing quote is part of the search: without it the margin's "context-1" would be found
    // inside "context-131074". EXPECT rather than ASSERT lists every absent topic in one run.
    EXPECT_NE(html.find("id=\"context-" + std::to_string(context) + "\""), std::string::npos)
        << context;
  }
  EXPECT_NE(html.find("id=\"using-help\""), std::string::npos);
}

}  // namespace
