#pragma once
// CWinApp: the one application object, of which main() makes one and
// returns AfxWinMain. A FALSE from InitInstance ends the program without
// ExitInstance, so nothing is written to the profile. Run ends with the main
// window, or when SIGTERM or SIGHUP arrives (session_end.h). When the event
// loop is about to wait, OnIdle(0, 1, ...) runs until it answers FALSE; the
// base's OnIdle(0) brings the main frame's commands up to date.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/app_services.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/win_constants.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
class ShellOpenServer;

class CWinApp : public CCmdTarget, public AppServices {
 public:
  // Without a name, the program's title is field 0 of string 2 (the
  // document string), else the executable's name.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  std::string m_pszAppName;      // title of message boxes
  std::string m_pszExeName;      // executable's base name
  std::string m_pszProfileName;  // full path of the profile file
  std::string m_lpCmdLine;       // the arguments, joined by single blanks
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;

  // Fills the start-up fields from the program's arguments.
  void SetStartup(int argc, char** argv);

  virtual BOOL InitInstance() { return TRUE; }
  // Writes the recent-file list; the exit code.
  virtual int ExitInstance();
  virtual int Run();
  // SIGTERM or SIGHUP (session_end.h) ended the loop: the main window closes
  // as ID_APP_EXIT closes it, the documents first marked unmodified.
  void CloseForSessionEnd();
  virtual BOOL OnIdle(LONG count);
  // Runs OnIdle until it answers FALSE (what the event loop does when idle).
  void RunIdle();

  // The first template opens the file.
  CDocument* OpenDocumentFile(const char* path) override;
  // The application owns the template.
  void AddDocTemplate(CDocTemplate* docTemplate);
  const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
  void CloseAllDocuments(BOOL endSession) override;
  // Closes every document and deletes the templates (before the toolkit goes).
  void DeleteTemplates();

  // The recent-file list of `maxFiles` entries, read from the profile.
  void LoadStdProfileSettings(UINT maxFiles = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(const std::string& path);

  // Serves the shell's open requests (shell_open.h); each arrives at
  // OnDDECommand, one at a time and never inside a modal loop or an open
  // (shell_request_queue.h). FALSE when another instance of this user serves
  // them already; TRUE also when none can be served here (no private folder
  // for the socket), which makes this a first instance without a server.
  BOOL EnableShellOpen();
  // Hands `command` to the instance that serves the requests; TRUE when one
  // took it.
  BOOL SendShellCommand(const std::string& command) const;
  // [open("name")] opens the name and shows a hidden main window; TRUE.
  // Any other text is not handled: FALSE.
  virtual BOOL OnDDECommand(const std::string& command);
  // The desktop entry of the first template's file type for this executable.
  BOOL RegisterShellFileTypes();
  // "NAME=value" the registered command sets for a start by the file manager.
  std::string m_shellOpenEnvironment;

  CWnd* GetMainWnd() const override { return m_pMainWnd; }
  void SetMainWnd(CWnd* wnd) override { m_pMainWnd = wnd; }
  int TakeShowCommand() override;
  BOOL RouteAppCommand(UINT id, int code, CCmdUI* cmdUI, BOOL probeOnly) override {
    return OnCmdMsg(id, code, cmdUI, probeOnly);
  }

  // Command handlers of the class library.
  void OnFileNew();
  void OnAppExit();
  BOOL OnOpenRecentFile(UINT id);
  void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<ShellOpenServer> m_shellServer;
  bool m_inIdle = false;
};

// The application object (the latest constructed), or null.
CWinApp* AfxGetApp();
int AfxWinMain(int argc, char** argv);

// The section and key format of the recent-file list in the profile.
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr const char* kRecentFileEntry = "File%d";
