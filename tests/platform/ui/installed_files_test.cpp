// Where an installed program and one in its build tree find their help file
// and desktop entry, and the registration that follows from it.

#include "platform/ui/installed_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>

#include "platform/core/profile.h"
#include "platform/ui/shell_open.h"
#include "test_application.h"

namespace {

// The XDG folders in a temporary directory, put back for the other tests.
class InstalledFilesTest : public testing::Test {
 protected:
  InstalledFilesTest() {
    TestApplication();
    qputenv("XDG_DATA_HOME", Path("home/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", Path("home/config").toUtf8());
    qputenv("XDG_DATA_DIRS", Path("system/share").toUtf8());
    qputenv("XDG_CONFIG_DIRS", Path("system/etc").toUtf8());
  }
  ~InstalledFilesTest() override {
    const QString home = TestHome().path();
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qunsetenv("XDG_DATA_DIRS");
    qunsetenv("XDG_CONFIG_DIRS");
  }

  QString Path(const QString& relative) const { return m_dir.filePath(relative); }
  std::string PathOf(const QString& relative) const { return Path(relative).toStdString(); }
  // Makes the file, and its folders, with `text`; an executable one with `exec`.
  std::string Make(const QString& relative, const std::string& text = "", bool exec = false) {
    QDir().mkpath(QFileInfo(Path(relative)).path());
    std::ofstream(PathOf(relative)) << text;
    if (exec) {
      QFile::setPermissions(Path(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return PathOf(relative);
  }
  static std::string Entry(const std::string& exec) {
    return "[Desktop Entry]\nType=Application\nName=NOMIKA\nExec=" + exec + "\n";
  }

  QTemporaryDir m_dir;
};

TEST_F(InstalledFilesTest, TheHelpFileIsBesideTheProgramElseInTheSharedFolder) {
  const std::string installedHelp = Make("usr/share/nomika/nomika.html");
  EXPECT_EQ(HelpFileOf(PathOf("usr/bin"), "nomika"), installedHelp);
  EXPECT_EQ(HelpFileOf(PathOf("usr/bin/"), "nomika"), installedHelp);
  // Only a folder named "bin" is a prefix's.
  EXPECT_EQ(HelpFileOf(PathOf("usr/binaries"), "nomika"), PathOf("usr/binaries/nomika.html"));
  // A build tree: beside the program, even where it is missing.
  const std::string besideBuilt = Make("build/app/nomika.html");
  EXPECT_EQ(HelpFileOf(PathOf("build/app"), "nomika"), besideBuilt);
  EXPECT_EQ(HelpFileOf(PathOf("build/cli"), "nomika"), PathOf("build/cli/nomika.html"));
  // Installed without a help file: the one beside, which the help reports missing.
  EXPECT_EQ(HelpFileOf(PathOf("opt/bin"), "nomika"), PathOf("opt/bin/nomika.html"));
  // One beside the program wins.
  const std::string beside = Make("usr/bin/nomika.html");
  EXPECT_EQ(HelpFileOf(PathOf("usr/bin"), "nomika"), beside);
}

TEST_F(InstalledFilesTest, AnEntryCountsInThePrefixOrInASystemFolderWhenItStartsThisProgram) {
  const std::string installed = Make("usr/bin/nomika", "", true);
  EXPECT_FALSE(HasInstalledDesktopEntry("NOMIKA.desktop", installed));
  Make("usr/share/applications/NOMIKA.desktop", Entry("/somewhere/else %f"));
  EXPECT_TRUE(HasInstalledDesktopEntry("NOMIKA.desktop", installed));
  EXPECT_FALSE(HasInstalledDesktopEntry("OTHER.desktop", installed));

  // A build tree's program, with entries in the system's and the user's folders.
  const std::string built = Make("build/app/nomika", "", true);
  Make("home/data/applications/NOMIKA.desktop", Entry(built + " %f"));
  EXPECT_FALSE(HasInstalledDesktopEntry("NOMIKA.desktop", built));
  const QString system = "system/share/applications/NOMIKA.desktop";
  Make(system, Entry("env NOMIKA_SHELL_OPEN=1 " + installed + " %f"));
  EXPECT_FALSE(HasInstalledDesktopEntry("NOMIKA.desktop", built));
  Make(system, Entry("env NOMIKA_SHELL_OPEN=1 \"" + built + "\" %f"));
  EXPECT_TRUE(HasInstalledDesktopEntry("NOMIKA.desktop", built));
  // A bare name is looked up on PATH.
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", Path("build/app").toUtf8());
  Make(system, Entry("nomika %f"));
  EXPECT_TRUE(HasInstalledDesktopEntry("NOMIKA.desktop", built));
  qputenv("PATH", path);
}

struct RegistrationRow {
  const char* name;
  const char* executable;   // made, relative to the temporary folder
  const char* systemEntry;  // its Exec, "" for no entry in the system folder
  bool writesOwnEntry;
};

void PrintTo(const RegistrationRow& row, std::ostream* os) { *os << row.name; }

class ShellRegistrationTest : public InstalledFilesTest,
                              public testing::WithParamInterface<RegistrationRow> {};

TEST_P(ShellRegistrationTest, WritesAnEntryOnlyWhereNoneInstalledStartsTheProgram) {
  const RegistrationRow& row = GetParam();
  Make("prefix/share/applications/NOMIKA.desktop", Entry(PathOf("prefix/bin/nomika") + " %f"));
  const std::string exe = Make(row.executable, "", true);
  if (*row.systemEntry) {
    Make("system/share/applications/NOMIKA.desktop", Entry(PathOf(row.systemEntry) + " %f"));
  }
  ASSERT_TRUE(RegisterShellFileType({"NOMIKA", "ﾉﾐｶ ﾃｷｽﾄ", exe, "NOMIKA_SHELL_OPEN=1"}));
  EXPECT_EQ(QFileInfo::exists(Path("home/data/applications/NOMIKA.desktop")), row.writesOwnEntry);
  // Either way the user's default, where there was none, names the entry.
  PrivateProfile defaults;
  defaults.Load(PathOf("home/config/mimeapps.list"));
  EXPECT_EQ(defaults.Find("Default Applications", "text/plain").value_or(""), "NOMIKA.desktop");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ShellRegistrationTest,
    testing::Values(RegistrationRow{"InstalledUnderAPrefix", "prefix/bin/nomika", "", false},
                    RegistrationRow{"BuildTree", "build/app/nomika", "", true},
                    RegistrationRow{"BuildTreeBesideAnInstalledCopy", "build/app/nomika",
                                    "prefix/bin/nomika", true},
                    RegistrationRow{"EntryInASystemFolder", "elsewhere/nomika", "elsewhere/nomika",
                                    false}),
    [](const testing::TestParamInfo<RegistrationRow>& info) { return info.param.name; });

}  // namespace
