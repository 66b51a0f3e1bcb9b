// The option dialogs driven through their controls: what OK stores (every
// switch as 0 or 1), that Cancel stores nothing, the greyed controls, the
// refusals and their focus, the font chooser's two refusals, the end with
// "既定値", and the application's three commands.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/display_settings_dlg.h"
#include "app/editor_settings_dlg.h"
#include "app/etc_settings_dlg.h"
#include "app/open_settings_dlg.h"
#include "app/option_commands.h"
#include "app_fixture.h"
#include "platform/ui/dc.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/font_dialog.h"
#include "platform/ui/splitter_wnd.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "settings/settings.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/font_dialog_clicks.h"
#include "tests/platform/ui/modal_dialog.h"
#include "view/nomika_view.h"

namespace {

using Act = std::function<void(CDialog&)>;

// The id has to name a control of the dialog, as the pointer found is used unchecked. Qt's
// isEnabled is also false when a parent widget is disabled.
bool Enabled(const CDialog& dialog, UINT id) {
  return dialog.GetDlgItem(static_cast<int>(id))->isEnabled();
}

// The ids are copied into the closure, so the act can sit in a case table and run later. The
// clicks happen in list order, so the button that ends the dialog goes last.
Act Click(std::vector<UINT> ids) {
  return [ids](CDialog& d) {
    for (UINT id : ids) ClickButton(d, id);
  };
}

// Member order matters here. The application object is built first and destroyed last, and the
// recorder exists before it is installed and is uninstalled before it goes away.
class OptionDialogTest : public testing::Test {
 protected:
  // Gives the texts in the order recorded, so comparing the whole vector checks the number and
  // order of messages as well as their wording.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : m_ui.Messages()) texts.push_back(m.text);
    return texts;
  }
  // Runs `run` on the settings with `act` done in its dialog.
  int Run(int (*run)(Settings&, CWnd*), const Act& act) {
    // The act is armed before the call because the dialog is modal: `run` returns only once it has
    // ended. The act must therefore end the dialog itself, with OK, Cancel or another closing
    // button.
    WhenModal<CDialog>(act);
    return run(m_settings, nullptr);
  }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
  Settings m_settings;
};

TEST_F(OptionDialogTest, OpenSettingsStoreOnOkOnlyAndGreyThePreferenceWhileAsking) {
  struct Case {
    const char* name;
    int16_t inquire, preferWin;
    // Expected state of both preference buttons when the dialog opens, before the act touches
    // anything.
    bool greyAtStart;
    Act act;
    int result;
    int16_t inquireAfter, preferWinAfter;
  };
  const Case cases[] = {
      {"OK stores any nonzero value as 1", 5, 3, true, Click({IDOK}), IDOK, 1, 1},
      {"checking greys both, and their choice is still stored", 0, 1, false,
       [](CDialog& d) {
         // The preference is chosen before the switch is checked, since the switch greys both
         // buttons and a disabled button takes no click. OK then still stores 0 for the
         // preference, which shows that greyed buttons are read too.
         ClickButton(d, IDC_PREFER_NET_TEXT);
         ClickButton(d, IDC_INQUIRE_WHEN_STRAYED);
         EXPECT_FALSE(Enabled(d, IDC_PREFER_WIN_TEXT));
         EXPECT_FALSE(Enabled(d, IDC_PREFER_NET_TEXT));
         ClickButton(d, IDOK);
       },
       IDOK, 1, 0},
      {"unchecking enables them again", 1, 0, true,
       [](CDialog& d) {
         // The dialog starts with 1 and 0, so both preference buttons are grey. This click clears
         // the switch and has to come first, or the choice two lines down would hit a disabled
         // button.
         ClickButton(d, IDC_INQUIRE_WHEN_STRAYED);
         EXPECT_TRUE(Enabled(d, IDC_PREFER_WIN_TEXT) && Enabled(d, IDC_PREFER_NET_TEXT));
         ClickButton(d, IDC_PREFER_WIN_TEXT);
         ClickButton(d, IDOK);
       },
       IDOK, 0, 1},
      {"Cancel after changes stores nothing", 0, 1, false,
       Click({IDC_INQUIRE_WHEN_STRAYED, IDC_PREFER_NET_TEXT, IDCANCEL}), IDCANCEL, 0, 1},
  };
  // The cases share one settings object, so both values are set again before each run and no case
  // depends on what an earlier one stored.
  for (const Case& c : cases) {
    m_settings.InquireWhenStrayed.value = c.inquire;
    m_settings.PreferWinText.value = c.preferWin;
    bool grey = false;
    EXPECT_EQ(Run(RunOpenSettings,
                  [&](CDialog& d) {
                    // Read before the case's act, which may itself change the enabled state. Both
                    // buttons have to be grey for this to be true.
                    grey = !Enabled(d, IDC_PREFER_WIN_TEXT) && !Enabled(d, IDC_PREFER_NET_TEXT);
                    c.act(d);
                  }),
              c.result)
        << c.name;
    EXPECT_EQ(grey, c.greyAtStart) << c.name;
    EXPECT_EQ(m_settings.InquireWhenStrayed.value, c.inquireAfter) << c.name;
    EXPECT_EQ(m_settings.PreferWinText.value, c.preferWinAfter) << c.name;
  }
}

TEST_F(OptionDialogTest, OpenSettingsSwitchTheUnicodeRecognition) {
  // Each start value goes through two runs. The cancelled one must leave it alone, and the
  // confirmed one must flip it: 0 becomes 1 and 1 becomes 0.
  for (int16_t start : {0, 1}) {
    m_settings.RecognizeUnicode.value = start;
    bool checked = false;
    EXPECT_EQ(Run(RunOpenSettings,
                  [&](CDialog& d) {
                    // The check mark is read before the click toggles it, so it reflects the
                    // stored setting.
                    checked = d.IsDlgButtonChecked(IDC_RECOGNIZE_UNICODE) == BST_CHECKED;
                    EXPECT_TRUE(Enabled(d, IDC_RECOGNIZE_UNICODE));
                    ClickButton(d, IDC_RECOGNIZE_UNICODE);
                    ClickButton(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(checked, start == 1);
    EXPECT_EQ(m_settings.RecognizeUnicode.value, start);
    EXPECT_EQ(Run(RunOpenSettings, Click({IDC_RECOGNIZE_UNICODE, IDOK})), IDOK);
    EXPECT_EQ(m_settings.RecognizeUnicode.value, 1 - start);
  }
}

TEST_F(OptionDialogTest, EtcSettingsStoreTheirSwitchesOnOkOnly) {
  m_settings.ResembleLess.value = 0;
  // This switch is never clicked below. The 7 is shown as checked, and OK writes it back as 1, so
  // a stored value is normalized even when the user leaves it alone.
  m_settings.SaveFrameStatus.value = 7;
  m_settings.InquireWhenPaste.value = 1;
  EXPECT_EQ(Run(RunEtcSettings, Click({IDC_RESEMBLE_LESS, IDC_INQUIRE_WHEN_PASTE, IDCANCEL})),
            IDCANCEL);
  // Both switches were toggled in the cancelled run, yet they still hold 0 and 1. The next run
  // starts from these same values.
  EXPECT_EQ(m_settings.ResembleLess.value, 0);
  EXPECT_EQ(m_settings.InquireWhenPaste.value, 1);
  UINT afterHelp = 0;
  EXPECT_EQ(Run(RunEtcSettings,
                [&](CDialog& d) {
                  // Checks the tab order: the focus is put on Help, one Tab is sent, and the
                  // control that then has the focus is noted before the later clicks can move it.
                  d.GotoDlgCtrl(d.GetDlgItem(ID_HELP));
                  QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                  afterHelp = FocusedId(d);
                  Click({IDC_RESEMBLE_LESS, IDC_INQUIRE_WHEN_PASTE, IDOK})(d);
                }),
            IDOK);
  EXPECT_EQ(afterHelp, IDC_INQUIRE_WHEN_PASTE) << "the paste switch comes after Help";
  EXPECT_EQ(m_settings.ResembleLess.value, 1);
  EXPECT_EQ(m_settings.SaveFrameStatus.value, 1);
  EXPECT_EQ(m_settings.InquireWhenPaste.value, 0);
}

TEST_F(OptionDialogTest, EditorSettingsRefuseAFileModeWithoutProgramOrFilePlaceholder) {
  struct Case {
    const char* name;
    int16_t viaClipboard;
    const char* path;
    const char* arguments;
    bool toClipboard;  // click the clipboard mode first
    std::vector<std::string> messages;
    // A negative value means that OK is expected to be refused; otherwise it is the mode stored by
    // OK.
    int16_t viaClipboardAfter;
  };
  // One byte over the limit of 259. It is declared before the table because the case keeps only
  // the pointer from c_str().
  const std::string tooLong(260, 'p');
  const char* const kNoProgram = "コマンドラインにエディタのパス名が指定されていません。";
  // The accepted rows fix the limits of the checks: $file is recognized in any mix of capitals,
  // blanks before a program name are allowed, and clipboard mode asks for neither a program nor
  // $file.
  const Case cases[] = {
      {"file mode with $line and $File", 0, "vim", "-n$line $File", false, {}, 0},
      {"$FILE in capitals", 0, "vim", "$FILE", false, {}, 0},
      {"no program",
       0,
       "",
       "$file",
       false,
       {"コマンドラインにエディタのパス名が指定されていません。"},
       -1},
      // Blanks alone (or an empty word, or a place holder) would leave the
      // program's place to the document: refused as no program is.
      {"blanks only", 0, "   ", "$file", false, {kNoProgram}, -1},
      {"a tab only", 0, "\t", "$file", false, {kNoProgram}, -1},
      {"an empty quoted word", 0, "''", "$file", false, {kNoProgram}, -1},
      {"$file as the program", 0, "$file", "$file", false, {kNoProgram}, -1},
      {"a program after blanks", 0, "  vim", "$file", false, {}, 0},
      {"clipboard mode with blanks only", 0, "   ", "", true, {}, 1},
      {"arguments without $file",
       0,
       "vim",
       "-n $line",
       false,
       {"引数に $file が指定されていません。"},
       -1},
      {"empty arguments", 0, "vim", "", false, {"引数に $file が指定されていません。"}, -1},
      {"clipboard mode needs neither", 0, "", "", true, {}, 1},
      {"a program name too long",
       0,
       tooLong.c_str(),
       "$file",
       false,
       {"259 文字以内で入力してください。"},
       -1},
  };
  for (const Case& c : cases) {
    // Clears the messages of the previous case, so the comparison below sees only those of this
    // one.
    m_ui.Clear();
    m_settings.ViaClipboard.value = c.viaClipboard;
    // The path comes in through the settings rather than the keyboard. Typing stops at 259 bytes,
    // so the name of 260 would otherwise never reach the check made by OK.
    m_settings.Path.value = c.path;
    // A marker unlike any of the arguments in the table. If it is still there after a refusal,
    // nothing was stored.
    m_settings.Arguments.value = "old";
    bool greyed = false, stayed = false;
    const int result = Run(RunEditorSettings, [&](CDialog& d) {
      d.SetDlgItemText(IDC_ARGUMENTS, c.arguments);
      if (c.toClipboard) {
        ClickButton(d, IDC_VIA_CLIPBOARD);
        greyed = !Enabled(d, IDC_ARGUMENTS) && !Enabled(d, IDC_ARGUMENTS_LABEL);
      }
      ClickButton(d, IDOK);
      // A refused OK leaves the dialog open, and Cancel is then needed to let Run return. After an
      // accepted OK the dialog is already closed, so no further button is pressed.
      stayed = d.isVisible();
      if (stayed) ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(Messages(), c.messages) << c.name;
    EXPECT_EQ(stayed, c.viaClipboardAfter < 0) << c.name;
    EXPECT_EQ(greyed, c.toClipboard) << c.name;
    // After a refusal the result comes from the Cancel above, and the stored arguments must still
    // be the marker.
    if (c.viaClipboardAfter < 0) {
      EXPECT_EQ(result, IDCANCEL) << c.name;
      EXPECT_EQ(m_settings.Arguments.value, "old") << c.name;
      continue;
    }
    EXPECT_EQ(result, IDOK) << c.name;
    EXPECT_EQ(m_settings.ViaClipboard.value, c.viaClipboardAfter) << c.name;
    // The path is stored exactly as given, blanks included: "  vim" keeps its two leading blanks.
    EXPECT_EQ(m_settings.Path.value, c.path) << c.name;
    EXPECT_EQ(m_settings.Arguments.value, c.arguments) << c.name;
  }
}

TEST_F(OptionDialogTest, EditorSettingsShowTheModeAndLimitWhatIsTyped) {
  // Any nonzero value selects clipboard mode: 3 shows that button as checked, with the arguments
  // greyed.
  m_settings.ViaClipboard.value = 3;
  EXPECT_EQ(Run(RunEditorSettings,
                [](CDialog& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_VIA_CLIPBOARD), 1u);
                  EXPECT_FALSE(Enabled(d, IDC_ARGUMENTS));
                  ClickButton(d, IDC_VIA_FILE);
                  EXPECT_TRUE(Enabled(d, IDC_ARGUMENTS) && Enabled(d, IDC_ARGUMENTS_LABEL));
                  auto* path = d.DlgItem<QLineEdit>(IDC_EDITOR_PATH);
                  path->setFocus();
                  // The field is emptied first so that its final length counts only typed
                  // characters. Each 'a' is one byte, so of the 260 typed the last is turned away.
                  path->clear();
                  QTest::keyClicks(path, QString(260, u'a'));
                  EXPECT_EQ(path->text().size(), 259) << "259 bytes typed at most";
                  // OK is accepted because the 259 characters are within the limit. The arguments
                  // are untouched, so this also relies on their default containing $file.
                  ClickButton(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(m_settings.ViaClipboard.value, 0);
}

// The browse button with the program's chooser replaced by a script.
class ScriptedEditorDlg : public CEditorSettingsDlg {
 public:
  // Notes the path the dialog offers before overwriting it. Without an answer it returns FALSE and
  // leaves the path as it was, like a chooser that was cancelled.
  BOOL BrowseForProgram(std::string& path) override {
    asked.push_back(path);
    if (!answer) return FALSE;
    path = answer;
    return TRUE;
  }
  // Null means the chooser is cancelled; otherwise this is the path it returns.
  const char* answer = nullptr;
  std::vector<std::string> asked;
};

TEST_F(OptionDialogTest, BrowseStartsAtTheProgramAndTakesOnlyAConfirmedChoice) {
  // The cast gives both list elements the same type. A bare nullptr beside a string literal would
  // not let the compiler deduce the list's type.
  for (const char* answer : {static_cast<const char*>(nullptr), "/usr/bin/vim"}) {
    ScriptedEditorDlg dialog;
    dialog.m_path = "gedit";
    dialog.answer = answer;
    std::string shown;
    WhenModal<CDialog>([&](CDialog& d) {
      ClickButton(d, IDC_BROWSE_EDITOR);
      shown = d.GetDlgItemText(IDC_EDITOR_PATH);
      ClickButton(d, IDCANCEL);
    });
    dialog.DoModal();
    // The chooser was opened exactly once, and it was offered the program currently in the field.
    EXPECT_EQ(dialog.asked, std::vector<std::string>{"gedit"});
    // The field was read while the dialog was still open. It shows the answer after a confirmed
    // choice and the old name after a cancelled one.
    EXPECT_EQ(shown, answer ? answer : "gedit");
    EXPECT_EQ(dialog.m_path, "gedit") << "cancelled: the field is not read";
  }
}

TEST_F(OptionDialogTest, BrowseStartsInTheProgramsFolderAndTakesTheChosenFileAsOneWord) {
  QTemporaryDir tools;
  for (const char* name : {"myedit", "my editor"}) {
    const QString path = tools.filePath(name);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before its permissions are changed. The owner's execute permission makes it count as a
    // program.
    std::ofstream(path.toStdString()) << "#!/bin/sh\n";
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH");
  // The first folder does not exist, so the search has to go on to the second one to find
  // "myedit". PATH belongs to the whole process, which is why the old value is kept and put back
  // at the end.
  qputenv("PATH", "/nonexistent:" + tools.path().toUtf8());
  struct Seen {
    std::string title, folder, name;
    std::vector<std::string> types;
    UINT helpId = 0;
  };
  for (bool choose : {true, false}) {
    CEditorSettingsDlg dialog;
    dialog.m_path = "myedit";
    Seen seen;
    std::string shown;
    WhenModal<CDialog>([&](CDialog& d) {
      // Armed inside the outer act, because the chooser opens from the browse click further down.
      // That click returns only after the chooser has closed, so `seen` is filled by the time the
      // field is read.
      WhenChooser<CFileDialog>([&](CFileDialog& chooser) {
        seen.title = chooser.GetChooser()->windowTitle().toStdString();
        seen.folder = chooser.GetFolder();
        seen.name = chooser.GetFileNameText();
        seen.helpId = chooser.m_nIDHelp;
        for (int i = 0; i < TypeBox(chooser)->count(); ++i) {
          seen.types.push_back(TypeBox(chooser)->itemText(i).toStdString());
        }
        // Typed in both rounds. In the cancelled round this shows that a name entered in the
        // chooser does not reach the dialog's field.
        TypeName(chooser, "my editor");
        choose ? ClickOk(chooser) : ClickCancel(chooser);
      });
      ClickButton(d, IDC_BROWSE_EDITOR);
      shown = d.GetDlgItemText(IDC_EDITOR_PATH);
      ClickButton(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(seen.title, "ファイルの参照");
    EXPECT_EQ(seen.folder, tools.path().toStdString()) << "found on PATH";
    EXPECT_EQ(seen.name, "myedit");
    EXPECT_EQ(seen.helpId, 101u);
    EXPECT_EQ(seen.types, (std::vector<std::string>{"ﾌﾟﾛｸﾞﾗﾑ ﾌｧｲﾙ", "すべてのﾌｧｲﾙ (*.*)"}));
    // The chosen name contains a blank, so the full path is put in single quotes to stay one word
    // of the command line. After Cancel the field still holds "myedit".
    EXPECT_EQ(shown, choose ? "'" + tools.filePath("my editor").toStdString() + "'" : "myedit");
  }
  qputenv("PATH", oldPath);
}

// --- Display settings ---

int Dpi() {
  CDC ic;
  ic.CreateIC("DISPLAY");
  return ic.GetDeviceCaps(LOGPIXELSY);
}

// A negative lfHeight asks for a character height rather than a cell height. Adding 36, half of
// 72, rounds to the nearest pixel: at 96 dpi, 14 points give (1344 + 36) / 72 = 19, stored as -19.
LOGFONT JapaneseFont(int points) {
  LOGFONT lf;
  lf.lfHeight = static_cast<int16_t>(-(points * Dpi() + 36) / 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  SetFaceName(lf, "IPAGothic");
  return lf;
}

// The common starting point of the display tests. Its 80, 8 and 12 points are the values they
// expect to see in the fields and to find untouched after Cancel.
DisplaySettingsChoice Choice() {
  DisplaySettingsChoice choice;
  choice.wrapColumns = 80;
  choice.tabWidth = 8;
  choice.paintBkgnd = TRUE;
  choice.logFont = JapaneseFont(12);
  std::strcpy(choice.fontStyle, "標準");
  return choice;
}

// Only the face name and height are compared. Other members, such as weight or character set, may
// differ without failing a test.
bool SameFont(const LOGFONT& a, const LOGFONT& b) {
  return GetFaceName(a) == GetFaceName(b) && a.lfHeight == b.lfHeight;
}

class DisplaySettingsTest : public OptionDialogTest {
 protected:
  // A skip in SetUp also keeps the test body from running. The tests compare face names and
  // heights built on this font, so they mean nothing without it.
  void SetUp() override {
    if (!QFontDatabase::families().contains("IPAGothic")) GTEST_SKIP() << "IPAGothic missing";
  }
  // The counterpart of Run for a dialog that works on a choice instead of the settings. The choice
  // is both input and output, so callers examine it after the return.
  int RunDisplay(DisplaySettingsChoice& choice, const Act& act) {
    WhenModal<CDialog>(act);
    return RunDisplaySettings(choice);
  }
};

TEST_F(DisplaySettingsTest, OkAndDefaultsGiveTheFieldsBackAndCancelNothing) {
  struct Case {
    const char* name;
    UINT end;
    int result;
  };
  const Case cases[] = {
      {"OK", IDOK, IDOK},
      {"既定値", IDC_SET_AS_DEFAULT, int{IDC_SET_AS_DEFAULT}},
      {"Cancel", IDCANCEL, IDCANCEL},
  };
  for (const Case& c : cases) {
    DisplaySettingsChoice choice = Choice();
    std::vector<std::string> info;
    EXPECT_EQ(RunDisplay(choice,
                         [&](CDialog& d) {
                           // The fields are read before anything is typed, so they show what the
                           // dialog made of the choice, including the point size worked back from
                           // the pixel height.
                           for (UINT id : {IDC_WRAP_COLUMNS, IDC_TAB_WIDTH, IDC_FONT_FACE,
                                           IDC_FONT_STYLE_NAME, IDC_FONT_POINT_SIZE}) {
                             info.push_back(d.GetDlgItemText(static_cast<int>(id)));
                           }
                           d.SetDlgItemText(IDC_WRAP_COLUMNS, "100");
                           d.SetDlgItemText(IDC_TAB_WIDTH, "4");
                           // A toggle: the choice starts with TRUE, so a confirmed end gives
                           // FALSE.
                           ClickButton(d, IDC_PAINT_BKGND);
                           ClickButton(d, c.end);
                         }),
              c.result)
        << c.name;
    EXPECT_EQ(info, (std::vector<std::string>{"80", "8", "IPAGothic", "標準", "12 ﾎﾟｲﾝﾄ"}));
    // OK and 既定値 both hand the fields back; they differ only in the result, which tells the caller
    // which button ended the dialog.
    const bool taken = c.end != IDCANCEL;
    EXPECT_EQ(choice.wrapColumns, taken ? 100 : 80) << c.name;
    EXPECT_EQ(choice.tabWidth, taken ? 4 : 8) << c.name;
    EXPECT_EQ(choice.paintBkgnd, taken ? FALSE : TRUE) << c.name;
    // Changing other fields does not count as choosing a font, so this stays false even after OK
    // and the font is the one passed in.
    EXPECT_FALSE(choice.fontChosen) << c.name;
    EXPECT_TRUE(SameFont(choice.logFont, JapaneseFont(12))) << c.name;
  }
  DisplaySettingsChoice unchanged = Choice();
  EXPECT_EQ(RunDisplay(unchanged, Click({IDC_SET_AS_DEFAULT})), int{IDC_SET_AS_DEFAULT})
      << "既定値 with nothing changed";
}

// The mouse, unlike a key, moves the focus to the button before its click.
TEST_F(DisplaySettingsTest, DefaultsClickedWithTheMouseTakeTheTypedFields) {
  struct Case {
    const char* name;
    UINT button;
    int result;
  };
  const Case cases[] = {
      {"既定値", IDC_SET_AS_DEFAULT, int{IDC_SET_AS_DEFAULT}},
      {"OK", IDOK, IDOK},
  };
  for (const Case& c : cases) {
    DisplaySettingsChoice choice = Choice();
    EXPECT_EQ(RunDisplay(choice,
                         [&](CDialog& d) {
                           QWidget* wrap = d.GetDlgItem(IDC_WRAP_COLUMNS);
                           wrap->setFocus();
                           // Ctrl+A selects the 80 already there, so the typed digits replace it
                           // instead of being added to it.
                           QTest::keyClick(wrap, Qt::Key_A, Qt::ControlModifier);
                           QTest::keyClicks(wrap, "60");
                           QWidget* button = d.GetDlgItem(static_cast<int>(c.button));
                           QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                         }),
              c.result)
        << c.name;
    EXPECT_EQ(choice.wrapColumns, 60) << c.name;
  }
}

TEST_F(DisplaySettingsTest, AWrongFieldIsReportedFocusedAndTheDialogStays) {
  struct Case {
    const char* name;
    const char* wrap;
    const char* tab;
    UINT end;
    const char* message;
    UINT focused;
  };
  // The bad values lie just outside the ranges: 1 and 256 for 2 to 255, 0 and 65 for 1 to 64. When
  // both fields are wrong, only the tab width is reported, as it is checked first.
  const Case cases[] = {
      {"wrap column 1", "1", "8", IDOK, "2 から 255 迄の整数を入力してください。",
       IDC_WRAP_COLUMNS},
      {"tab width 0", "80", "0", IDOK, "1 から 64 迄の整数を入力してください。", IDC_TAB_WIDTH},
      {"abc", "abc", "8", IDOK, "整数を入力してください。", IDC_WRAP_COLUMNS},
      {"both wrong: the tab width first", "1", "65", IDOK, "1 から 64 迄の整数を入力してください。",
       IDC_TAB_WIDTH},
      {"既定値 checks too", "256", "8", IDC_SET_AS_DEFAULT,
       "2 から 255 迄の整数を入力してください。", IDC_WRAP_COLUMNS},
  };
  for (const Case& c : cases) {
    m_ui.Clear();
    DisplaySettingsChoice choice = Choice();
    UINT focused = 0;
    bool stayed = false;
    EXPECT_EQ(RunDisplay(choice,
                         [&](CDialog& d) {
                           d.SetDlgItemText(IDC_WRAP_COLUMNS, c.wrap);
                           d.SetDlgItemText(IDC_TAB_WIDTH, c.tab);
                           ClickButton(d, c.end);
                           // Visibility and focus are read before Cancel, which closes the dialog
                           // and would spoil both.
                           stayed = d.isVisible();
                           focused = FocusedId(d);
                           ClickButton(d, IDCANCEL);
                         }),
              IDCANCEL)
        << c.name;
    EXPECT_TRUE(stayed) << c.name;
    // Exactly one message is expected for each case, even when both fields are wrong.
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(focused, c.focused) << c.name;
    EXPECT_EQ(choice.wrapColumns, 80) << c.name;
  }
}

// Chooses `family` at `size` in the font dialog the next press of "指定" runs,
// with clicks on its lists.
Act ChooseFont(const char* family, const char* size) {
  // The pointers are copied, not the text, so the strings must outlive the act; the callers pass
  // literals. The inner act is armed before the button is pressed, because the font dialog runs
  // within that click.
  return [=](CDialog& d) {
    WhenModal<CFontDialog>([=](CFontDialog& fonts) {
      ClickFontDialogRow(FamilyList(fonts), family);
      ClickFontDialogRow(SizeList(fonts), size);
      ClickFontDialogButton(fonts, QDialogButtonBox::Ok);
    });
    ClickButton(d, IDC_CHOOSE_FONT);
  };
}

TEST_F(DisplaySettingsTest, AChosenFontIsTakenUnlessItCannotShowKanji) {
  if (!QFontDatabase::families().contains("DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans missing";
  DisplaySettingsChoice choice = Choice();
  std::vector<std::string> shown;
  EXPECT_EQ(RunDisplay(choice,
                       [&](CDialog& d) {
                         // The first choice is refused and the old face stays in the field. The
                         // second, made in the same dialog, is accepted, so a refusal does not
                         // block a later choice.
                         ChooseFont("DejaVu Sans", "14")(d);
                         shown.push_back(d.GetDlgItemText(IDC_FONT_FACE));
                         ChooseFont("IPAGothic", "14")(d);
                         shown.push_back(d.GetDlgItemText(IDC_FONT_FACE));
                         shown.push_back(d.GetDlgItemText(IDC_FONT_POINT_SIZE));
                         ClickButton(d, IDOK);
                       }),
            IDOK);
  // A single message for two choices: the refused font is reported, and the accepted one passes
  // silently.
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"指定したフォントでは漢字を表示できません。サンプルに"
                                     "漢字が表示されるフォントを選んでください。"});
  EXPECT_EQ(shown, (std::vector<std::string>{"IPAGothic", "IPAGothic", "14 ﾎﾟｲﾝﾄ"}));
  EXPECT_TRUE(choice.fontChosen);
  // The height matches 14 points, so the new size was taken as well as the face. At 96 dpi that
  // means -19 instead of -16.
  EXPECT_TRUE(SameFont(choice.logFont, JapaneseFont(14)));
  EXPECT_STREQ(choice.fontStyle, "標準");
}

// The chooser replaced by one that answers a font for vertical writing.
class VerticalFontDlg : public CDisplaySettingsDlg {
 protected:
  // Stands in for running the font dialog: it fills in the result and reports OK, so the caller's
  // own checks on the chosen font still run. A leading @ in a face name marks the vertical variant
  // on Windows.
  int RunFontDialog(CFontDialog& dialog) override {
    dialog.m_lf = JapaneseFont(20);
    SetFaceName(dialog.m_lf, "@IPAGothic");
    return IDOK;
  }
};

TEST_F(DisplaySettingsTest, AFontForVerticalWritingIsRefused) {
  VerticalFontDlg dialog;
  // The dialog is built directly so that the override applies, which means its fields must be
  // filled here. Both numbers are within their ranges, or OK would be refused.
  dialog.m_wrapColumns = 80;
  dialog.m_tabWidth = 8;
  dialog.m_logFont = JapaneseFont(12);
  WhenModal<CDialog>([](CDialog& d) {
    ClickButton(d, IDC_CHOOSE_FONT);
    EXPECT_EQ(d.GetDlgItemText(IDC_FONT_FACE), "IPAGothic");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"指定したフォントは縦書き表示用です。フォント名の先頭"
                                     "文字が@でないフォントを選んでください。"});
  // The refused font leaves no trace: although the dialog ended with OK, no font counts as chosen
  // and the old face is kept.
  EXPECT_FALSE(dialog.m_fontChosen);
  EXPECT_EQ(GetFaceName(dialog.m_logFont), "IPAGothic");
}

// --- The application's commands ---

using OptionCommandTest = AppTest;

TEST_F(OptionCommandTest, TheApplicationRunsTheThreeOptionDialogs) {
  TestNomikaApp app(Profile(), "");
  struct Case {
    UINT command, click;
    // Points into the application's own settings, so the table can be used only while `app`
    // exists.
    ProfileInt* setting;
  };
  const Case cases[] = {
      {ID_OPTION_OPEN, IDC_INQUIRE_WHEN_STRAYED, &app.m_settings.InquireWhenStrayed},
      {ID_OPTION_EDITOR, IDC_VIA_CLIPBOARD, &app.m_settings.ViaClipboard},
      {ID_OPTION_ETC, IDC_RESEMBLE_LESS, &app.m_settings.ResembleLess},
  };
  for (const Case& c : cases) {
    // The start value has to be 0, because a click on a check box toggles it: from 1 it would end
    // at 0 and the check after the command would fail.
    ASSERT_EQ(c.setting->value, 0);
    WhenModal<CDialog>(Click({c.click, IDOK}));
    // The command returns after its modal dialog has ended, so the setting can be checked right
    // away.
    EXPECT_TRUE(app.OnCmdMsg(c.command, CN_COMMAND)) << c.command;
    EXPECT_EQ(c.setting->value, 1) << c.command;
  }
}

// The display settings command in the running application.
class DisplayCommandTest : public AppTest {
 protected:
  void Start(const std::string& text) {
    m_app = std::make_unique<TestNomikaApp>(Profile(), MakeFile("shown.txt", text));
    ASSERT_TRUE(m_app->InitInstance());
    // A fixed size keeps the layout independent of the platform's default. The events are then
    // processed so that the resize has taken effect before a test goes on.
    m_app->Frame()->resize(500, 400);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The pointer is still null if a test ends without calling Start.
    if (m_app) m_app->End();
  }
  CNomikaView* View() const { return dynamic_cast<CNomikaView*>(m_app->Frame()->GetActiveView()); }
  // Runs the command with `act` done in its dialog.
  void Run(const Act& act) {
    WhenModal<CDialog>(act);
    // Sent through the frame, so the command takes the route it has in the running application
    // instead of calling the dialog directly.
    EXPECT_TRUE(m_app->Frame()->OnCmdMsg(ID_OPTION_DISPLAY, CN_COMMAND));
  }

  std::unique_ptr<TestNomikaApp> m_app;
};

// Types `text` over the field `id` and clicks the button `button` with the
// mouse, which first takes the focus from the field.
Act TypeAndClick(UINT id, const char* text, UINT button) {
  return [=](CDialog& d) {
    QWidget* field = d.GetDlgItem(static_cast<int>(id));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QWidget* pressed = d.GetDlgItem(static_cast<int>(button));
    QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
  };
}

TEST_F(DisplayCommandTest, DefaultsClickedWithTheMouseApplyAndKeepTheFields) {
  // One line of 30 characters: wrapped at 10 it becomes three display lines.
  Start(std::string(30, 'x') + "\r\n");
  // The wrap column at the start is wide enough for all 30 characters, so the later change to
  // three lines comes from the command alone.
  ASSERT_EQ(m_app->Doc()->GetLineCount(), 1);
  Run(TypeAndClick(IDC_WRAP_COLUMNS, "10", IDC_SET_AS_DEFAULT));
  // The new column has to arrive in three places: the document, the view's layout, where 30
  // characters at 10 per line give 3 lines, and the stored settings.
  EXPECT_EQ(m_app->Doc()->m_wrapColumns, 10);
  EXPECT_EQ(View()->GetTextExtent().y, 3);
  EXPECT_EQ(m_app->m_settings.WrapColumns.value, 10);
}

TEST_F(DisplayCommandTest, OkKeepsTheSelectionsUnlessTheLayoutChanged) {
  Start("first line\nsecond line\nthird line\n");
  CMainFrame* frame = m_app->Frame();
  // Two panes show the same document but hold separate selections, so the test can tell whether
  // both are kept or cleared.
  ASSERT_TRUE(frame->m_wndSplitter.SplitRow(150));
  auto* upper = dynamic_cast<CNomikaView*>(frame->m_wndSplitter.GetPane(0));
  auto* lower = dynamic_cast<CNomikaView*>(frame->m_wndSplitter.GetPane(1));
  ASSERT_TRUE(upper && lower);
  struct Case {
    const char* name;
    const char* wrap;
    bool kept;
  };
  // The first case types the value already in force, so OK alone must not cause a new layout. The
  // changing case comes last, since the check after the loop looks at the state it leaves.
  const Case cases[] = {
      {"nothing changed", "80", true},
      {"a new wrap column", "70", false},
  };
  for (const Case& c : cases) {
    // Selected again for each case: "first" in the upper pane and "second" in the lower one.
    upper->SetSelection({0, 0}, {5, 0});
    lower->SetSelection({0, 1}, {6, 1});
    Run(TypeAndClick(IDC_WRAP_COLUMNS, c.wrap, IDOK));
    EXPECT_EQ(upper->HasSelection(), c.kept) << c.name;
    EXPECT_EQ(lower->HasSelection(), c.kept) << c.name;
  }
  EXPECT_EQ(lower->GetAnchor(), (DisplayPos{})) << "the re-layout clears";
}

}  // namespace
