// The application object: start-up with and without a file, the version
// test, the command line's options, the end that writes every setting once,
// the recent files and the shell's request with their origins, the About box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "app/about_dlg.h"
#include "app_fixture.h"
#include "platform/core/profile.h"
#include "platform/core/shell_open_request.h"
#include "platform/ui/dc.h"
#include "platform/ui/qt_convert.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/shell_open.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "view/nomika_view.h"

namespace {

using NomikaAppTest = AppTest;

std::string PaneText(CMainFrame* frame, UINT id) {
  return frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(id));
}

TEST_F(NomikaAppTest, FileOnTheCommandLineIsShownWithItsPanes) {
  struct Row {
    const char* name;
    // Points at the shared sample texts instead of copying them; together the rows cover each
    // encoding and each kind of line end once.
    const std::string* bytes;
    const char* title;
    const char* lineEnd;
    const char* encoding;
  };
  const Row rows[] = {
      {"sjis.txt", &kSjisText, "ノミカ - SJIS.TXT", "UX", "SJIS"},
      {"euc.txt", &kEucText, "ノミカ - EUC.TXT", "WIN", "EUC"},
      {"jis.txt", &kJisText, "ノミカ - JIS.TXT", "MAC", "JIS"},
  };
  for (const Row& r : rows) {
    TestNomikaApp app(Profile(), MakeFile(r.name, *r.bytes));
    ASSERT_TRUE(app.InitInstance()) << r.name;
    CMainFrame* frame = app.Frame();
    ASSERT_NE(frame, nullptr) << r.name;
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle().toStdString(), r.title);
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE_END), r.lineEnd) << r.name;
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_ENCODING), r.encoding) << r.name;
    // Line and column count from 1 and are padded to 13 and 3 characters.
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_LINE), "            1");
    EXPECT_EQ(PaneText(frame, IDS_INDICATOR_COLUMN), "  1");
    ASSERT_NE(app.Doc(), nullptr);
    EXPECT_EQ(app.Doc()->GetLineCount(), 3);
    EXPECT_EQ(app.m_openRequest.origin, kOriginCommandLine);
    EXPECT_EQ(app.m_openRequest.encodingMode, kEncodingModeDetect);
    EXPECT_TRUE(frame->acceptDrops());
    EXPECT_TRUE(m_ui.Messages().empty());
    // Ends this program before the next round starts another one on the same profile.
    app.End();
  }
}

TEST_F(NomikaAppTest, NoFileGivesAnEmptyUntitledWindow) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.Frame(), nullptr);
  EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ");
  // The document is called 無題 although the window's title doesn't say so: a new, empty document
  // has nothing to name.
  EXPECT_EQ(app.Doc()->GetTitle(), "無題");
  EXPECT_EQ(app.Doc()->GetLineCount(), 0);
  EXPECT_EQ(app.Doc()->GetPathName(), "");
  EXPECT_EQ(app.m_openRequest.origin, kOriginCommandLine);
  EXPECT_TRUE(m_ui.Messages().empty());
  // Every start registers the file type for this executable.
  PrivateProfile entry;
  // The entry is looked for under the test's own home folder, so starting the program here leaves
  // the tester's file types alone.
  ASSERT_TRUE(entry.Load((TestHome().path() + "/data/applications/NOMIKA.desktop").toStdString()));
  EXPECT_EQ(entry.Find("Desktop Entry", "Name").value_or(""), "ﾉﾐｶ ﾃｷｽﾄ");
  EXPECT_NE(entry.Find("Desktop Entry", "Exec")
                .value_or("")
                .find(QCoreApplication::applicationFilePath().toStdString()),
            std::string::npos);
}

TEST_F(NomikaAppTest, FileThatCannotBeOpenedIsReportedAndTheProgramEnds) {
  const std::string missing = Path("missing.txt");
  TestNomikaApp app(Profile(), missing);
  // A file that can't be opened is not a failed start: InitInstance succeeds but leaves no main
  // window, and the message has already been shown.
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, FormatMessage1(IDS_FILE_NOT_FOUND, missing));
  // No window: Run ends at once, through ExitInstance.
  EXPECT_EQ(app.Run(), 0);
  // A widget released with deleteLater() lives until its deferred delete event is delivered, which
  // processEvents() alone doesn't do. Without this a frame on its way out could still be among the
  // top-level windows.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                           [](QWidget* w) { return dynamic_cast<CMainFrame*>(w) != nullptr; }));
}

TEST_F(NomikaAppTest, OlderToolkitIsRefusedWithMessage66AndNothingIsWritten) {
  // One minor version below the Qt the test was built with. Minor 0 has none below it, so the
  // major drops by one instead: 5.15 gives "5.14.0" and 6.0 gives "5.99.0".
  const std::string older = std::to_string(QT_VERSION_MAJOR - (QT_VERSION_MINOR == 0)) + "." +
                            std::to_string(QT_VERSION_MINOR == 0 ? 99 : QT_VERSION_MINOR - 1) +
                            ".0";
  TestNomikaApp app(Profile(), "");
  // Takes the place of the version found at run time, so it must be set before InitInstance
  // compares it.
  app.runtime = older;
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, "本プログラムはこのWindows上では動作しません。");
  EXPECT_EQ(m_ui.Messages()[0].style, unsigned{MB_ICONHAND});
  EXPECT_EQ(m_ui.Beeps(), std::vector<unsigned>{MB_ICONHAND});
  // The sound comes before the message box, which would otherwise hold it back until the user
  // answers.
  EXPECT_EQ(m_ui.Events().front(), "beep");
  // The refusal comes before the profile is touched, so no file may have appeared.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Profile())));

  // The same minor version, a later minor and the next major must all start; the first shows that
  // equality is enough.
  for (const std::string& newer :
       {std::to_string(QT_VERSION_MAJOR) + "." + std::to_string(QT_VERSION_MINOR) + ".0",
        std::to_string(QT_VERSION_MAJOR) + "." + std::to_string(QT_VERSION_MINOR + 1) + ".3",
        std::to_string(QT_VERSION_MAJOR + 1) + ".0.0"}) {
    TestNomikaApp ok(Profile(), "");
    ok.runtime = newer;
    EXPECT_TRUE(ok.InitInstance()) << newer;
    EXPECT_NE(ok.Frame(), nullptr) << newer;
  }
}

TEST_F(NomikaAppTest, OptionsForceTheEncodingOfTheFileThatFollows) {
  struct Row {
    const char* options;
    int16_t mode;
    const char* pane;
  };
  // EUC-JP bytes, decoded as each option says.
  const Row rows[] = {
      {"", kEncodingModeDetect, "EUC"}, {"-s ", kShiftJis, "SJIS"},    {"/J ", kJis, "JIS"},
      {"-q -e ", kEucJp, "EUC"},        {"-s -e ", kShiftJis, "SJIS"},
  };
  const std::string file = MakeFile("euc.txt", kEucText);
  for (const Row& r : rows) {
    // Each option text ends in a space, so the file's name can be joined on directly.
    TestNomikaApp app(Profile(), r.options + file);
    ASSERT_TRUE(app.InitInstance()) << r.options;
    ASSERT_NE(app.Doc(), nullptr) << r.options;
    EXPECT_EQ(app.m_openRequest.encodingMode, r.mode) << r.options;
    EXPECT_EQ(PaneText(app.Frame(), IDS_INDICATOR_ENCODING), r.pane) << r.options;
  }
  // An option alone makes the empty document.
  TestNomikaApp alone(Profile(), "/j");
  ASSERT_TRUE(alone.InitInstance());
  EXPECT_EQ(alone.Frame()->windowTitle().toStdString(), "ノミカ");
}

TEST_F(NomikaAppTest, TheWholeRestOfTheLineIsTheName) {
  const std::string file = MakeFile("my notes.txt", kSjisText);
  // No quotes surround the name: the space in it must not split it into two arguments.
  TestNomikaApp app(Profile(), file);
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.Frame(), nullptr);
  EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ - MY NOTES.TXT");
}

// Every key of the catalogue as the profile holds it.
std::map<std::string, std::string> SettingsInProfile(const std::string& path) {
  PrivateProfile profile;
  // The result is not looked at, because a profile that can't be read simply yields an empty map.
  profile.Load(path);
  std::map<std::string, std::string> keys;
  Settings catalogue;
  for (const ProfileItem* item : catalogue.Items()) {
    // Only keys of the settings catalogue are collected, so other entries in the profile, such as
    // recent files, don't count. The map uses the key without its section.
    if (auto value = profile.Find(item->section, item->key)) keys[item->key] = *value;
  }
  return keys;
}

TEST_F(NomikaAppTest, SettingsAreWrittenOnceAtTheEndAndComeBackAtTheNextStart) {
  const std::string file = MakeFile("a.txt", kSjisText);
  {
    TestNomikaApp app(Profile(), file);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.Frame();
    // Stored as edges, not as a size: 40 + 400 = 440 and 30 + 300 = 330 give "40,30,440,330".
    frame->setGeometry(40, 30, 400, 300);
    frame->showNormal();
    QCoreApplication::processEvents();
    frame->OnCommand(ID_VIEW_STATUS_BAR);
    app.m_settings.WrapColumns.value = 60;
    // Nothing of the settings is written while the program runs.
    EXPECT_TRUE(SettingsInProfile(Profile()).empty());
    app.End();
  }
  const auto keys = SettingsInProfile(Profile());
  // The map holds one entry for each key name, so reaching the full count means that each setting
  // was written, changed or not.
  EXPECT_EQ(keys.size(), size_t{Settings::kItemCount});
  EXPECT_EQ(keys.at("FramePosition"), "40,30,440,330");
  EXPECT_EQ(keys.at("FrameIsMax"), "0");
  EXPECT_EQ(keys.at("ShowStatusBar"), "0");
  EXPECT_EQ(keys.at("ShowToolBar"), "1");
  EXPECT_EQ(keys.at("WrapColumns"), "60");

  TestNomikaApp next(Profile(), "");
  ASSERT_TRUE(next.InitInstance());
  CMainFrame* frame = next.Frame();
  QCoreApplication::processEvents();
  // The way back from the stored edges: 440 - 40 = 400 wide and 330 - 30 = 300 high.
  EXPECT_EQ(frame->geometry(), QRect(40, 30, 400, 300));
  EXPECT_FALSE(frame->m_wndStatusBar.GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(frame->m_wndToolBar.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(next.m_settings.WrapColumns.value, 60);
}

TEST_F(NomikaAppTest, SettingsAndRecentFilesSurviveAMissingConfigFolder) {
  // Command-line files in the temporary directory stay out of the list.
  qputenv("TEMP", "/nonexistent-temp");
  // Neither folder of this path exists yet, so writing at the end has to create both.
  const std::string profile = Path("config/nomika/NOMIKA.INI");
  const std::string file = MakeFile("a.txt", kSjisText);
  {
    TestNomikaApp app(profile, file);
    ASSERT_TRUE(app.InitInstance());
    app.m_settings.WrapColumns.value = 60;
    app.End();
  }
  EXPECT_EQ(SettingsInProfile(profile).at("WrapColumns"), "60");
  TestNomikaApp next(profile, "");
  ASSERT_TRUE(next.InitInstance());
  EXPECT_EQ(next.m_settings.WrapColumns.value, 60);
  ASSERT_EQ(next.m_pRecentFileList->GetCount(), 1);
  EXPECT_EQ((*next.m_pRecentFileList)[0], file);
  // Other tests rely on the usual temporary directory.
  qunsetenv("TEMP");
}

TEST_F(NomikaAppTest, AConfigFolderThatCannotBeMadeLosesOnlyTheSettings) {
  // "config" is made as an ordinary file, so no folder of that name can be created and the profile
  // can't be written.
  const std::string profile = MakeFile("config", "a file in the folder's place") + "/NOMIKA.INI";
  // The second run is the proof: 60 was set in the first, and a default of 80 at the next start
  // shows that nothing was kept. The user is not bothered with it either: no message, no beep, and
  // End still returns 0.
  for (int run = 0; run < 2; ++run) {
    TestNomikaApp app(profile, "");
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_settings.WrapColumns.value, 80);  // the default at every start
    app.m_settings.WrapColumns.value = 60;
    EXPECT_EQ(app.End(), 0);
  }
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_TRUE(m_ui.Beeps().empty());
}

TEST_F(NomikaAppTest, ValuesBeyondTheirRangesStartOnTheScreenAtTheirLimits) {
  // Each of these made every start wait for gigabytes, the first off the screen.
  PrivateProfile written;
  // 65535 pixels in each direction, which has to come down to the available area of the screen.
  written.Write("Window", "FramePosition", "-32768,-32768,32767,32767");
  written.Write("View", "WrapColumns", "99999999");
  written.Write("View", "LogFont", "32767,0,0,0,400,0,0,0,128,0,0,0,49");
  ASSERT_TRUE(written.Save(Profile()));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QRect shown;
  {
    TestNomikaApp app(Profile(), MakeFile("a.txt", kSjisText));
    ASSERT_TRUE(app.InitInstance());
    QCoreApplication::processEvents();
    // As large as the screen, on it (the window system may push it by its frame).
    shown = app.Frame()->geometry();
    EXPECT_EQ(shown.size(), available.size());
    EXPECT_TRUE(available.contains(shown.topLeft())) << shown.x() << "," << shown.y();
    EXPECT_EQ(app.Doc()->m_wrapColumns, 255);
    auto* view = dynamic_cast<CNomikaView*>(app.Frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The font limit is given in points but lfHeight is in pixels, so the display's own resolution
    // is needed to compare the two.
    CDC ic;
    ic.CreateIC("DISPLAY");
    EXPECT_EQ(view->GetLogFont().lfHeight,
              PointsToPixels(kMaxViewFontPoints, ic.GetDeviceCaps(LOGPIXELSY)));
    app.End();
  }
  // What is stored back is where the window was.
  const CRect r = ToCRect(shown);
  EXPECT_EQ(SettingsInProfile(Profile()).at("FramePosition"),
            std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                "," + std::to_string(r.bottom));
}

TEST_F(NomikaAppTest, MaximisedWindowComesBackMaximisedOnlyWhenPlacementIsSaved) {
  {
    TestNomikaApp app(Profile(), "");
    ASSERT_TRUE(app.InitInstance());
    // This size state is reached through ShowWindow; the events are processed before End reads the
    // window's state.
    app.Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    QCoreApplication::processEvents();
    app.End();
  }
  EXPECT_EQ(SettingsInProfile(Profile()).at("FrameIsMax"), "1");
  {
    TestNomikaApp app(Profile(), "");
    ASSERT_TRUE(app.InitInstance());
    QCoreApplication::processEvents();
    EXPECT_TRUE(app.Frame()->isMaximized());
    // Switched off while the window is maximised: the switch itself is stored, but the placement
    // keys keep what the first run wrote, so FrameIsMax is still "1".
    app.m_settings.SaveFrameStatus.value = 0;
    app.End();
  }
  // With SaveFrameStatus off the stored FrameIsMax has no effect.
  EXPECT_EQ(SettingsInProfile(Profile()).at("FrameIsMax"), "1");
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  QCoreApplication::processEvents();
  EXPECT_FALSE(app.Frame()->isMaximized());
}

TEST_F(NomikaAppTest, ASecondInstanceKeepsTheSizeButNeverRecordsItsPlacement) {
  PrivateProfile profile;
  profile.Write("Window", "FramePosition", "40,30,440,330");
  profile.Write("Window", "FrameIsMax", "0");
  ASSERT_TRUE(profile.Save(Profile()));
  // The first instance is already serving the shell.
  ShellOpenServer first({});
  ASSERT_TRUE(first.Listen(ShellServerName("nomika_app_test")));

  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  EXPECT_TRUE(app.HasPreviousInstance());
  CMainFrame* frame = app.Frame();
  QCoreApplication::processEvents();
  // Only the size is compared, because a second instance leaves its position to the window system.
  EXPECT_EQ(frame->size(), QSize(400, 300));
  // Moves, resizes and maximises the window, so that any recording of its placement would show up
  // in the profile.
  frame->setGeometry(100, 100, 200, 100);
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  QCoreApplication::processEvents();
  app.End();
  const auto keys = SettingsInProfile(Profile());
  EXPECT_EQ(keys.at("FramePosition"), "40,30,440,330");
  EXPECT_EQ(keys.at("FrameIsMax"), "0");
}

TEST_F(NomikaAppTest, NamesThatAreNotUtf8OpenFromTheArgumentsAndTheShellRequest) {
  // Command-line files in the temporary directory stay out of the list.
  qputenv("TEMP", "/nonexistent-temp");
  // 日本語.txt and テキスト.txt in code page 932; テ and ト have the trail
  // bytes 'e' and 'g', which capitals made in the bytes would change.
  const std::string first = MakeFile("\x93\xfa\x96\x7b\x8c\xea.txt", kSjisText);
  const std::string second = MakeFile("\x83\x65\x83\x4c\x83\x58\x83\x67.txt", kEucText);
  {
    TestNomikaApp app(Profile(), "");
    // The start-up's own reading of the arguments, as the system gives them.
    std::string program = "nomika_app_test", argument = first;
    char* argv[] = {program.data(), argument.data(), nullptr};
    app.SetStartup(2, argv);
    app.m_pszProfileName = Profile();
    ASSERT_TRUE(app.InitInstance());
    // The streamed text is evaluated only when the expectation fails, and then front() has a
    // message to return.
    EXPECT_TRUE(m_ui.Messages().empty()) << m_ui.Messages().front().text;
    ASSERT_NE(app.Doc(), nullptr);
    EXPECT_EQ(app.Doc()->GetPathName(), first);
    EXPECT_EQ(app.Doc()->GetLineCount(), 3);
    EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ - 日本語.TXT");
    EXPECT_EQ(PaneText(app.Frame(), IDS_INDICATOR_ENCODING), "SJIS");

    // The shell's request carries the name's bytes to the same open.
    const std::optional<std::string> request = MakeShellOpenRequest(second);
    // Building a request may yield nothing, so this comes before the value is used.
    ASSERT_TRUE(request);
    EXPECT_TRUE(app.OnDDECommand(*request));
    EXPECT_TRUE(m_ui.Messages().empty()) << m_ui.Messages().front().text;
    EXPECT_EQ(app.Doc()->GetPathName(), second);
    EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ - テキスト.TXT");
    EXPECT_EQ(PaneText(app.Frame(), IDS_INDICATOR_ENCODING), "EUC");
    // Index 1 is the second entry, numbered from 1 in the menu: the first file has moved down
    // since the other was opened. The menu shows the name converted to UTF-8.
    EXPECT_EQ(app.m_pRecentFileList->GetMenuText(1, ""),
              QString("&2 ") + QString::fromStdString(Path("日本語.txt")));
    app.End();
  }
  PrivateProfile profile;
  ASSERT_TRUE(profile.Load(Profile()));
  // Unlike the menu, the profile keeps the names' original bytes, as a converted name would not
  // find the file again.
  EXPECT_EQ(profile.Find(kRecentFileSection, "File1"), second);
  EXPECT_EQ(profile.Find(kRecentFileSection, "File2"), first);
}

TEST_F(NomikaAppTest, RecentFileReloadsFromDiskWithOrigin2) {
  // Command-line files in the temporary directory stay out of the list.
  qputenv("TEMP", "/nonexistent-temp");
  const std::string file = MakeFile("a.txt", "one\n");
  TestNomikaApp app(Profile(), file);
  ASSERT_TRUE(app.InitInstance());
  ASSERT_EQ(app.m_pRecentFileList->GetCount(), 1);
  EXPECT_EQ(app.Doc()->GetLineCount(), 1);
  // Rewrites the file behind the open document; three lines after the command can only have come
  // from the disk.
  MakeFile("a.txt", "one\ntwo\nthree\n");
  app.Frame()->OnCommand(ID_FILE_MRU_FILE1);
  EXPECT_EQ(app.m_openRequest.origin, kOriginRecentFile);
  EXPECT_EQ(app.m_openRequest.encodingMode, kEncodingModeDetect);
  EXPECT_EQ(app.Doc()->GetLineCount(), 3);
  qunsetenv("TEMP");
}

TEST_F(NomikaAppTest, ShellRequestOpensWithOrigin1AndOthersAreRefusedQuietly) {
  const std::string file = MakeFile("b.txt", kEucText);
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  // Hidden first, so the check further down shows that a request brings the window back.
  app.Frame()->ShowWindow(SW_HIDE);
  EXPECT_TRUE(app.OnDDECommand(*MakeShellOpenRequest(file)));
  EXPECT_EQ(app.m_openRequest.origin, kOriginShell);
  EXPECT_EQ(app.m_openRequest.encodingMode, kEncodingModeDetect);
  EXPECT_EQ(app.Frame()->windowTitle().toStdString(), "ノミカ - B.TXT");
  EXPECT_TRUE(app.Frame()->isVisible());
  // The same file with another command: it is turned down by the return value alone, without a
  // message.
  EXPECT_FALSE(app.OnDDECommand("[print(\"" + file + "\")]"));
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(NomikaAppTest, AboutBoxIsModalWithItsTexts) {
  TestNomikaApp app(Profile(), "");
  ASSERT_TRUE(app.InitInstance());
  struct Seen {
    bool modal = false;
    QString title, mode, memory, resources;
    QStringList labels;
  } seen;
  // OnCommand doesn't return until the box is closed, so the inspection is queued beforehand and
  // runs in the dialog's own event loop. What it finds is copied into seen and checked after the
  // box has gone.
  QTimer::singleShot(0, [&] {
    auto* box = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
    // When no About box is up, seen keeps its defaults and the check for modal fails.
    if (!box) return;
    seen.modal = box->isModal() && box->isVisible();
    seen.title = box->windowTitle();
    seen.mode = box->DlgItem<QLabel>(CAboutDlg::IDC_MODE)->text();
    seen.memory = box->DlgItem<QLabel>(CAboutDlg::IDC_MEMORY)->text();
    seen.resources = box->DlgItem<QLabel>(CAboutDlg::IDC_RESOURCES)->text();
    for (QLabel* label : box->findChildren<QLabel*>()) seen.labels << label->text();
    // Closes the box; without it OnCommand would never return.
    box->DlgItem<QPushButton>(IDOK)->click();
  });
  app.Frame()->OnCommand(ID_APP_ABOUT);
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.title, "ノミカのバージョン情報");
  for (const char* text : {"ノミカ (Win16)", "Version 1.2a", "メモリ:", "システム リソース: "}) {
    EXPECT_TRUE(seen.labels.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_EQ(seen.mode, "");
  // The amount varies by machine, so only its form is checked: no leading zero and a comma before
  // each group of three, so "1,234 KB" matches but "1234 KB" doesn't.
  EXPECT_TRUE(
      QRegularExpression("^[1-9][0-9]{0,2}(,[0-9]{3})* KB 使用可能$").match(seen.memory).hasMatch())
      << seen.memory.toStdString();
  EXPECT_TRUE(QRegularExpression("^[0-9]{1,3}% 使用可能$").match(seen.resources).hasMatch())
      << seen.resources.toStdString();
}

}  // namespace
