/*
 * Finds a program's help file and tells whether an installed desktop entry starts a given
 * executable. Both questions use the folder the program lies in: when that is named bin, its
 * parent counts as the install prefix and PREFIX/share is searched. A help file beside the program
 * takes precedence over the installed one, while a desktop entry outside the prefix counts only if
 * its Exec leads to the same file.
 */
#include "platform/ui/installed_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/core/profile.h"

namespace {

bool IsFile(const QString& path) { return QFileInfo(path).isFile(); }

// The program an entry's Exec starts: the first word after an `env` and its
// NAME=value words, without the quotes around it.
QString ExecProgram(const std::string& exec) {
  const QStringList words = QString::fromStdString(exec).split(' ', Qt::SkipEmptyParts);
  qsizetype i = 0;
  // For "env LANG=C /opt/x/prog %f" the loop stops at index 2, and /opt/x/prog is the result.
  if (i < words.size() && words[i] == "env") {
    ++i;
    while (i < words.size() && words[i].contains('=')) ++i;
  }
  // Reached for an empty Exec or one with nothing after the assignments; StartsExecutable takes
  // the empty result as no match.
  if (i == words.size()) return {};
  QString program = words[i];
  // The length test keeps a lone quote, which is both first and last character, from counting as a
  // pair.
  if (program.size() >= 2 && program.startsWith('"') && program.endsWith('"')) {
    program = program.mid(1, program.size() - 2);
  }
  return program;
}

bool StartsExecutable(const QString& entryPath, const QString& executable) {
  PrivateProfile entry;
  if (!entry.Load(entryPath.toStdString())) return false;
  QString program = ExecProgram(entry.Find("Desktop Entry", "Exec").value_or(""));
  if (program.isEmpty()) return false;
  if (!QDir::isAbsolutePath(program)) program = QStandardPaths::findExecutable(program);
  // The canonical path resolves symbolic links, so a link and its target compare equal. It is
  // empty for a file that does not exist, hence the test below: two missing files must not count
  // as the same program.
  const QString started = QFileInfo(program).canonicalFilePath();
  return !started.isEmpty() && started == QFileInfo(executable).canonicalFilePath();
}

// PREFIX for a program in PREFIX/bin; empty for any other folder.
std::string InstallPrefixOf(const std::string& programDir) {
  // cleanPath drops a trailing slash, which would leave fileName empty: "/usr/bin/" becomes
  // "/usr/bin" and yields the prefix "/usr".
  const QFileInfo dir(QDir::cleanPath(QString::fromStdString(programDir)));
  if (dir.fileName() != "bin") return {};
  return dir.absolutePath().toStdString();
}

}  // namespace

std::string HelpFileOf(const std::string& programDir, const std::string& programName) {
  const QString name = QString::fromStdString(programName);
  const QString beside = QDir(QString::fromStdString(programDir)).filePath(name + ".html");
  const std::string prefix = InstallPrefixOf(programDir);
  if (IsFile(beside) || prefix.empty()) return beside.toStdString();
  const QString installed =
      QString::fromStdString(prefix) + "/share/" + name + "/" + name + ".html";
  return (IsFile(installed) ? installed : beside).toStdString();
}

std::string HelpFileOfProgram(const std::string& programName) {
  return HelpFileOf(QCoreApplication::applicationDirPath().toStdString(), programName);
}

bool HasInstalledDesktopEntry(const std::string& entryName, const std::string& executable) {
  const QString exe = QString::fromStdString(executable);
  const QString entry = "/applications/" + QString::fromStdString(entryName);
  const std::string prefix = InstallPrefixOf(QFileInfo(exe).absolutePath().toStdString());
  // Under the program's own prefix the entry's presence is enough; its Exec is not read.
  if (!prefix.empty() && IsFile(QString::fromStdString(prefix) + "/share" + entry)) return true;
  const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& dir :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (QDir::cleanPath(dir) == QDir::cleanPath(userData)) continue;
    if (IsFile(dir + entry) && StartsExecutable(dir + entry, exe)) return true;
  }
  return false;
}
