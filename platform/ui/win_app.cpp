/*
 * Carries the program from start-up to exit around one application object. AfxWinMain needs that
 * object to exist already; it sets up Qt, calls SetStartup, InitInstance and Run, then deletes the
 * templates while Qt is still there. File opens from the recent-file menu and from the shell meet
 * in CWinApp::OpenDocumentFile, which hands them to the first template. The free functions and the
 * recent-file hook find the object through g_app.
 */
#include "platform/ui/win_app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <cassert>
#include <optional>

#include "platform/core/document.h"
#include "platform/core/profile.h"
#include "platform/core/shell_open_request.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/frame_services.h"
#include "platform/ui/local_file_name.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_scope.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/session_end.h"
#include "platform/ui/shell_open.h"
#include "res/resource_ids.h"
#include "res/string_table.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp* AfxGetApp() { return g_app; }
AppServices* AfxGetAppServices() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

CWinApp::CWinApp(const char* appName) {
  if (appName) {
    m_pszAppName = appName;
  } else {
    ExtractDocStringField(LoadString(IDS_DOCUMENT_STRING), windowTitle, m_pszAppName);
  }
  AddCommandRangeEx(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CWinApp::OnOpenRecentFile);
  AddUpdateHandler(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu);
  AddCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
  g_app = this;
  SetMessageBoxTitle(m_pszAppName);
  // The hook looks up g_app at call time instead of capturing this, so it follows the current
  // object and does nothing when there is none.
  SetRecentFileListHook([](const std::string& path) {
    if (g_app) g_app->AddToRecentFileList(path);
  });
}

CWinApp::~CWinApp() {
  // The server goes first: its callback holds this object, and no request may arrive while the
  // templates are being deleted.
  m_shellServer.reset();
  DeleteTemplates();
  // A later application object may have taken over the pointer, the hook and the title; then they
  // are left to it.
  if (g_app == this) {
    g_app = nullptr;
    SetRecentFileListHook({});
    SetMessageBoxTitle({});
  }
}

void CWinApp::SetStartup(int argc, char** argv) {
  const QString exe = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
  // Only the last suffix is dropped: "/opt/view.1.exe" gives "view.1". The profile path and the
  // shell server's name are both built from this, so copies under different names do not share
  // them.
  m_pszExeName = QFileInfo(exe).completeBaseName().toStdString();
  if (m_pszAppName.empty()) m_pszAppName = m_pszExeName;
  if (g_app == this) SetMessageBoxTitle(m_pszAppName);
  m_pszProfileName = ProfilePath(m_pszExeName);
  m_lpCmdLine.clear();
  for (int i = 1; i < argc; ++i) {
    // Quoting is lost here: the two arguments "a b" and "c" become "a b c".
    if (i > 1) m_lpCmdLine += ' ';
    m_lpCmdLine += argv[i];
  }
}

int CWinApp::TakeShowCommand() {
  const int showCommand = m_nCmdShow;
  // The command can be taken once. OnDDECommand reads the -1 left behind as "already used" and
  // shows the window normally.
  m_nCmdShow = -1;
  return showCommand;
}

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return 0;
}

int CWinApp::Run() {
  if (!m_pMainWnd) return ExitInstance();
  // A session end served before the loop (in a dialog of InitInstance) has
  // nothing left to wait for.
  if (!SessionEndRequested()) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // aboutToBlock comes each time the queue has run dry and the loop is about to wait, which
    // makes it the moment for idle work.
    const auto idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                       [this] { RunIdle(); });
    QApplication::exec();
    QObject::disconnect(idle);
  }
  if (SessionEndRequested() && m_pMainWnd) CloseForSessionEnd();
  // Windows destroyed while the loop was ending still wait to be deleted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ExitInstance();
}

void CWinApp::CloseForSessionEnd() {
  // Nobody is there to answer "save changes?": the only changed text is a
  // paste, a copy of what the clipboard held.
  for (const auto& docTemplate : m_templates) {
    // An unmodified document has nothing to ask about, so the WM_CLOSE that follows is not held up
    // by a question.
    for (CDocument* doc : docTemplate->GetDocuments()) doc->SetModifiedFlag(false);
  }
  OnAppExit();
}

void CWinApp::RunIdle() {
  // Idle work that runs an event loop of its own, such as a dialog, would bring aboutToBlock back
  // here; the flag stops that nesting.
  if (m_inIdle) return;
  m_inIdle = true;
  for (LONG count = 0; OnIdle(count); ++count) {
  }
  m_inIdle = false;
}

BOOL CWinApp::OnIdle(LONG count) {
  if (count == 0) {
    // The cast gives null both for no main window and for one that is not a frame, and the update
    // is then skipped.
    if (auto* frame = dynamic_cast<FrameServices*>(m_pMainWnd)) frame->OnIdleUpdateCmdUI();
  }
  return FALSE;
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  if (!path || m_templates.empty()) return nullptr;
  const std::string full = AbsoluteFilePath(path);
  // Shell requests wait until the open has returned.
  const ModalScope opening;
  return m_templates.front()->OpenDocumentFile(full.c_str(), TRUE);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  m_templates.push_back(std::unique_ptr<CDocTemplate>(docTemplate));
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
  for (const auto& docTemplate : m_templates) docTemplate->CloseAllDocuments(endSession);
}

void CWinApp::DeleteTemplates() {
  // Documents are closed while their templates still exist. AfxWinMain calls this before Qt goes,
  // and the destructor's later call then finds an empty list.
  CloseAllDocuments(TRUE);
  m_templates.clear();
}

void CWinApp::LoadStdProfileSettings(UINT maxFiles) {
  m_pRecentFileList = std::make_unique<CRecentFileList>(
      ID_FILE_MRU_FILE1, kRecentFileSection, kRecentFileEntry, static_cast<int>(maxFiles));
  m_pRecentFileList->ReadList(m_pszProfileName);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList(m_pszProfileName);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  // Until LoadStdProfileSettings has made the list, added paths are dropped.
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

BOOL CWinApp::EnableShellOpen() {
  auto server = std::make_unique<ShellOpenServer>([this](const std::string& command) {
    // A request is ignored once another application object has become the current one.
    if (AfxGetApp() == this) OnDDECommand(command);
  });
  // The server is kept only when it listens; otherwise it is destroyed on return and m_shellServer
  // stays as it was.
  if (!server->Listen(ShellServerName(m_pszExeName))) {
    return server->ServedElsewhere() ? FALSE : TRUE;
  }
  m_shellServer = std::move(server);
  return TRUE;
}

BOOL CWinApp::SendShellCommand(const std::string& command) const {
  return ::SendShellCommand(ShellServerName(m_pszExeName), command);
}

BOOL CWinApp::OnDDECommand(const std::string& command) {
  const std::optional<std::string> name = ParseShellOpenRequest(command);
  if (!name) return FALSE;
  // The result is not looked at: TRUE tells that the text was understood, not that the file
  // opened.
  OpenDocumentFile(name->c_str());
  if (m_pMainWnd && !m_pMainWnd->IsWindowVisible()) {
    m_pMainWnd->ShowWindow(m_nCmdShow == -1 ? SW_SHOWNORMAL : m_nCmdShow);
    m_pMainWnd->UpdateWindow();
  }
  return TRUE;
}

BOOL CWinApp::RegisterShellFileTypes() {
  if (m_templates.empty()) return FALSE;
  ShellRegistration registration;
  const CDocTemplate& docTemplate = *m_templates.front();
  // The type id is required, and an empty one counts as missing. The type name below is not
  // checked.
  if (!docTemplate.GetDocString(registration.typeId, regFileTypeId) ||
      registration.typeId.empty()) {
    return FALSE;
  }
  docTemplate.GetDocString(registration.typeName, regFileTypeName);
  registration.executable = QCoreApplication::applicationFilePath().toStdString();
  registration.launchEnvironment = m_shellOpenEnvironment;
  return RegisterShellFileType(registration);
}

void CWinApp::OnFileNew() {
  if (m_templates.empty()) return;
  // Goes straight to the template, because CWinApp::OpenDocumentFile turns a null path away.
  m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnAppExit() {
  // The same message as closing the window by hand, so a frame that refuses to close also stops
  // the exit.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
  if (!m_pRecentFileList) return FALSE;
  // The id's distance from the first entry is the list index: ID_FILE_MRU_FILE1 + 2 means index 2,
  // refused when the list holds only two files.
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  if (index < 0 || index >= m_pRecentFileList->GetCount()) return FALSE;
  // A copy: the open reorders the list.
  const std::string path = (*m_pRecentFileList)[index];
  OpenDocumentFile(path.c_str());
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI) {
  if (!m_pRecentFileList) {
    cmdUI->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(cmdUI);
}

int AfxWinMain(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  // Otherwise Qt could end the loop when a dialog closes while the main window is still hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallQtTranslations(qtApp);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  // These locals are destroyed in reverse order, so they and the widgets closed below are gone
  // before qtApp is.
  QtUserInterface ui;
  const ScopedUserInterface installed(ui);
  const SessionEndWatcher sessionEnd;
  app->SetStartup(argc, argv);
  // Stays 1 when InitInstance answers FALSE; otherwise Run supplies the exit code.
  int code = 1;
  if (app->InitInstance()) code = app->Run();
  app->DeleteTemplates();
  // Closing the documents may have left widgets waiting for deferred deletion, and no loop runs
  // any more to delete them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return code;
}
