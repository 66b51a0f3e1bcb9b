// The document template's open: the temporary-directory rule for files of
// the command line, and what each kind of failure leaves on screen.

#include <gtest/gtest.h>

#include "app/my_single_doc_template.h"
#include "app_fixture.h"
#include "document/headless_document_host.h"
#include "platform/core/global_memory.h"
#include "platform/ui/recent_file_list.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "view/nomika_view.h"

namespace {

class DocTemplateTest : public AppTest {
 protected:
  // Runs even when a failed ASSERT has left the test early, so neither TEMP nor an allocation
  // limit reaches the next test.
  ~DocTemplateTest() override {
    qunsetenv("TEMP");
    ClearGlobalAllocationBudget();
  }
  // The recent-file list after `path` was opened with `origin`.
  std::vector<std::string> RecentAfterOpening(const std::string& path, int16_t origin) {
    // The application lives only for this call, so the entries are copied into plain strings
    // before it is destroyed.
    TestNomikaApp app(Profile(), "");
    // EXPECT is used because a fatal ASSERT works only in functions that return void.
    EXPECT_TRUE(app.InitInstance());
    // The origin is set before the open, since it decides whether a file in the temporary
    // directory is listed.
    app.SetOpenRequest(origin, kEncodingModeDetect);
    EXPECT_NE(app.OpenDocumentFile(path.c_str()), nullptr) << path;
    std::vector<std::string> recent;
    for (int i = 0; i < app.m_pRecentFileList->GetCount(); ++i) {
      recent.push_back((*app.m_pRecentFileList)[i]);
    }
    return recent;
  }
};

TEST_F(DocTemplateTest, CommandLineFilesInTheTemporaryDirectoryStayOutOfTheRecentList) {
  QDir().mkpath(m_dir.filePath("TEMP"));
  QDir().mkpath(m_dir.filePath("TEMPDATA"));
  QDir().mkpath(m_dir.filePath("home"));
  const std::string mail = MakeFile("TEMP/MAIL0001.TXT", kSjisText);
  const std::string data = MakeFile("TEMPDATA/a.txt", kSjisText);
  const std::string home = MakeFile("home/b.txt", kSjisText);
  // The variable says "temp" while the folder is "TEMP". TEMPDATA is a separate folder, but its
  // path starts with the same characters, so its file counts as temporary too.
  qputenv("TEMP", m_dir.filePath("temp").toUtf8());  // compared without regard to case
  struct Row {
    const char* name;
    const std::string* path;
    int16_t origin;
    bool listed;
  };
  const Row rows[] = {
      {"command line, inside TEMP", &mail, kOriginCommandLine, false},
      {"command line, TEMP's name is a prefix", &data, kOriginCommandLine, false},
      {"command line, elsewhere", &home, kOriginCommandLine, true},
      {"open dialog, inside TEMP", &mail, kOriginOpenDialog, true},
      {"dropped, inside TEMP", &mail, kOriginDrop, true},
      {"shell, inside TEMP", &mail, kOriginShell, true},
  };
  for (const Row& r : rows) {
    // Each row starts without a profile, so nothing stored by an earlier row can show up in its
    // list.
    QFile::remove(QString::fromStdString(Profile()));
    const auto recent = RecentAfterOpening(*r.path, r.origin);
    // Together the two checks allow just two outcomes: exactly this one file, or an empty list. A
    // list with some other entry fails either way.
    EXPECT_EQ(recent == std::vector<std::string>{*r.path}, r.listed) << r.name;
    EXPECT_EQ(recent.empty(), !r.listed) << r.name;
  }
}

TEST_F(DocTemplateTest, WithoutTempTheSystemsTemporaryDirectoryCounts) {
  qunsetenv("TEMP");
  // The test's own folder becomes the system's temporary directory, so a file placed straight into
  // it falls under the rule.
  qputenv("TMPDIR", m_dir.path().toUtf8());
  const std::string file = MakeFile("x.txt", kSjisText);
  TestNomikaApp app(Profile(), file);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ - X.TXT");
  EXPECT_EQ(app.m_pRecentFileList->GetCount(), 0);
  qunsetenv("TMPDIR");
}

TEST_F(DocTemplateTest, FailureBeforeTouchingTheDocumentKeepsItAsItWas) {
  const std::string file = MakeFile("a.txt", kSjisText);
  TestNomikaApp app(Profile(), file);
  ASSERT_TRUE(app.InitInstance());
  CNomikaDoc* doc = app.Doc();
  doc->SetModifiedFlag(true);
  // The modified flag makes the open ask about saving first; this answer lets it go on to the
  // missing file.
  m_ui.Script({IDNO});  // do not save the changes
  EXPECT_EQ(app.OpenDocumentFile(Path("missing.txt").c_str()), nullptr);
  // The first message is the question about saving, the second the report that the file was not
  // found.
  ASSERT_EQ(m_ui.Messages().size(), 2u);
  EXPECT_EQ(m_ui.Messages()[1].text, FormatMessage1(IDS_FILE_NOT_FOUND, Path("missing.txt")));
  EXPECT_EQ(app.Doc(), doc);
  EXPECT_EQ(doc->GetLineCount(), 3);
  // Answering No does not clear the flag: the open failed before the text was given up, so the
  // changes are still there and still unsaved.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ - A.TXT");
}

TEST_F(DocTemplateTest, FailureAfterDiscardingTheTextLeavesAnEmptyUntitledDocument) {
  std::string lines;
  for (int i = 0; i < 500; ++i) lines += "line\n";
  const std::string first = MakeFile("first.txt", lines);
  const std::string second = MakeFile("second.txt", kSjisText);
  TestNomikaApp app(Profile(), first);
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = app.Frame();
  frame->resize(400, 300);
  // Lets the new size take effect before the view is scrolled.
  QCoreApplication::processEvents();
  auto* view = dynamic_cast<CNomikaView*>(frame->GetActiveView());
  view->ScrollToPosition({0, 200});
  // Without this check, the position of 0, 0 expected at the end could hold simply because the
  // view had never moved.
  ASSERT_EQ(view->GetScrollPosition().y, 200);

  // Set only after the first file is open, so that the failure strikes the second open alone.
  SetGlobalAllocationBudget(0);  // the read block cannot be had
  EXPECT_EQ(app.OpenDocumentFile(second.c_str()), nullptr);
  // The limit is lifted before the checks, which need memory of their own.
  ClearGlobalAllocationBudget();
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, LoadString(IDS_OPEN_FAILED));
  CNomikaDoc* doc = app.Doc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "無題");
  EXPECT_EQ(doc->GetPathName(), "");
  EXPECT_EQ(doc->GetLineCount(), 0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(view->GetScrollPosition(), (GridPoint{0, 0}));
  EXPECT_EQ(frame->windowTitle().toStdString(), "ノミカ");
  EXPECT_EQ(
      frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(IDS_INDICATOR_LINE)),
      "            1");
}

TEST_F(DocTemplateTest, CancellingTheSaveQuestionOpensNothing) {
  const std::string file = MakeFile("a.txt", kSjisText);
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  CNomikaDoc* doc = app.Doc();
  doc->SetModifiedFlag(true);
  // Cancel stops the open before the file is read, so the same document stays, still modified,
  // empty and without a path.
  m_ui.Script({IDCANCEL});
  EXPECT_EQ(app.OpenDocumentFile(file.c_str()), nullptr);
  EXPECT_EQ(app.Doc(), doc);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetLineCount(), 0);
  EXPECT_EQ(doc->GetPathName(), "");
}

// A frame whose bars cannot be made.
class BrokenFrame : public CMainFrame {
 public:
  // In MFC's convention, -1 from OnCreate makes the creation of the window fail.
  int OnCreate(LPCREATESTRUCT) override { return -1; }
};

TEST_F(DocTemplateTest, NoFrameMeansMessage61700AndNoDocument) {
  HeadlessDocumentHost host;
  TestNomikaApp app(Profile(), "");
  // The document factory keeps a reference to host, which is declared first and so outlives the
  // template.
  MyCSingleDocTemplate docTemplate(
      2, [&host]() -> CDocument* { return new CNomikaDoc(host); }, MakeFrameFactory<BrokenFrame>(),
      MakeViewFactory<CNomikaView>(), host);
  // A null path asks for a new, empty document, so the failure here has nothing to do with a file.
  EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), nullptr);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。");
  EXPECT_TRUE(docTemplate.GetDocuments().empty());
  EXPECT_EQ(app.m_pMainWnd, nullptr);

  // Now the frame is sound and the document factory fails instead; that adds one more message,
  // bringing the count to two.
  MyCSingleDocTemplate noDocument(
      2, []() -> CDocument* { return nullptr; }, MakeFrameFactory<CMainFrame>(),
      MakeViewFactory<CNomikaView>(), host);
  EXPECT_EQ(noDocument.OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(m_ui.Messages().size(), 2u);
}

TEST_F(DocTemplateTest, FailedCommandLineOpenLeavesNoWindowAndNoDocument) {
  TestNomikaApp app(Profile(), Path("missing.txt"));
  // InitInstance still succeeds when the file on the command line cannot be opened; the failure
  // shows in the missing main window and the empty document list.
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  // The application owns the template; the raw pointer is only borrowed while app exists.
  auto* docTemplate = dynamic_cast<CSingleDocTemplate*>(app.GetDocTemplates().front().get());
  ASSERT_NE(docTemplate, nullptr);
  EXPECT_TRUE(docTemplate->GetDocuments().empty());
}

}  // namespace
