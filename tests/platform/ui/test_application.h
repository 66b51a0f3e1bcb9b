#pragma once
// The QApplication of a GUI test: the offscreen platform, and the XDG
// folders and HOME in a temporary directory that goes when the test ends.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

inline const QTemporaryDir& TestHome() {
  static const QTemporaryDir home;
  return home;
}

inline QApplication& TestApplication() {
  static QApplication* const app = [] {
    const QString home = TestHome().path();
    for (const char* sub : {"config", "data", "runtime"}) QDir(home).mkpath(sub);
    QFile::setPermissions(home + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + "/runtime").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "nomika_ui_test";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Deletes the widgets whose deletion waits for the event loop, when it goes.
struct DeferredDeletes {
  ~DeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Removes the folder before its QTemporaryDir goes (declared after it): that
// removal goes through names as text, which cannot name a file whose name
// is not UTF-8.
struct RemovedByBytes {
  const QTemporaryDir& dir;
  ~RemovedByBytes() {
    std::error_code ignored;
    std::filesystem::remove_all(dir.path().toStdString(), ignored);
  }
};

// A fixture's first member, so that widget members find the application.
struct WithTestApplication {
  WithTestApplication() { TestApplication(); }
};

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
