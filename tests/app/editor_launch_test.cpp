// The external editor as the running application starts it: a script in
// place of the editor records the arguments it got, so the command line is
// checked as the program really received it. Also the command's update
// handler, the v key, and the display settings command re-laying the text.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_nomika_view.h"
#include "app_fixture.h"
#include "dialogs/save_file_dialog.h"
#include "platform/ui/cmd_target.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "settings/settings.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/modal_dialog.h"

namespace {

constexpr char kLaunchFailed[] =
    "起動できませんでした。パスが正しく設定されているか確認してください。";
constexpr int kStartTimeoutMs = 10000;

// `count` lines "line N" with CR LF: Shift_JIS in the Windows form.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

class EditorLaunchTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The editor: writes its argument count and then each argument on a line
    // of its own, renamed into place so that a half-written record is never read.
    m_script = m_tools.filePath("editor.sh").toStdString();
    m_record = m_tools.filePath("args.txt").toStdString();
    std::ofstream(m_script)
        << "#!/bin/sh\n"
           "out='"
        << m_record
        << "'\n"
           "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
           "done; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    QFile::setPermissions(QString::fromStdString(m_script),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override {
    if (app) app->End();
  }
  // The application showing `path` (empty: an empty document), the script as
  // its editor.
  void Start(const std::string& path, const std::string& arguments, bool viaClipboard) {
    app = std::make_unique<TestNomikaApp>(Profile(), path);
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(app->Frame(), nullptr) << "not opened: " << path;
    app->m_settings.Path.value = m_script;
    app->m_settings.Arguments.value = arguments;
    app->m_settings.ViaClipboard.value = viaClipboard ? 1 : 0;
    app->Frame()->resize(500, 300);
  }
  CAppNomikaView* View() const {
    return dynamic_cast<CAppNomikaView*>(app->Frame()->GetActiveView());
  }
  // Count and arguments as the editor got them; empty when it never ran.
  std::vector<std::string> Recorded() const {
    const QString record = QString::fromStdString(m_record);
    if (!QTest::qWaitFor([&] { return QFile::exists(record); }, kStartTimeoutMs)) return {};
    std::vector<std::string> lines;
    std::ifstream in(m_record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : m_ui.Messages()) texts.push_back(m.text);
    return texts;
  }
  bool LaunchEnabled() {
    CTestCmdUI state;
    state.m_nID = ID_LAUNCH_EDITOR;
    app->Frame()->OnCmdMsg(ID_LAUNCH_EDITOR, CN_UPDATE_COMMAND_UI, &state);
    return state.m_bEnabled;
  }

  QTemporaryDir m_tools;
  std::string m_script, m_record;
  std::unique_ptr<TestNomikaApp> app;
};

TEST_F(EditorLaunchTest, FileModeGivesTheFileAndTheTopLine) {
  struct Case {
    const char* name;
    const char* arguments;
    int topLine;
    std::vector<std::string> (*expected)(const std::string& file);
  };
  const Case cases[] = {
      {"defaults", "$file", 0,
       [](const std::string& f) {
         return std::vector<std::string>{"1", f};
       }},
      {"line number", "-l$line $file", 41,
       [](const std::string& f) {
         return std::vector<std::string>{"2", "-l42", f};
       }},
      {"place holders in any case, twice", "+$LINE:$Line $FILE", 7,
       [](const std::string& f) {
         return std::vector<std::string>{"2", "+8:8", f};
       }},
  };
  const std::string file = MakeFile("shown.txt", NumberedLines(60));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(QString::fromStdString(m_record));
    Start(file, c.arguments, false);
    ASSERT_EQ(app->Doc()->m_encoding, kShiftJis);
    ASSERT_EQ(app->Doc()->m_lineEnd, kLineEndCrLf);
    View()->ScrollToPosition({0, c.topLine});
    ASSERT_EQ(View()->GetScrollPosition().y, c.topLine);
    EXPECT_TRUE(app->OnCmdMsg(ID_LAUNCH_EDITOR, CN_COMMAND));
    EXPECT_EQ(Recorded(), c.expected(file));
    EXPECT_TRUE(Messages().empty());
    app->End();
    app.reset();
    ForgetPendingExit();
  }
}

TEST_F(EditorLaunchTest, AFileNameWithBlanksQuotesAndSemicolonsStaysOneArgument) {
  const std::string file = MakeFile("a b 'c\" d; touch x $(id).txt", NumberedLines(3));
  Start(file, "--open $file --at=$line", false);
  EXPECT_TRUE(app->OnCmdMsg(ID_LAUNCH_EDITOR, CN_COMMAND));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"3", "--open", file, "--at=1"}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("x"))));
}

TEST_F(EditorLaunchTest, ClipboardModeStartsWithoutArgumentsAndPutsTheTextThere) {
  Start(MakeFile("shown.txt", NumberedLines(2)), "$file -l$line", true);
  QGuiApplication::clipboard()->setText("old");
  EXPECT_TRUE(app->OnCmdMsg(ID_LAUNCH_EDITOR, CN_COMMAND));
  EXPECT_EQ(Recorded(), std::vector<std::string>{"0"});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "line 1\nline 2\n");
}

TEST_F(EditorLaunchTest, AnEditorThatCannotStartGivesMessage70) {
  const struct {
    const char* name;
    bool viaClipboard;
    std::string path;
  } cases[] = {
      {"no such program, file mode", false, Path("no-such-editor")},
      {"no such program, clipboard mode", true, Path("no-such-editor")},
      {"an unterminated quote", false, "'" + m_script},
      {"a file that is not a program", false, Path("shown.txt")},
  };
  Start(MakeFile("shown.txt", NumberedLines(2)), "$file", false);
  for (const auto& c : cases) {
    m_ui.Clear();
    app->m_settings.Path.value = c.path;
    app->m_settings.ViaClipboard.value = c.viaClipboard ? 1 : 0;
    app->LaunchEditor();
    EXPECT_EQ(Messages(), std::vector<std::string>{kLaunchFailed}) << c.name;
    EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << c.name;
  }
}

TEST_F(EditorLaunchTest, APathNamingNoProgramNeverStartsTheShownFile) {
  // The shown text is a program too: one line (so already in the Windows
  // form) whose "#!" line would create the marker if it were ever started.
  const std::string marker = Path("started");
  const std::string script = MakeFile("script.txt", "#!/usr/bin/touch " + marker);
  QFile::setPermissions(QString::fromStdString(script),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const struct {
    const char* name;
    const char* path;
    const char* arguments;
    bool viaClipboard;
  } cases[] = {
      {"empty", "", "$file", false},
      {"blanks", "   ", "$file", false},
      {"a tab", "\t", "$file", false},
      {"blanks, clipboard mode", "   ", "$file", true},
      {"empty, the file among the arguments", "", "-l$line $FILE", false},
      {"an empty quoted word", "''", "$file", false},
      {"$file as the program", "$file", "", false},
  };
  ASSERT_NO_FATAL_FAILURE(Start(script, "$file", false));
  ASSERT_EQ(app->Doc()->m_lineEnd, kLineEndCrLf);
  for (const auto& c : cases) {
    m_ui.Clear();
    app->m_settings.Path.value = c.path;
    app->m_settings.Arguments.value = c.arguments;
    app->m_settings.ViaClipboard.value = c.viaClipboard ? 1 : 0;
    app->LaunchEditor();
    EXPECT_EQ(Messages(), std::vector<std::string>{kLaunchFailed}) << c.name;
    EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << c.name;
  }
  QTest::qWait(500);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(marker)));
  // The same file does run when it is named as the program: the fixture is sound.
  app->m_settings.Path.value = script;
  app->LaunchEditor();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(marker)); },
                              kStartTimeoutMs));
}

TEST_F(EditorLaunchTest, AFileNameThatIsNotUtf8ReachesTheEditorByteForByte) {
  // 日本語.txt in code page 932.
  const std::string file = MakeFile("\x93\xfa\x96\x7b\x8c\xea.txt", NumberedLines(3));
  ASSERT_NO_FATAL_FAILURE(Start(file, "$file", false));
  ASSERT_EQ(app->Doc()->GetPathName(), file);
  EXPECT_TRUE(app->OnCmdMsg(ID_LAUNCH_EDITOR, CN_COMMAND));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1", file}));
}

TEST_F(EditorLaunchTest, ATextNotInTheWindowsFormIsSavedFirstAndWithoutASaveNoEditorStarts) {
  // The EUC-JP, CR LF text: the save of the editor's copy is asked for, and
  // it is cancelled, so nothing starts and nothing more is said.
  Start(MakeFile("euc.txt", kEucText), "$file", false);
  ASSERT_NE(app->Doc()->m_encoding, kShiftJis);
  WhenChooser<CSaveFileDialog>([](CSaveFileDialog& d) { ClickCancel(d); });
  app->LaunchEditor();
  EXPECT_EQ(app->m_savePurpose, kSavePurposeEditorCopy);
  EXPECT_TRUE(Messages().empty());
  QTest::qWait(300);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(m_record)));
}

TEST_F(EditorLaunchTest, TheCommandAndTheVKeyNeedADisplayLine) {
  Start("", "$file", false);
  EXPECT_FALSE(LaunchEnabled()) << "empty document";
  app->m_settings.ResembleLess.value = 1;
  QTest::keyClick(View()->viewport(), Qt::Key_V);
  EXPECT_TRUE(Messages().empty());
  app->End();
  app.reset();
  ForgetPendingExit();

  Start(MakeFile("shown.txt", NumberedLines(2)), "$file", false);
  EXPECT_TRUE(LaunchEnabled());
  app->m_settings.ResembleLess.value = 1;
  QTest::keyClick(View()->viewport(), Qt::Key_V);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1", Path("shown.txt")}));
}

TEST_F(EditorLaunchTest, DisplaySettingsOkReLaysTheTextAndDefaultKeepsIt) {
  // One line of 30 characters: wrapped at 10 it becomes three display lines.
  Start(MakeFile("long.txt", std::string(30, 'x') + "\r\n"), "$file", false);
  ASSERT_EQ(app->Doc()->GetLineCount(), 1);
  const int16_t storedWrap = app->m_settings.WrapColumns.value;
  WhenModal<CDialog>([](CDialog& d) {
    d.SetDlgItemText(IDC_WRAP_COLUMNS, "10");
    d.SetDlgItemText(IDC_TAB_WIDTH, "4");
    ClickButton(d, IDOK);
  });
  EXPECT_TRUE(app->Frame()->OnCmdMsg(ID_OPTION_DISPLAY, CN_COMMAND));
  EXPECT_EQ(app->Doc()->m_wrapColumns, 10);
  EXPECT_EQ(app->Doc()->m_tabWidth, 4);
  EXPECT_EQ(app->Doc()->GetLineCount(), 3);
  EXPECT_EQ(View()->GetTextExtent().y, 3);
  EXPECT_EQ(View()->GetTextExtent().x, 11);
  EXPECT_EQ(std::string(View()->GetLineText(1)), std::string(10, 'x'));
  EXPECT_EQ(app->m_settings.WrapColumns.value, storedWrap) << "OK keeps no default";
  EXPECT_TRUE(Messages().empty());

  // "既定値" keeps them.
  WhenModal<CDialog>([](CDialog& d) {
    d.SetDlgItemText(IDC_WRAP_COLUMNS, "15");
    ClickButton(d, IDC_SET_AS_DEFAULT);
  });
  EXPECT_TRUE(app->Frame()->OnCmdMsg(ID_OPTION_DISPLAY, CN_COMMAND));
  EXPECT_EQ(app->Doc()->GetLineCount(), 2);
  EXPECT_EQ(app->m_settings.WrapColumns.value, 15);
  EXPECT_EQ(app->m_settings.Tabstops.value, 4);
}

}  // namespace
