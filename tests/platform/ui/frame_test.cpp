// The application, the single-document template and the frame: making the
// document, frame and view, titles, the recent-file list with its menu and
// profile section, control bars, placement and closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <fstream>

#include "client_view.h"
#include "platform/core/profile.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "res/string_ids.h"
#include "test_application.h"

namespace {

// Runs a small application on a profile in a temporary directory and checks how its template,
// frame, view, bars and recent-file list work together. App loads the profile and registers one
// template; OnFileNew or OpenDocumentFile then builds the document, frame and view, and commands,
// mouse clicks or Qt events act on them. View and Frame append some of the calls they receive to
// the shared g_events, which tests clear before the step they examine. Update handlers run on
// OnIdle or when a menu opens, so tests call OnIdle by hand before they look at enabled or checked
// states.
class Doc : public CDocument {};

// Global because the factories create the views and frames, so a test has no object to ask until
// the first calls are over. One list for both also keeps the order between them.
std::vector<std::string> g_events;

class View : public CView {
 public:
  explicit View(QWidget* parent) : CView(parent) {}
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override { g_events.push_back("initial update"); }
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
    // Tells which role this view plays: when it is both the activated and the deactivated view the
    // entry reads "activate self from self", and when it gives way to another it reads "deactivate
    // from self".
    g_events.push_back(std::string(activate ? "activate" : "deactivate") +
                       (activated == this ? " self" : "") +
                       (deactivated == this ? " from self" : ""));
    CView::OnActivateView(activate, activated, deactivated);
  }
};

class Frame : public ClientViewFrame {
 public:
  Frame() {
    AddCommand(ID_EDIT_COPY, &Frame::OnCopy, &Frame::OnUpdateCopy);
    // Open gets an update handler but no command handler here: the frame only decides whether it
    // is enabled.
    AddUpdateHandler(ID_FILE_OPEN, &Frame::OnUpdateOpen);
    AddUpdateHandler(IDS_INDICATOR_ENCODING, &Frame::OnUpdateEncoding);
  }
  int OnCreate(LPCREATESTRUCT cs) override {
    // The base class goes first, and its -1 is passed on: that value makes the creation of the
    // window fail.
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    const UINT buttons[] = {57601, 0, 57634};
    const UINT panes[] = {0, 42, 32};
    // The || chain keeps the order: the bar is created, then its bitmap loaded, then its buttons
    // set, and the first failure stops the rest.
    if (!m_toolBar.Create(this) || !m_toolBar.LoadBitmap(2) || !m_toolBar.SetButtons(buttons, 3))
      return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(panes, 3)) return -1;
    return 0;
  }
  void OnDestroy() override { g_events.push_back("destroy"); }
  void OnCopy() { g_events.push_back("copy"); }
  void OnUpdateCopy(CCmdUI* ui) { ui->Enable(m_copyEnabled); }
  void OnUpdateOpen(CCmdUI* ui) {
    // The count lets a test tell that opening a menu ran this handler, and how often.
    ++m_openUpdates;
    ui->Enable(FALSE);
  }
  void OnUpdateEncoding(CCmdUI* ui) { ui->Enable(m_encodingEnabled); }
  CToolBar m_toolBar;
  CStatusBar m_statusBar;
  bool m_copyEnabled = true;
  bool m_encodingEnabled = true;
  int m_openUpdates = 0;
};

class App : public CWinApp {
 public:
  explicit App(const std::string& profile) : CWinApp("ノミカ") {
    // The name must be set before LoadStdProfileSettings, which reads the recent files from that
    // profile.
    m_pszProfileName = profile;
    LoadStdProfileSettings();
    AddDocTemplate(new CSingleDocTemplate(
        2, [] { return new Doc(); }, MakeFrameFactory<Frame>(), MakeViewFactory<View>()));
  }
  CSingleDocTemplate& Template() { return static_cast<CSingleDocTemplate&>(*GetDocTemplates()[0]); }
  // Null while there is no main window, so tests check it or create a document first.
  Frame* MainFrame() { return dynamic_cast<Frame*>(m_pMainWnd); }
};

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    // The directory is new for each test, so no recent files leak from one to another, while two
    // App objects within a test share the profile.
    m_profile = m_dir.filePath("NOMIKA.INI").toStdString();
  }
  // `name` is bytes, UTF-8 or not.
  std::string MakeFile(const char* name, const std::string& text = "text\n") {
    // Joined as bytes, not through QString, which could not carry a name that is not UTF-8.
    const std::string path = m_dir.path().toStdString() + "/" + name;
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the path is used.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  QStringList FileMenuTexts(Frame* frame) {
    QMenu* file = frame->menuBar()->actions()[0]->menu();
    // Prepares the menu as opening it would, so that the recent-file entries are current before
    // their texts are read.
    frame->OnInitMenuPopup(file);
    QStringList texts;
    for (QAction* a : file->actions()) {
      // Separators and hidden items are left out, so indexes count what a user sees: the recent
      // files begin at index 3, after three commands.
      if (a->isVisible() && !a->isSeparator()) texts << a->text();
    }
    return texts;
  }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  QTemporaryDir m_dir;
  // Holds a reference to m_dir and so comes after it: it is destroyed first, while the directory
  // object still exists. The same holds for m_installed and m_ui below.
  RemovedByBytes m_removed{m_dir};
  std::string m_profile;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

TEST_F(FrameTest, NewDocumentMakesTheFrameAndViewAndTitlesThemUntitled) {
  App app(m_profile);
  CDocument* doc = app.Template().OpenDocumentFile(nullptr);
  ASSERT_NE(doc, nullptr);
  Frame* frame = app.MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - 無題");
  ASSERT_NE(frame->GetActiveView(), nullptr);
  EXPECT_EQ(frame->GetActiveView()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(frame->GetActiveDocument(), doc);
  // The view has its initial update before it is activated. With no earlier view, it is passed as
  // both the activated and the deactivated one.
  EXPECT_EQ(g_events, (std::vector<std::string>{"initial update", "activate self from self"}));
  EXPECT_TRUE(frame->isVisible());
  // A second new document reuses the document and the frame.
  EXPECT_EQ(app.Template().OpenDocumentFile(nullptr), doc);
  EXPECT_EQ(app.MainFrame(), frame);
}

TEST_F(FrameTest, OpenedFileNamesTheTitleAndEntersTheRecentFileList) {
  const std::string a = MakeFile("a.txt");
  const std::string b = MakeFile("b.txt");
  {
    App app(m_profile);
    ASSERT_NE(app.OpenDocumentFile(a.c_str()), nullptr);
    EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "ノミカ - A.TXT");
    ASSERT_NE(app.OpenDocumentFile(b.c_str()), nullptr);
    EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "ノミカ - B.TXT");
    // The newest file comes first, so b is entry 1 and a has moved to entry 2. The title shows the
    // name in capitals, but the list keeps the path as it was given.
    EXPECT_EQ(FileMenuTexts(app.MainFrame()).mid(3, 2),
              (QStringList{"&1 " + QString::fromStdString(b), "&2 " + QString::fromStdString(a)}));
    // Writes the list to the profile; the application below reads it from there, so this must come
    // before it is constructed.
    app.ExitInstance();
  }
  EXPECT_EQ(PrivateProfile().Load(m_profile), true);
  PrivateProfile profile;
  profile.Load(m_profile);
  EXPECT_EQ(profile.Find("Recent File List", "File1").value_or(""), b);
  // Section and key are given in lower case on purpose: the lookup ignores case.
  EXPECT_EQ(profile.Find("recent file list", "file2").value_or(""), a);
  EXPECT_FALSE(profile.Find("Recent File List", "File3"));

  App next(m_profile);
  ASSERT_EQ(next.m_pRecentFileList->GetCount(), 2);
  EXPECT_EQ((*next.m_pRecentFileList)[0], b);
  next.OnFileNew();
  // The second recent-file command opens entry 2, which is a, and opening it moves a to the front.
  next.MainFrame()->OnCommand(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(next.MainFrame()->windowTitle().toStdString(), "ノミカ - A.TXT");
  EXPECT_EQ((*next.m_pRecentFileList)[0], a);
}

TEST_F(FrameTest, WithoutRecentFilesTheMenuShowsTheGreyPlaceholder) {
  App app(m_profile);
  app.OnFileNew();
  const QStringList texts = FileMenuTexts(app.MainFrame());
  ASSERT_GE(texts.size(), 4);
  EXPECT_EQ(texts[3], "最新のファイル");
  // The placeholder stands under the first recent-file command, which must be disabled because
  // there is no file to open.
  EXPECT_FALSE(app.MainFrame()->GetCommandAction(ID_FILE_MRU_FILE1)->isEnabled());
}

TEST_F(FrameTest, RecentFileWhoseFileIsGoneStaysInTheList) {
  const std::string gone = m_dir.filePath("gone.txt").toStdString();
  App app(m_profile);
  // The file was never created, so choosing the entry fails: one message appears, the current
  // document stays and the entry is kept.
  app.AddToRecentFileList(gone);
  app.OnFileNew();
  CDocument* doc = app.MainFrame()->GetActiveDocument();
  app.MainFrame()->OnCommand(ID_FILE_MRU_FILE1);
  EXPECT_EQ(app.MainFrame()->GetActiveDocument(), doc);
  EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "ノミカ - 無題");
  EXPECT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(app.m_pRecentFileList->GetCount(), 1);
}

TEST_F(FrameTest, CancellingTheSaveQuestionKeepsTheDocument) {
  const std::string a = MakeFile("a.txt");
  App app(m_profile);
  CDocument* doc = app.Template().OpenDocumentFile(nullptr);
  doc->SetModifiedFlag(true);
  // The answer has to be queued before the call, which asks about the modified document while it
  // runs.
  m_ui.Script({IDCANCEL});
  // Cancel stops the opening before the old document is touched: the result is null, and the title
  // and modified flag stay as they were.
  EXPECT_EQ(app.OpenDocumentFile(a.c_str()), nullptr);
  EXPECT_EQ(doc->GetTitle(), "無題");
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(FrameTest, BarsToggleThroughTheirCommandsAndStackAroundThePane) {
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  frame->resize(400, 300);
  // Qt lays the window out while events are processed; the positions read below would otherwise be
  // out of date.
  QCoreApplication::processEvents();
  const int toolBottom = frame->m_toolBar.geometry().bottom();
  const QRect pane = frame->GetActiveView()->geometry();
  EXPECT_LT(toolBottom, pane.top());
  EXPECT_LT(pane.bottom(), frame->m_statusBar.geometry().top());
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "ﾍﾙﾌﾟを表示するには [F1] を押してください。");

  // Hidden through its menu item, a bar gives its room to the pane.
  frame->GetCommandAction(ID_VIEW_TOOLBAR)->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame->m_toolBar.isHidden());
  EXPECT_LT(frame->GetActiveView()->geometry().top(), pane.top());
  frame->GetCommandAction(ID_VIEW_TOOLBAR)->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame->m_toolBar.isHidden());
  // Showing the bar again must give back exactly the pane's earlier rectangle, so toggling leaves
  // no lasting shift.
  EXPECT_EQ(frame->GetActiveView()->geometry(), pane);

  QAction* toggle = frame->GetCommandAction(ID_VIEW_STATUS_BAR);
  // The check mark follows the bar's state through the update on idle, so OnIdle comes before each
  // look at it.
  app.OnIdle(0);
  EXPECT_TRUE(toggle->isChecked());
  frame->OnCommand(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(frame->m_statusBar.GetStyle() & WS_VISIBLE);
  app.OnIdle(0);
  EXPECT_FALSE(toggle->isChecked());
  frame->OnCommand(ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->m_statusBar.GetStyle() & WS_VISIBLE);
  // An id that belongs to no bar is reported as not handled.
  EXPECT_FALSE(frame->OnBarCheck(12345));
}

TEST_F(FrameTest, ToolbarButtonsIssueTheirCommandsWhenClickedAndEnabled) {
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  QWidget* copy = frame->m_toolBar.widgetForAction(frame->GetCommandAction(ID_EDIT_COPY));
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->isVisible());
  // Creating the window has already logged the view's events; cleared here, the list holds only
  // what the clicks cause.
  g_events.clear();
  app.OnIdle(0);
  QTest::mouseClick(copy, Qt::LeftButton);
  EXPECT_EQ(g_events, std::vector<std::string>{"copy"});
  frame->m_copyEnabled = false;
  app.OnIdle(0);
  EXPECT_FALSE(copy->isEnabled());
  QTest::mouseClick(copy, Qt::LeftButton);
  // Still a single entry: the click on the disabled button added no second "copy".
  EXPECT_EQ(g_events, std::vector<std::string>{"copy"});
}

TEST_F(FrameTest, AMenuOpenedByAClickHasRunItsUpdateHandlers) {
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  QMenuBar* bar = frame->menuBar();
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  QAction* open = frame->GetCommandAction(ID_FILE_OPEN);
  // The action is forced to the opposite state and the count reset, so both checks below can only
  // be met by the handler running on this click.
  open->setEnabled(true);
  frame->m_openUpdates = 0;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
  EXPECT_EQ(QApplication::activePopupWidget(), file);
  EXPECT_EQ(frame->m_openUpdates, 1);
  EXPECT_FALSE(open->isEnabled());
  file->close();

  // The right button on the menu bar pops up nothing.
  bool popup = false;
  // Set before the event is sent, because a context menu may run its own event loop and block
  // there. The timer would then fire inside it, note the popup and close it, so the test fails
  // instead of hanging.
  QTimer::singleShot(0, [&popup] {
    if (QWidget* shown = QApplication::activePopupWidget()) {
      popup = true;
      shown->close();
    }
  });
  const QPoint at = bar->geometry().center();
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, frame->mapToGlobal(at));
  QCoreApplication::sendEvent(frame, &menu);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popup);
}

TEST_F(FrameTest, StatusPanesShowTheirTextsLeftToRightAndADisabledOneNone) {
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  frame->resize(500, 300);
  QCoreApplication::processEvents();
  CStatusBar& bar = frame->m_statusBar;
  std::map<UINT, QLabel*> panes;
  for (QLabel* label : bar.findChildren<QLabel*>()) {
    // Keyed by pane id, since the order in which findChildren returns the labels need not be their
    // order on screen.
    panes[label->property(kPaneIdProperty).toUInt()] = label;
  }
  ASSERT_EQ(panes.size(), 3u);
  EXPECT_LT(panes[0]->geometry().right(), panes[42]->x());
  EXPECT_LT(panes[42]->geometry().right(), panes[32]->x());
  EXPECT_LE(panes[32]->geometry().right(), bar.width());
  EXPECT_EQ(panes[0]->text(), "ﾍﾙﾌﾟを表示するには [F1] を押してください。");
  // Ink inside each pane's frame: its text is drawn there.
  auto inked = [](QLabel* label) {
    const QImage image = label->grab().toImage();
    const QRect inside = label->contentsRect();
    const QRgb background = image.pixel(inside.topLeft());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        count += image.pixel(x, y) != background;
      }
    }
    return count;
  };
  app.OnIdle(0);
  EXPECT_EQ(panes[32]->text(), "SJIS");
  EXPECT_GT(inked(panes[32]), 10);
  bar.SetPaneText(bar.CommandToIndex(42), "WIN");
  EXPECT_EQ(panes[42]->text(), "WIN");
  frame->m_encodingEnabled = false;
  app.OnIdle(0);
  EXPECT_TRUE(bar.GetPaneStyle(bar.CommandToIndex(32)) & SBPS_DISABLED);
  EXPECT_EQ(bar.GetPaneText(bar.CommandToIndex(32)), "SJIS");
  // A disabled pane keeps its text but draws none of it, so GetPaneText still answers SJIS while
  // the ink is 0. Pane 42 is checked too, to show that only the one pane is blanked.
  EXPECT_EQ(inked(panes[32]), 0);
  EXPECT_GT(inked(panes[42]), 10);
}

TEST_F(FrameTest, PlacementRoundTripsTheNormalRectangleAndMaximisedState) {
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  // CRect takes edges, setGeometry a position and a size: 40 + 400 gives the right edge 440 and 30
  // + 300 the bottom edge 330.
  const CRect normal(40, 30, 440, 330);
  frame->setGeometry(40, 30, 400, 300);
  frame->showNormal();
  QCoreApplication::processEvents();
  WINDOWPLACEMENT read;
  ASSERT_TRUE(frame->GetWindowPlacement(&read));
  EXPECT_EQ(read.rcNormalPosition, normal);
  EXPECT_EQ(read.flags & (WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED), 0u);
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  QCoreApplication::processEvents();
  ASSERT_TRUE(frame->GetWindowPlacement(&read));
  EXPECT_EQ(read.flags & WPF_RESTORETOMAXIMIZED, WPF_RESTORETOMAXIMIZED);
  // While maximised, the frame still reports the rectangle it will return to, not the one it fills
  // now.
  EXPECT_EQ(read.rcNormalPosition, normal);
}

TEST_F(FrameTest, InitialRectangleWithSystemPositionKeepsTheSize) {
  Frame frame;
  ASSERT_TRUE(frame.LoadFrame(
      2, WS_OVERLAPPEDWINDOW, nullptr,
      CRect(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + 320, CW_USEDEFAULT + 240)));
  // The size is the difference of the edges, 320 by 240, even though the left and top edges only
  // ask the system to choose a position.
  EXPECT_EQ(frame.size(), QSize(320, 240));
  EXPECT_EQ(frame.windowTitle().toStdString(), "ノミカ");
}

TEST_F(FrameTest, ExitClosesTheDocumentAndTheMainWindow) {
  App app(m_profile);
  app.OnFileNew();
  // A QPointer, because the frame is deleted during the test; it turns null then, where a plain
  // pointer would dangle.
  QPointer<Frame> frame = app.MainFrame();
  g_events.clear();
  frame->OnCommand(ID_APP_EXIT);
  EXPECT_EQ(g_events, std::vector<std::string>{"destroy"});
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_TRUE(app.Template().GetDocuments().empty());
  // Closing only schedules the deletion. Deferred deletes are sent explicitly, as processEvents
  // outside a running event loop would leave them pending.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
}

TEST_F(FrameTest, ClosingAModifiedDocumentAsksAndCancelKeepsTheWindow) {
  App app(m_profile);
  CDocument* doc = app.Template().OpenDocumentFile(nullptr);
  doc->SetModifiedFlag(true);
  m_ui.Script({IDCANCEL});
  app.MainFrame()->close();
  // Cancel must undo nothing and lose nothing: window and document are both still registered after
  // a single question.
  EXPECT_NE(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.Template().GetDocuments(), std::vector<CDocument*>{doc});
  EXPECT_EQ(m_ui.Messages().size(), 1u);
}

TEST_F(FrameTest, ActivatingAnotherViewTellsBothViews) {
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  CView* first = frame->GetActiveView();
  CCreateContext context;
  context.m_pNewViewClass = MakeViewFactory<View>();
  // The context ties the new view to the first one's document, which is why that document counts
  // two views below.
  context.m_pCurrentDoc = first->GetDocument();
  View* second = new View(frame);
  ASSERT_TRUE(second->Create(AFX_IDW_PANE_FIRST + 16, &context));
  g_events.clear();
  frame->SetActiveView(second);
  // The old view hears first that it is losing its place, then the new one that it is active; each
  // gets one call.
  EXPECT_EQ(g_events, (std::vector<std::string>{"deactivate from self", "activate self"}));
  EXPECT_EQ(frame->GetActiveView(), second);
  EXPECT_EQ(first->GetDocument()->GetViews().size(), 2u);
  // Deleting the active view must clear the frame's pointer to it and take it off the document's
  // list, or both would keep a dangling pointer.
  delete second;
  EXPECT_EQ(frame->GetActiveView(), nullptr);
  EXPECT_EQ(first->GetDocument()->GetViews().size(), 1u);
}

TEST_F(FrameTest, DroppedFilesOpenInOrderAndTheLastStaysShown) {
  const std::string a = MakeFile("a.txt");
  const std::string b = MakeFile("b.txt");
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  frame->DragAcceptFiles();
  QMimeData data;
  // The web address comes first and is passed over, as it names no local file. Then a and b open
  // in turn, so b stays shown and heads the recent files.
  data.setUrls({QUrl("https://example.com/x.txt"), QUrl::fromLocalFile(QString::fromStdString(a)),
                QUrl::fromLocalFile(QString::fromStdString(b))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame, &drop);
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - B.TXT");
  EXPECT_EQ((*app.m_pRecentFileList)[0], b);
  EXPECT_EQ((*app.m_pRecentFileList)[1], a);
}

TEST_F(FrameTest, ADroppedNameThatIsNotUtf8OpensUnderItsOwnBytes) {
  // 日本語.txt in code page 932, as a file manager writes it in a URL.
  const std::string name = "\x93\xfa\x96\x7b\x8c\xea.txt";
  const std::string file = MakeFile(name.c_str());
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  frame->DragAcceptFiles();
  QMimeData data;
  // The URL is put together from encoded parts so that the name's raw bytes survive: the byte 0x93
  // becomes %93. Building it from a QString would need the name to be valid text.
  data.setUrls({QUrl::fromEncoded(QUrl::fromLocalFile(m_dir.path()).toEncoded() + "/" +
                                  QByteArray::fromStdString(name).toPercentEncoding())});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame, &drop);
  ASSERT_NE(frame->GetActiveDocument(), nullptr);
  // The path keeps the original bytes so the file can be found, while the title and menu show them
  // decoded as 日本語.
  EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), file);
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ - 日本語.TXT");
  EXPECT_EQ((*app.m_pRecentFileList)[0], file);
  // The second argument is the directory the name is shown relative to, so a file in it appears
  // without its path.
  EXPECT_EQ(app.m_pRecentFileList->GetMenuText(0, m_dir.path().toStdString()), "&1 日本語.txt");
}

// What the frame does with each drag event for a file, by what the source
// offers and proposes: the file is taken as a copy, as a link when no copy
// is offered, and never as a move, after which some sources delete it.
struct DropActionCase {
  const char* name;
  Qt::DropActions offered;
  Qt::DropAction proposed;
  bool accepted;
  // Compared only when the event is accepted.
  Qt::DropAction performed;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const DropActionCase& c, std::ostream* os) { *os << c.name; }

class DropActionTest : public FrameTest, public testing::WithParamInterface<DropActionCase> {};

TEST_P(DropActionTest, NeverAcceptsAMove) {
  const DropActionCase& c = GetParam();
  const std::string file = MakeFile("a.txt");
  App app(m_profile);
  app.OnFileNew();
  Frame* frame = app.MainFrame();
  frame->DragAcceptFiles();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
  QDragEnterEvent enter(QPoint(5, 5), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
  QDragMoveEvent move(QPoint(6, 6), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
  QDropEvent drop(QPointF(6, 6), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
  // The events go out in the order of a real drag. QDragMoveEvent derives from QDropEvent, and
  // QDragEnterEvent from QDragMoveEvent, so one pointer type serves for all three.
  for (QDropEvent* event : std::initializer_list<QDropEvent*>{&enter, &move, &drop}) {
    // Sets what the source proposes, so the frame has to replace a proposed move by itself: with
    // copy offered as well, the action read back is a copy.
    event->setDropAction(c.proposed);
    QCoreApplication::sendEvent(frame, event);
    EXPECT_EQ(event->isAccepted(), c.accepted) << event->type();
    if (c.accepted) {
      EXPECT_EQ(event->dropAction(), c.performed) << event->type();
    }
  }
  // A refused drop leaves the new document in place, and that has an empty path.
  EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), c.accepted ? file : "");
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropActionTest,
    testing::Values(
        DropActionCase{"MoveProposedCopyOffered", Qt::CopyAction | Qt::MoveAction, Qt::MoveAction,
                       true, Qt::CopyAction},
        DropActionCase{"MoveProposedLinkOffered", Qt::LinkAction | Qt::MoveAction, Qt::MoveAction,
                       true, Qt::LinkAction},
        DropActionCase{"AllOfferedLinkProposed", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                       Qt::LinkAction, true, Qt::CopyAction},
        DropActionCase{"CopyOnly", Qt::CopyAction, Qt::CopyAction, true, Qt::CopyAction},
        DropActionCase{"MoveOnly", Qt::MoveAction, Qt::MoveAction, false, Qt::IgnoreAction}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, RunServesUntilTheMainWindowGoesThenExits) {
  struct CountingApp : App {
    using App::App;
    BOOL OnIdle(LONG count) override {
      // A count of 0 marks the first call of an idle period, so this counts periods and not the
      // repeated calls within one.
      idle += count == 0;
      return App::OnIdle(count);
    }
    int ExitInstance() override {
      exited = true;
      // An arbitrary value: seeing it come out of Run shows that Run returns what ExitInstance
      // gave.
      return 7;
    }
    int idle = 0;
    bool exited = false;
  } app(m_profile);
  EXPECT_EQ(app.Run(), 7);  // no main window: at once
  app.OnFileNew();
  // Run blocks, so the close has to be scheduled beforehand. It is posted from within the running
  // loop, and the loss of the main window ends Run.
  QTimer::singleShot(20, [&] { app.MainFrame()->PostMessage(WM_CLOSE); });
  EXPECT_EQ(app.Run(), 7);
  EXPECT_TRUE(app.exited);
  EXPECT_GT(app.idle, 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
