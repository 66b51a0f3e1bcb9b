/*
 * The application is run offscreen for measurements, with its home, configuration and profile
 * under a folder the caller names. The constructor makes the toolkit, then starts the application
 * and sizes its frame; files and commands then go through that application and its frame. The
 * destructor closes the frame before it ends the application. A separate function reads the
 * process's own memory figures.
 */
#include "bench/bench_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "document/app_records.h"

namespace {

class StartedApp : public CNomikaApp {
 public:
  StartedApp(const std::string& folder, const char* programName) {
    m_pszExeName = programName;
    m_pszProfileName = folder + "/NOMIKA.INI";
  }
};

// The offscreen platform warns about every raise of a window.
void DropToolkitMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// The process's one application, its folders set before it starts.
void MakeToolkit(const std::string& folder, const char* programName) {
  // The toolkit is made once per process. A later BenchApp with another folder keeps the first
  // one's environment, though its profile path is set from its own folder.
  static bool made = false;
  if (made) return;
  made = true;
  const QString home = QString::fromStdString(folder);
  for (const char* sub : {"config", "data", "runtime"}) QDir(home).mkpath(sub);
  // The runtime directory must be open to its owner alone, or Qt complains about its permissions.
  QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home + "/runtime").toUtf8());
  // The variables must be set before QApplication is constructed, which is when Qt chooses its
  // platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(DropToolkitMessages);
  // QApplication keeps references to argc and argv, so both must live as long as it does; hence
  // static.
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(programName), nullptr};
  // Not deleted here: it serves every later BenchApp of the process.
  new QApplication(argc, argv);
}

}  // namespace

BenchApp::BenchApp(const std::string& folder, const char* programName) {
  m_ui.SetPrintMessages(true);
  // The toolkit must exist before the application starts, since no widget can be made without a
  // QApplication.
  MakeToolkit(folder, programName);
  m_app = std::make_unique<StartedApp>(folder, programName);
  if (!m_app->InitInstance() || !Frame()) std::abort();
  m_app->m_settings.InquireWhenPaste.value = 0;
  Frame()->resize(800, 600);
  // Delivers the events of the start and the resize now, so that they do not fall into the first
  // measurement.
  QCoreApplication::processEvents();
}

BenchApp::~BenchApp() {
  // A document marked as unmodified gives the closing below no reason to ask about saving.
  if (CNomikaDoc* doc = Doc()) doc->SetModifiedFlag(false);
  if (m_app->m_pMainWnd) m_app->OnAppExit();
  // No event loop runs here to carry out deferred deletions, so they are forced before the
  // application ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m_app->ExitInstance();
}

CMainFrame* BenchApp::Frame() const { return m_app->GetMainFrame(); }

CNomikaDoc* BenchApp::Doc() const {
  return Frame() ? dynamic_cast<CNomikaDoc*>(Frame()->GetActiveDocument()) : nullptr;
}

CNomikaView* BenchApp::View() const {
  return Frame() ? dynamic_cast<CNomikaView*>(Frame()->GetActiveView()) : nullptr;
}

bool BenchApp::Open(const std::string& path) {
  if (CNomikaDoc* doc = Doc()) doc->SetModifiedFlag(false);
  // Set anew before each open, so a request left from earlier does not decide how this file is
  // read.
  m_app->SetOpenRequest(kOriginOpenDialog, kEncodingModeDetect);
  return m_app->OpenDocumentFile(path.c_str()) != nullptr;
}

bool BenchApp::Command(UINT id) { return Frame()->OnCommand(id); }

// The number after a field of /proc/self/status, or -1 when no line has that field: "VmRSS" with
// the line "VmRSS:   5120 kB" gives 5120. The colon belongs to the prefix, so a longer field name
// with the same beginning does not match.
long ProcessStatusKib(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream value(line.substr(prefix.size()));
    long kib = -1;
    value >> kib;
    return kib;
  }
  return -1;
}
