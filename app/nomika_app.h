#pragma once
// CNomikaApp: the one application object. It owns the persistent settings,
// the records through which every open and save learns where it comes from
// and what it writes, and the document host that gives the document access
// to them; it starts the program (settings, template, shell, command line)
// and ends it (settings written once, then the recent files).
//
// Linux has no 3-D control library, so the start-up and the end have no
// steps for one. The shell's open request arrives over the per-user socket
// (shell_open.h): the first instance serves it; a start that the file
// manager made for a file of the program's type (shell_open_mode.h) hands
// its file to that instance and ends at once, keeping nothing.
//
// Commands: the open dialog (origin 0), the recent files (origin 2), the
// About box, the new document, the option dialogs and the external editor
// (32771).

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/prompt_file_name.h"
#include "document/app_records.h"
#include "platform/ui/win_app.h"
#include "settings/settings.h"

class CMainFrame;
class DocumentHost;
class NomikaDocumentHost;

class CNomikaApp : public CWinApp {
 public:
  CNomikaApp();
  ~CNomikaApp() override;

  BOOL InitInstance() override;
  // Settings, then the recent-file list; the exit code.
  int ExitInstance() override;
  // A start that handed its file over ends here, without ExitInstance.
  int Run() override;
  BOOL OnIdle(LONG count) override;
  // The full path's template opens it. A document already showing that file
  // reads it again: an external editor may have changed it.
  CDocument* OpenDocumentFile(const char* path) override;
  // Origin 1, then the base's handling of [open("name")].
  BOOL OnDDECommand(const std::string& command) override;

  // The arguments (joined by single blanks) as options and a file name: the
  // file is opened with origin 4, or without one an empty document is made.
  void ParseCommandLine();
  void SetOpenRequest(int16_t origin, int16_t encodingMode);
  void SetSavePurpose(int16_t purpose);

  // Whether another instance already served the shell's requests when this
  // one started: only the first instance keeps the window's placement.
  BOOL HasPreviousInstance() const { return m_bPreviousInstance; }
  CMainFrame* GetMainFrame() const;
  DocumentHost& GetDocumentHost();

  // Command handlers.
  // The open dialog, then the chosen file with the dialog's OpenRequest.
  void OnFileOpen();
  BOOL OnRecentFile(UINT id);
  void OnAppAbout();
  // The option dialogs; their settings change in memory only.
  void OnOpenSettings();
  void OnEditorSettings();
  void OnEtcSettings();
  // The external editor on the active view's text (nomika_app_editor.cpp):
  // via the clipboard, or via the document's file, which is first saved as a
  // Shift_JIS, CR LF copy unless it is one already. The program starts on
  // its own, without a shell; one that cannot start gives message 70.
  void LaunchEditor();
  // Enabled while the active document has a display line.
  void OnUpdateLaunchEditor(CCmdUI* cmdUI);

  OpenRequest m_openRequest;
  SaveOptions m_saveOptions;
  int16_t m_savePurpose = kSavePurposeSaveAs;
  // What the file dialogs remember while the program runs; never stored.
  OpenDialogMemory m_openDialogMemory;
  SaveDialogMemory m_saveDialogMemory;
  Settings m_settings;

 protected:
  // The toolkit's version at run time, "6.4.2"; tests pretend others.
  virtual std::string RuntimeVersion() const;

 private:
  // In a start made by the file manager, hands the command line's file to the
  // running instance; true when that instance took it.
  bool HandOverToRunningInstance();

  std::unique_ptr<NomikaDocumentHost> m_host;
  BOOL m_bPreviousInstance = FALSE;
  bool m_handedOver = false;
};

// The application object as a CNomikaApp, or null when there is none.
CNomikaApp* GetNomikaApp();
