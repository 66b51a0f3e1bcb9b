/*
 * Runs the program from start to end and routes its commands. InitInstance loads the settings,
 * registers the document template, and then either hands the file to an instance already running
 * or opens it here. Each way of opening a file first records its origin and encoding mode with
 * SetOpenRequest, because the template and the document host consult that record during the open.
 * Run and ExitInstance finish the job, and the settings are written only in ExitInstance.
 */
#include "app/nomika_app.h"

#include <QtGlobal>
#include <cassert>
#include <filesystem>

#include "app/about_dlg.h"
#include "app/app_nomika_view.h"
#include "app/command_line.h"
#include "app/main_frame.h"
#include "app/my_single_doc_template.h"
#include "app/nomika_doc_commands.h"
#include "app/nomika_document_host.h"
#include "app/option_commands.h"
#include "app/pending_dialogs.h"
#include "app/runtime_version.h"
#include "app/shell_open_mode.h"
#include "app/system_resources.h"
#include "document/nomika_doc.h"
#include "platform/core/shell_open_request.h"
#include "platform/core/user_interface.h"
#include "platform/ui/help.h"
#include "platform/ui/installed_files.h"
#include "platform/ui/local_file_name.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/thousands_separator.h"
#include "view/nomika_view.h"

namespace {

// Keep this in step with the command range ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE4 that the
// constructor registers.
constexpr UINT kRecentFileCount = 4;
// The build needs at least the toolkit it was compiled against.
constexpr int kMinimumQtMajor = QT_VERSION_MAJOR;
constexpr int kMinimumQtMinor = QT_VERSION_MINOR;
constexpr char kDesktopEntrySuffix[] = ".desktop";

}  // namespace

CNomikaApp* GetNomikaApp() { return dynamic_cast<CNomikaApp*>(AfxGetApp()); }

CNomikaApp::CNomikaApp() : m_host(std::make_unique<NomikaDocumentHost>(*this)) {
  AddCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
  AddCommand(ID_FILE_OPEN, &CNomikaApp::OnFileOpen);
  AddCommandRangeEx(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CNomikaApp::OnRecentFile);
  AddCommand(ID_APP_ABOUT, &CNomikaApp::OnAppAbout);
  AddCommand(ID_OPTION_OPEN, &CNomikaApp::OnOpenSettings);
  AddCommand(ID_OPTION_EDITOR, &CNomikaApp::OnEditorSettings);
  AddCommand(ID_OPTION_ETC, &CNomikaApp::OnEtcSettings);
  AddCommand(ID_LAUNCH_EDITOR, &CNomikaApp::LaunchEditor, &CNomikaApp::OnUpdateLaunchEditor);
  m_shellOpenEnvironment = std::string(kShellOpenVariable) + "=1";
}

// Members are destroyed before the base class, so templates left to the base would outlive both
// m_host and m_settings.
CNomikaApp::~CNomikaApp() {
  // The documents and views reach the settings through the host: they go first.
  DeleteTemplates();
}

std::string CNomikaApp::RuntimeVersion() const { return qVersion(); }

BOOL CNomikaApp::InitInstance() {
  // Checked before anything is loaded, so a refused start has touched neither the settings nor the
  // recent files.
  if (!IsRuntimeVersionSupported(RuntimeVersion().c_str(), kMinimumQtMajor, kMinimumQtMinor)) {
    MessageBeep(MB_ICONHAND);
    AfxMessageBox(IDS_UNSUPPORTED_WINDOWS, MB_ICONHAND);
    return FALSE;
  }
  LoadStdProfileSettings(kRecentFileCount);
  AfxSetHelpHook(MakeHtmlHelpHook(HelpFileOfProgram(m_pszExeName), OpenInBrowser));
  // Has to come before any document is opened, since the frame created then takes its placement
  // from these settings.
  m_settings.LoadAll(m_pszProfileName);
  // Both settings must be on: a remembered FrameIsMax of 1 with SaveFrameStatus 0 leaves the show
  // command as the system gave it.
  if (m_settings.SaveFrameStatus.value != 0 && m_settings.FrameIsMax.value != 0) {
    m_nCmdShow = SW_SHOWMAXIMIZED;
  }

  // The factory lambda keeps this reference for as long as the template exists, which is why the
  // destructor deletes the templates while the host still lives.
  NomikaDocumentHost& host = *m_host;
  auto* docTemplate = new MyCSingleDocTemplate(
      IDR_MAINFRAME, [&host]() -> CDocument* { return new CNomikaDoc(host); },
      MakeFrameFactory<CMainFrame>(), MakeViewFactory<CAppNomikaView>(), host);
  docTemplate->SetDocumentCommands(MakeNomikaDocCommands);
  // Must precede the hand-over, which reads the file type id from the first template.
  AddDocTemplate(docTemplate);

  // EnableShellOpen returning false means that another instance already serves the requests. The
  // flag is set before the frame exists because the frame's placement depends on it.
  m_bPreviousInstance = !EnableShellOpen();
  // A second instance whose hand-over does not succeed carries on as an ordinary window. After a
  // successful one TRUE is still returned, so that the start does not count as failed, and Run
  // ends at once on m_handedOver.
  if (m_bPreviousInstance && HandOverToRunningInstance()) {
    m_handedOver = true;
    return TRUE;
  }
  RegisterShellFileTypes();
  ParseCommandLine();
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->DragAcceptFiles(TRUE);
  return TRUE;
}

// Every false return means that this instance must open the file itself. The checks run from the
// template's type id through the kind of start to the file name, and only the last step contacts
// the other instance.
bool CNomikaApp::HandOverToRunningInstance() {
  std::string typeId;
  if (GetDocTemplates().empty() ||
      !GetDocTemplates().front()->GetDocString(typeId, regFileTypeId)) {
    return false;
  }
  if (!IsShellOpenStart(typeId + kDesktopEntrySuffix)) return false;
  const CommandLine line = ::ParseCommandLine(m_lpCmdLine);
  if (line.fileName.empty()) return false;
  // The running instance has a current directory of its own.
  const std::string full = AbsoluteFilePath(line.fileName);
  // The request is empty when the path cannot be put into one; nothing is sent then and the result
  // is false.
  const std::optional<std::string> request = MakeShellOpenRequest(full);
  return request && SendShellCommand(*request);
}

void CNomikaApp::ParseCommandLine() {
  const CommandLine line = ::ParseCommandLine(m_lpCmdLine);
  if (line.fileName.empty()) {
    // The encoding mode does not matter for an empty document.
    SetOpenRequest(kOriginCommandLine, kShiftJis);
    OnFileNew();
    return;
  }
  // The record is set before the open, as MyCSingleDocTemplate reads the origin to decide whether
  // a temporary file enters the recent-file list.
  SetOpenRequest(kOriginCommandLine, static_cast<int16_t>(line.forcedEncoding));
  // A failure has been reported; without a main window the program ends.
  OpenDocumentFile(line.fileName.c_str());
}

int CNomikaApp::ExitInstance() {
  AfxWinHelp(0, HELP_QUIT);
  AfxSetHelpHook({});
  // Option dialogs change m_settings in memory only, so this is where their changes are stored.
  // The frame's placement is included if the frame recorded it before.
  m_settings.SaveAll(m_pszProfileName);
  return CWinApp::ExitInstance();
}

int CNomikaApp::Run() {
  if (m_handedOver) return 0;
  return CWinApp::Run();
}

BOOL CNomikaApp::OnIdle(LONG count) {
  const BOOL more = CWinApp::OnIdle(count);
  // The title follows the document (pasted text keeps the name "無題" but
  // gains lines).
  if (count == 0) {
    if (CMainFrame* frame = GetMainFrame()) frame->OnUpdateFrameTitle(TRUE);
  }
  return more;
}

CDocument* CNomikaApp::OpenDocumentFile(const char* path) {
  // The base asks every template and has no shortcut for a document that is
  // already open, so the file is read again.
  return CWinApp::OpenDocumentFile(path);
}

BOOL CNomikaApp::OnDDECommand(const std::string& command) {
  // The shell's request names no encoding, so detection is asked for, whatever mode the previous
  // open left in the record.
  SetOpenRequest(kOriginShell, kEncodingModeDetect);
  return CWinApp::OnDDECommand(command);
}

// The record stays in force until the next call, so every path that opens a file has to set it
// anew. The assertion covers the origin only; the encoding mode is stored unchecked.
void CNomikaApp::SetOpenRequest(int16_t origin, int16_t encodingMode) {
  assert(origin >= kOriginOpenDialog && origin <= kOriginPaste);
  m_openRequest.origin = origin;
  m_openRequest.encodingMode = encodingMode;
}

void CNomikaApp::SetSavePurpose(int16_t purpose) {
  assert(purpose >= kSavePurposeSaveAs && purpose <= kSavePurposeEditorCopy);
  m_savePurpose = purpose;
}

// Null while there is no main window or when it is of another class, so callers test the result.
CMainFrame* CNomikaApp::GetMainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

DocumentHost& CNomikaApp::GetDocumentHost() { return *m_host; }

void CNomikaApp::OnFileOpen() {
  std::string name;
  // Filled locally and copied to the record only after the dialog is accepted; a cancelled dialog
  // leaves the previous record untouched.
  OpenRequest request;
  if (!RunOpenFileDialog(name, m_settings.PreferWinText.value != 0,
                         m_settings.RecognizeUnicode.value != 0, m_openDialogMemory, request)) {
    return;
  }
  SetOpenRequest(request.origin, request.encodingMode);
  OpenDocumentFile(name.c_str());
}

BOOL CNomikaApp::OnRecentFile(UINT id) {
  // Set before the base looks up the entry, because the open happens inside OnOpenRecentFile.
  SetOpenRequest(kOriginRecentFile, kEncodingModeDetect);
  return OnOpenRecentFile(id);
}

void CNomikaApp::OnAppAbout() {
  CAboutDlg dialog;
  // Linux has no processor modes to report: the mode line stays empty.
  char separator = ',';
  // Read at each call, so the box follows a locale changed while the program runs.
  ReadThousandsSeparator(separator);
  dialog.m_memoryText = AvailableMemoryText(AvailableMemoryKilobytes(), separator);
  dialog.m_resourceText = FreeResourceText(FreeFileDescriptorPercent());
  dialog.DoModal();
}

void CNomikaApp::OnOpenSettings() { RunOpenSettings(m_settings); }

void CNomikaApp::OnEditorSettings() { RunEditorSettings(m_settings); }

void CNomikaApp::OnEtcSettings() { RunEtcSettings(m_settings); }
