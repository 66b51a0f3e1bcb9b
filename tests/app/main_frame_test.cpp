// The main frame: where it opens, its bars and their commands, the
// indicator panes and their formats, the title rule, drops, the context
// menu, and the thousands separator after a locale change.

#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "app/progress_pane.h"
#include "app/status_pane_text.h"
#include "app_fixture.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/status_bar.h"
#include "res/string_ids.h"
#include "settings/settings.h"
#include "tests/platform/ui/menu_items.h"
#include "view/nomika_view.h"

namespace {

using MainFrameTest = AppTest;

// Allocations made in its lifetime are never reported as leaks.
struct LeaksIgnored {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer counts these calls per thread and wants them in pairs, so the guard must be
  // destroyed on the thread that made it, and a copy would enable once too often.
  LeaksIgnored() { __lsan_disable(); }
  ~LeaksIgnored() { __lsan_enable(); }
#else
  ~LeaksIgnored() {}  // a scope guard, used or not
#endif
};

// Goes from id to index first, so it suits ids that stand once in the bar, not the spacer, whose
// id is repeated.
std::string PaneText(CMainFrame* frame, UINT id) {
  return frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(id));
}

TEST(InitialFrameRect, SavedRectangleOnlyWhenSavedAndSensible) {
  struct Row {
    const char* name;
    int16_t save;
    std::array<int16_t, 4> position;
    bool previous;
    CRect expected;
  };
  // For a second instance the left and top are left to the window system, and the right and bottom
  // carry the size as an offset: 440 - 40 = 400 gives d + 400, and 330 - 30 = 300 gives d + 300.
  const int d = CW_USEDEFAULT;
  // 3200 wide and 1180 high, with a negative origin. The 400 x 300 rectangle at 5000,4000 is
  // therefore pushed back to 1920 - 400 = 1520 and 1080 - 300 = 780, while the one spanning 16
  // bits is cut to the whole screen.
  const CRect screen(-1280, -100, 1920, 1080);
  const Row rows[] = {
      {"saved", 1, {40, 30, 440, 330}, false, CRect(40, 30, 440, 330)},
      {"negative but ordered", 1, {-300, -20, -100, 200}, false, CRect(-300, -20, -100, 200)},
      {"second instance keeps only the size",
       1,
       {40, 30, 440, 330},
       true,
       CRect(d, d, d + 400, d + 300)},
      {"right not right of left", 1, {100, 50, 100, 400}, false, CFrameWnd::rectDefault},
      {"bottom not below top", 1, {100, 400, 500, 400}, false, CFrameWnd::rectDefault},
      {"defaults (all -1)", 1, {-1, -1, -1, -1}, false, CFrameWnd::rectDefault},
      {"not saved", 0, {40, 30, 440, 330}, false, CFrameWnd::rectDefault},
      {"off the screen", 1, {5000, 4000, 5400, 4300}, false, CRect(1520, 780, 1920, 1080)},
      {"as far as 16 bits reach", 1, {-32768, -32768, 32767, 32767}, false, screen},
      {"second instance no larger than the screen",
       1,
       {-32768, -32768, 32767, 32767},
       true,
       CRect(d, d, d + 3200, d + 1180)},
  };
  for (const Row& r : rows) {
    Settings settings;
    settings.SaveFrameStatus.value = r.save;
    // The saved values are the four edges left, top, right, bottom, not a position with a size.
    std::copy(r.position.begin(), r.position.end(), settings.FramePosition.values.begin());
    EXPECT_EQ(InitialFrameRect(settings, r.previous, screen), r.expected) << r.name;
  }
}

struct FitRow {
  const char* name;
  CRect rect;
  CRect expected;
};
// googletest finds this overload by argument-dependent lookup and prints the row's name; otherwise
// a failure would show the raw bytes of the struct.
void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }

class FitRectOntoScreenTable : public testing::TestWithParam<FitRow> {};

// A screen of 1920 x 1040 (less a panel) right of a screen at negative x.
constexpr CRect kScreen(0, 40, 1920, 1080);

// A rectangle that fits keeps its size and is only moved: 1500,500 to 2300,1100 is 800 x 600, so
// it ends at left 1920 - 800 = 1120 and top 1080 - 600 = 480. One that is too large in a direction
// takes the screen's edges in that direction and keeps the other: 2600 wide becomes 0 to 1920,
// with top 100 and bottom 700 unchanged.
TEST_P(FitRectOntoScreenTable, MovesAndShrinksAsLittleAsItTakes) {
  EXPECT_EQ(FitRectOntoScreen(GetParam().rect, kScreen), GetParam().expected);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Rows, FitRectOntoScreenTable,
    testing::Values(
        FitRow{"Inside", CRect(100, 100, 900, 700), CRect(100, 100, 900, 700)},
        FitRow{"TouchingEveryEdge", kScreen, kScreen},
        FitRow{"OffToTheRight", CRect(3000, 100, 3800, 700), CRect(1120, 100, 1920, 700)},
        FitRow{"OffBelow", CRect(100, 2000, 900, 2600), CRect(100, 480, 900, 1080)},
        FitRow{"NegativeOnTheOtherScreen", CRect(-1500, -300, -700, 300), CRect(0, 40, 800, 640)},
        FitRow{"UnderThePanel", CRect(100, 0, 900, 600), CRect(100, 40, 900, 640)},
        FitRow{"PartlyVisibleRight", CRect(1500, 500, 2300, 1100), CRect(1120, 480, 1920, 1080)},
        FitRow{"PartlyVisibleLeft", CRect(-200, 300, 600, 900), CRect(0, 300, 800, 900)},
        FitRow{"WiderThanTheScreen", CRect(-100, 100, 2500, 700), CRect(0, 100, 1920, 700)},
        FitRow{"TallerThanTheScreen", CRect(50, -500, 850, 3000), CRect(50, 40, 850, 1080)},
        FitRow{"AsFarAs16BitsReach", CRect(-32768, -32768, 32767, 32767), kScreen}),
    [](const testing::TestParamInfo<FitRow>& info) { return std::string(info.param.name); });

// An empty rectangle stands for no known screen; fitting into it would shrink the window to
// nothing, so the input must come back unchanged.
TEST(FitRectOntoScreen, NoScreenLeavesTheRectangle) {
  EXPECT_EQ(FitRectOntoScreen(CRect(5000, 5000, 5400, 5300), CRect()),
            CRect(5000, 5000, 5400, 5300));
}

// The labels of the status bar's panes, left to right, with their ids.
std::vector<QLabel*> PaneLabels(CStatusBar& bar) {
  std::vector<QLabel*> labels;
  for (QLabel* label : bar.findChildren<QLabel*>()) {
    // Other labels may live in the bar, and only those carrying the pane id property are panes.
    if (label->property(kPaneIdProperty).isValid()) labels.push_back(label);
  }
  // findChildren follows the object tree, not the layout, so the order on screen comes from x. The
  // bar must have been laid out before this is called, or the positions mean nothing.
  std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
  return labels;
}

TEST_F(MainFrameTest, BarsCarryTheirButtonsAndPanes) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  // Command ids from left to right, with 0 for a separator.
  const std::vector<UINT> buttons = {57601, 57604, 0, 57634, 57637, 0,    57642,
                                     0,     57636, 0, 32771, 0,     57668};
  std::vector<UINT> shown;
  for (const QAction* item : frame->m_wndToolBar.actions()) {
    shown.push_back(item->isSeparator() ? 0 : item->data().toUInt());
  }
  EXPECT_EQ(shown, buttons);
  EXPECT_EQ(frame->m_wndToolBar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);
  EXPECT_EQ(frame->m_wndStatusBar.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
  EXPECT_EQ(frame->statusBar(), &frame->m_wndStatusBar);
  EXPECT_EQ(frame->toolBarArea(&frame->m_wndToolBar), Qt::TopToolBarArea);

  // The panes in order, each a label as wide as its text with its frame;
  // the spacers without frame and width, the message pane taking the rest.
  frame->resize(800, 400);
  // Lets the resize and the layout take effect before labels are sorted by position and their
  // widths are measured.
  QCoreApplication::processEvents();
  // The message pane has id 0 and the spacer's id recurs. Later checks pick labels by their place
  // in this list: 3 is the encoding, 5 the split arrow, 7 the line and 8 the column.
  const std::vector<UINT> panes = {0, 36, 42, 32, 36, 33, 36, 34, 35, 36};
  CStatusBar& bar = frame->m_wndStatusBar;
  // The loop and the later checks index by this length, so a wrong count must stop the test here.
  ASSERT_EQ(bar.GetCount(), static_cast<int>(panes.size()));
  const std::vector<QLabel*> labels = PaneLabels(bar);
  ASSERT_EQ(labels.size(), panes.size());
  for (size_t i = 0; i < panes.size(); ++i) {
    EXPECT_EQ(bar.GetItemID(static_cast<int>(i)), panes[i]) << i;
    EXPECT_EQ(labels[i]->property(kPaneIdProperty).toUInt(), panes[i]) << i;
    if (panes[i] == IDS_INDICATOR_SPACER) {
      EXPECT_EQ(labels[i]->width(), 0) << i;
      EXPECT_EQ(labels[i]->frameShape(), QFrame::NoFrame) << i;
    } else if (panes[i] != 0) {
      EXPECT_EQ(labels[i]->frameShape(), QFrame::Panel) << i;
      // contentsRect() leaves out the frame, so the whole text has to fit inside the border.
      EXPECT_GE(labels[i]->contentsRect().width(),
                QFontMetrics(bar.font()).horizontalAdvance(labels[i]->text()))
          << i;
    }
  }
  EXPECT_GT(labels[0]->width(), bar.width() / 3);
  EXPECT_LE(labels.back()->geometry().right(), bar.width());
  // The line pane is as wide as its sizing text, enough for the largest line
  // number with any separator.
  const QLabel* line = labels[7];
  const QLabel* column = labels[8];
  EXPECT_GT(line->width(), column->width());
  const QFontMetrics metrics(bar.font());
  for (char separator : {',', '.', ' ', '\'', '\0'}) {
    // Digits can differ in width in a proportional font, so the largest number need not be the
    // widest. All three have ten digits, and with a separator they come to 13 characters, as in
    // 2,147,483,647.
    for (int32_t n : {INT32_MAX, 1888888888, 1000000000}) {
      const std::string text = LinePaneText(n, separator);
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)),
                line->contentsRect().width())
          << text;
    }
  }

  // Always enabled, but the split arrow only with two rows: a disabled pane
  // keeps its text but shows none.
  app.OnIdle(0);
  for (UINT pane :
       {IDS_INDICATOR_LINE_END, IDS_INDICATOR_ENCODING, IDS_INDICATOR_LINE, IDS_INDICATOR_COLUMN}) {
    EXPECT_FALSE(bar.GetPaneStyle(bar.CommandToIndex(pane)) & SBPS_DISABLED) << pane;
  }
  EXPECT_TRUE(bar.GetPaneStyle(bar.CommandToIndex(IDS_INDICATOR_SPLIT)) & SBPS_DISABLED);
  // GetPaneText gives the stored text, which a disabled pane keeps, while the label on screen is
  // empty.
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_SPLIT), "↑");
  EXPECT_EQ(labels[5]->text(), "");
  EXPECT_EQ(labels[3]->text().toStdString(), PaneText(frame, IDS_INDICATOR_ENCODING));
}

// Sees, at each step of a progress, what the message pane shows and whether
// the bar was painted at once.
class PaneWatchingUserInterface : public QObject, public RecordingUserInterface {
 public:
  struct Step {
    int percent;
    std::string text;
    bool painted;
  };
  // The filter sees events sent to the bar itself. The bar is held by reference and must outlive
  // this object; Qt drops the filter when the object is destroyed.
  explicit PaneWatchingUserInterface(CStatusBar& bar) : m_bar(bar) { bar.installEventFilter(this); }
  void ShowProgress(int percent) override {
    // The paint count is taken before the base class handles the step and compared after it. A
    // repaint merely queued for the event loop would not have arrived yet, so painted would stay
    // false.
    const int paints = m_paints;
    RecordingUserInterface::ShowProgress(percent);
    steps.push_back({percent, PaneText(), m_paints > paints});
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_paints;
    // False lets the event go on to the bar, so watching doesn't stop it from being painted.
    return false;
  }
  std::string PaneText() const { return m_bar.GetPaneText(m_bar.CommandToIndex(ID_SEPARATOR)); }
  std::vector<Step> steps;

 private:
  CStatusBar& m_bar;
  int m_paints = 0;
};

TEST_F(MainFrameTest, ALongSaveShowsItsProgressInTheMessagePaneThenItsTextFromBefore) {
  std::string text;
  // 1,048,576 lines of five bytes each, about 5 MB, enough for the save to report several steps.
  // The bytes 82 A0 are one Shift-JIS character.
  for (int i = 0; i < (1 << 20); ++i) text += "ab\x82\xA0\n";
  TestNomikaApp app(Profile(), MakeFile("big.txt", text));
  ASSERT_TRUE(app.InitInstance());
  CStatusBar& bar = app.Frame()->m_wndStatusBar;
  bar.SetPaneText(bar.CommandToIndex(ID_SEPARATOR), "before");
  // Delivers the paint for "before" now, ahead of the watcher that counts paints.
  QCoreApplication::processEvents();
  PaneWatchingUserInterface ui(bar);
  // With no delay the progress shows from the start, however fast the machine saves.
  ui.SetProgressDelay(std::chrono::seconds(0));
  {
    // Installed for the save alone; the braces end it before the results are examined.
    const ScopedUserInterface installed(ui);
    ASSERT_TRUE(app.Doc()->OnSaveDocument(Path("out.txt")));
  }
  // Several steps are required, or the loop below could pass with next to nothing checked.
  ASSERT_GE(ui.steps.size(), 3u);
  for (const auto& step : ui.steps) {
    EXPECT_EQ(step.text, ProgressPaneText(step.percent));
    EXPECT_TRUE(step.painted) << step.percent << "% repainted without the event loop";
  }
  EXPECT_EQ(ui.steps.back().percent, 100);
  EXPECT_EQ(ui.PaneText(), "before");
  EXPECT_EQ(ProgressPaneText(45), "処理しています... 45%");
}

TEST_F(MainFrameTest, ClientIsTheSplitterWithTheOneViewAsFirstPane) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  // The splitter and the view carry the same id at different levels: asked of the frame it is the
  // splitter, and within the splitter it is the view.
  EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), &frame->m_wndSplitter);
  auto* view = dynamic_cast<CNomikaView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(frame->m_wndSplitter.GetPane(0), view);
  EXPECT_EQ(frame->m_wndSplitter.GetRowCount(), 1);
  EXPECT_EQ(frame->m_wndSplitter.GetMaxRowCount(), 2);
  EXPECT_EQ(frame->m_wndSplitter.GetMaxColumnCount(), 1);
  EXPECT_EQ(view->GetParentFrame(), frame);
}

TEST_F(MainFrameTest, LineAndColumnPanesShowOnlyTheActiveViewsValues) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  CView* active = frame->GetActiveView();
  struct Row {
    int32_t line;
    int16_t column;
    const char* lineText;
    const char* columnText;
  };
  // The column pane has room for three digits and shows the last ones without leading zeros: 1234
  // gives "234" and 1000 gives "  0". The line is padded to 13 characters, so the number stays
  // right-aligned.
  const Row rows[] = {
      {123456, 1234, "      123,456", "234"},
      {7, 5, "            7", "  5"},
      {100000, 1000, "      100,000", "  0"},
  };
  for (const Row& r : rows) {
    frame->SetLinePane(active, r.line, TRUE);
    frame->SetColumnPane(active, r.column, FALSE);
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE), r.lineText);
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_COLUMN), r.columnText);
  }
  // A view that is not the active one: its reports must leave the panes as the last row above set
  // them.
  CNomikaView other;
  frame->SetLinePane(&other, 99, TRUE);
  frame->SetColumnPane(&other, 99, TRUE);
  frame->SetSplitPane(&other);
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE), "      100,000");
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_COLUMN), "  0");
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_SPLIT), "↑");
  // Kinds show whoever reports them.
  const struct {
    int16_t kind;
    const char* lineEnd;
    // Each number is used for both panes, though the two kinds have nothing to do with each other.
    // The unknown kind -1 empties the line end pane but shows SJIS as the encoding.
    const char* encoding;
  } kinds[] = {{0, "WIN", "SJIS"}, {1, "UX", "JIS"}, {2, "MAC", "EUC"}, {-1, "", "SJIS"}};
  for (const auto& k : kinds) {
    frame->SetLineEndPane(k.kind);
    frame->SetEncodingPane(k.kind);
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE_END), k.lineEnd) << k.kind;
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_ENCODING), k.encoding) << k.kind;
  }
}

TEST_F(MainFrameTest, TitleNamesTheDocumentOnlyWhenThereIsSomethingToName) {
  const std::string empty = MakeFile("empty.txt", "");
  const std::string text = MakeFile("text.txt", kSjisText);
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ");
  // A file without content still has a name to show; the title gives it in capitals.
  ASSERT_NE(app.OpenDocumentFile(empty.c_str()), nullptr);
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - EMPTY.TXT");
  ASSERT_NE(app.OpenDocumentFile(text.c_str()), nullptr);
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - TEXT.TXT");
  // Text without a name, as pasted text is.
  app.Doc()->SetTitle("無題");
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - 無題");
  app.Doc()->OnNewDocument();
  // The title is compared after an idle pass here, while opening a file and SetTitle must change
  // it at once.
  app.OnIdle(0);
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ");
}

TEST_F(MainFrameTest, BarTogglesStoreTheirStateInTheSettings) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  struct Row {
    UINT command;
    CControlBar* bar;
    // A reference to the running program's setting, so the row sees the value change as the
    // command runs.
    ProfileInt& setting;
  };
  const Row rows[] = {{ID_VIEW_TOOLBAR, &frame->m_wndToolBar, app.m_settings.ShowToolBar},
                      {ID_VIEW_STATUS_BAR, &frame->m_wndStatusBar, app.m_settings.ShowStatusBar}};
  for (const Row& r : rows) {
    // Both bars start out visible, so the first command hides and the second shows again.
    frame->OnCommand(r.command);
    EXPECT_FALSE(r.bar->GetStyle() & WS_VISIBLE) << r.command;
    EXPECT_EQ(r.setting.value, 0) << r.command;
    // The bar and the setting change at once, but the menu's check mark follows only in the idle
    // pass.
    app.OnIdle(0);
    EXPECT_FALSE(frame->GetCommandAction(r.command)->isChecked()) << r.command;
    frame->OnCommand(r.command);
    EXPECT_TRUE(r.bar->GetStyle() & WS_VISIBLE) << r.command;
    EXPECT_EQ(r.setting.value, 1) << r.command;
  }
  const int16_t before = app.m_settings.ShowToolBar.value;
  // 12345 is the id of no bar: the call reports that it did nothing, and the settings stay as they
  // were.
  EXPECT_FALSE(frame->OnBarCheck(12345));
  EXPECT_EQ(app.m_settings.ShowToolBar.value, before);
}

TEST_F(MainFrameTest, DroppedFilesOpenInOrderWithOrigin3) {
  const std::string a = MakeFile("a.txt", kSjisText);
  const std::string b = MakeFile("b.txt", kEucText);
  const std::string c = MakeFile("c.txt", kJisText);
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                QUrl::fromLocalFile(QString::fromStdString(b)),
                QUrl::fromLocalFile(QString::fromStdString(c))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // The drag must be accepted before the drop is sent, as Qt offers a drop only to a widget that
  // took the drag.
  QCoreApplication::sendEvent(frame, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame, &drop);
  EXPECT_EQ(app.m_openRequest.origin, kOriginDrop);
  EXPECT_EQ(app.m_openRequest.encodingMode, kEncodingModeDetect);
  // The files open one after another in the same window, so the last one, c, remains in title and
  // encoding pane. The recent list has the newest first, hence c at 0 and a at 2.
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - C.TXT");
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_ENCODING), "JIS");
  ASSERT_EQ(app.m_pRecentFileList->GetCount(), 3);
  EXPECT_EQ((*app.m_pRecentFileList)[0], c);
  EXPECT_EQ((*app.m_pRecentFileList)[2], a);
}

TEST_F(MainFrameTest, ContextMenuIsLoadedForTheViews) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CMenu* menu = app.Frame()->GetContextMenu();
  ASSERT_NE(menu, nullptr);
  CMenu* popup = menu->GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  // Ids of the first submenu in order, with 0 for a separator.
  const std::vector<UINT> ids = {57634, 32780, 0, 57642, 0, 57636};
  EXPECT_EQ(MenuItemIds(popup->GetQMenu()), ids);
}

// A German locale (separator ".") compiled into `dir`, or false where the
// system has no locale sources.
bool MakeGermanLocale(const QString& dir) {
  QProcess localedef;
  localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"});
  // False as well when localedef can't be started or takes longer than a minute. The exit code is
  // not consulted, since localedef may report warnings through it; whether the folder exists
  // decides.
  return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
         QDir(dir + "/de_DE.UTF-8").exists();
}

TEST_F(MainFrameTest, LocaleChangeShowsTheNewSeparatorAtOnce) {
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "line\n";
  TestNomikaApp app(Profile(), MakeFile("long.txt", lines));
  // Set before InitInstance so that the start doesn't depend on the tester's locale; the pane
  // shows a comma under "C".
  qputenv("LC_ALL", "C");
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  frame->resize(400, 300);
  QCoreApplication::processEvents();
  auto* view = dynamic_cast<CNomikaView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  // Scroll positions count lines from 0 and the pane from 1, so 1233 shows as 1,234. The 3000
  // lines leave enough text below for that line to reach the top of a window this small.
  view->ScrollToPosition({0, 1233});
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE), "        1,234");

  const QString locales = m_dir.filePath("locales");
  QDir().mkpath(locales);
  if (!MakeGermanLocale(locales)) {
    // GTEST_SKIP returns from the test at once, so the variable has to be cleared first.
    qunsetenv("LC_ALL");
    GTEST_SKIP() << "no locale sources to compile de_DE from";
  }
  // Both variables must be in place before the event: handling it loads the locale, and LOCPATH
  // tells glibc to look in the folder just compiled.
  qputenv("LOCPATH", locales.toUtf8());
  qputenv("LC_ALL", "de_DE.UTF-8");
  QEvent change(QEvent::LocaleChange);
  {
    // The C library keeps a copy of LOCPATH with the locale it loaded.
    const LeaksIgnored glibcLocaleCache;
    QCoreApplication::sendEvent(frame, &change);
  }
  // Nothing is scrolled or idled after the event, so the line pane must have been rewritten while
  // it was handled.
  EXPECT_EQ(frame->GetThousandsSeparator(), '.');
  EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE), "        1.234");
  // The environment belongs to the whole process, and later tests would inherit the German locale.
  qunsetenv("LC_ALL");
  qunsetenv("LOCPATH");
}

}  // namespace
