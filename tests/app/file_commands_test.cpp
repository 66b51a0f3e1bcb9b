// Open and Save As as the running application has them. Open: the open
// dialog with the program's file types, the loader detecting the encoding,
// or asking for it when the preview was said to look wrong (Shift_JIS
// preselected) or when detection doubts and the setting says to ask (the
// guess preselected), Cancel falling back. Both: the window following the
// file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app_fixture.h"
#include "codec/encoding_kind.h"
#include "dialogs/encoding_inquiry_dlg.h"
#include "dialogs/open_file_dialog.h"
#include "dialogs/save_file_dialog.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/status_bar.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/modal_dialog.h"

namespace {

// Indexed by encoding kind, so the entries must stay in the order of the values from kShiftJis to
// kEucJp; CheckedKind reads the array that way.
const UINT kInquiryRadios[] = {IDC_INQUIRY_SJIS, IDC_INQUIRY_JIS, IDC_INQUIRY_EUC};

// Gives the kind whose radio button is checked, or -1 when none of the three is. The inquiry test
// starts its own variable at -2, which keeps "nothing checked" apart from "the inquiry never came
// up".
int CheckedKind(const CDialog& inquiry) {
  for (int kind = kShiftJis; kind <= kEucJp; ++kind) {
    if (inquiry.IsDlgButtonChecked(static_cast<int>(kInquiryRadios[kind])) == BST_CHECKED) {
      return kind;
    }
  }
  return -1;
}

// Binary mode keeps CR LF as the two bytes that were written, which the Save As test compares. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PaneText(CMainFrame* frame, UINT id) {
  return frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(id));
}

// Whether the pane's label has room for all of its text.
bool PaneShowsWholeText(CMainFrame* frame, UINT id) {
  for (QLabel* label : frame->m_wndStatusBar.findChildren<QLabel*>()) {
    if (label->property(kPaneIdProperty).toUInt() != id) continue;
    // A frame's margins take in its border.
    const QMargins margins = label->contentsMargins();
    // The minimum width is measured, not the present one, so a pane that merely happens to be laid
    // out wide does not pass.
    const int room = label->minimumWidth() - margins.left() - margins.right();
    return room >= label->fontMetrics().horizontalAdvance(label->text());
  }
  // No label carries the id: this counts as not showing the text, so a missing pane fails the
  // test.
  return false;
}

// Start() brings the application up without a document, and Open() then loads files through the
// real command and dialog. A test that needs a file on the command line builds `app` itself. `app`
// can still be null in TearDown when a test stops early.
class FileCommandTest : public AppTest {
 protected:
  void TearDown() override {
    if (app) app->End();
  }
  void Start() {
    app = std::make_unique<TestNomikaApp>(Profile(), "");
    ASSERT_TRUE(app->InitInstance());
  }
  // Runs the command; `act` works the open dialog and must end it.
  void Open(const std::function<void(COpenFileDialog&)>& act) {
    // Has to be set up before the command is sent: the dialog runs inside OnCmdMsg, and when that
    // returns the file is already loaded or the dialog cancelled.
    WhenChooser<COpenFileDialog>(act);
    EXPECT_TRUE(app->OnCmdMsg(ID_FILE_OPEN, CN_COMMAND));
  }
  // Asks the frame's update handler, as a menu would before showing the item, and reads back the
  // state it left.
  bool OpenEnabled() {
    CTestCmdUI state;
    state.m_nID = ID_FILE_OPEN;
    app->Frame()->OnCmdMsg(ID_FILE_OPEN, CN_UPDATE_COMMAND_UI, &state);
    return state.m_bEnabled;
  }

  std::unique_ptr<TestNomikaApp> app;
};

TEST_F(FileCommandTest, TheChosenFileOpensByDetectionAndTheWindowFollowsIt) {
  Start();
  EXPECT_TRUE(OpenEnabled());
  const std::string path = MakeFile("euc.txt", kEucText);
  // Both are read inside the callback, while the open dialog exists, and checked after the command
  // has returned.
  std::string types, caption;
  Open([&](COpenFileDialog& d) {
    caption = d.GetChooser()->windowTitle().toStdString();
    types = ShownType(d);
    Confirm(d, path);
  });
  EXPECT_EQ(caption, "開く");
  EXPECT_EQ(types, "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)") << "the application's template first";
  ASSERT_NE(app->Doc(), nullptr);
  EXPECT_EQ(app->Doc()->GetPathName(), path);
  EXPECT_EQ(app->Doc()->m_encoding, kEucJp);
  EXPECT_EQ(app->m_openRequest.origin, kOriginOpenDialog);
  EXPECT_EQ(app->Frame()->windowTitle().toStdString(), "ノミカ - EUC.TXT");
  EXPECT_EQ(PaneText(app->Frame(), IDS_INDICATOR_ENCODING), "EUC");
  // An assertion, because the next line indexes the list.
  ASSERT_GE(app->m_pRecentFileList->GetCount(), 1);
  EXPECT_EQ((*app->m_pRecentFileList)[0], path);
  EXPECT_TRUE(m_ui.Messages().empty());

  // Cancelled: nothing changes.
  Open([](COpenFileDialog& d) { ClickCancel(d); });
  EXPECT_EQ(app->Doc()->GetPathName(), path);
}

TEST_F(FileCommandTest, AUnicodeFileShowsItsKindAndHowManyCharactersWereReplaced) {
  Start();
  // Code page 932 holds the three kana but neither U+1F600 nor U+00E9, hence the "2" in the note.
  // The emoji counts once, although it is two UTF-16 units.
  const std::string path = MakeFile("utf8.txt", "\u3042\u3044\u3046\U0001F600\u00E9\n");
  auto open = [&] { Open([&](COpenFileDialog& d) { Confirm(d, path); }); };
  open();
  ASSERT_NE(app->Doc(), nullptr);
  EXPECT_EQ(app->Doc()->m_encoding, kUtf8);
  EXPECT_EQ(PaneText(app->Frame(), IDS_INDICATOR_ENCODING), "UTF8");
  const std::string note = FormatMessage1(IDS_REPLACED_CHARACTERS, "2");
  EXPECT_EQ(app->Frame()->m_wndStatusBar.GetPaneText(0), note);
  // The command's end puts the idle message back; the note comes again after it.
  app->Frame()->SetMessageText(IDS_IDLE_MESSAGE);
  // Runs the queued events before pane 0 is read again; the note is expected back by then.
  QCoreApplication::processEvents();
  EXPECT_EQ(app->Frame()->m_wndStatusBar.GetPaneText(0), note);

  // The length is given because the text contains a zero byte: FF FE is the byte order mark, 42 30
  // is U+3042, 0A 00 is the line feed. Without the 6 the string would end after five bytes, in the
  // middle of the line feed.
  const std::string le = MakeFile("le.txt", std::string("\xFF\xFE\x42\x30\n\0", 6));
  Open([&](COpenFileDialog& d) { Confirm(d, le); });
  EXPECT_EQ(app->Doc()->m_encoding, kUtf16Le);
  EXPECT_EQ(PaneText(app->Frame(), IDS_INDICATOR_ENCODING), "UTF16");
  EXPECT_TRUE(PaneShowsWholeText(app->Frame(), IDS_INDICATOR_ENCODING));
}

// A file named on the command line opens before the frame is the main window.
TEST_F(FileCommandTest, AUnicodeFileFromTheCommandLineShowsHowManyCharactersWereReplaced) {
  const std::string path = MakeFile("utf8.txt", "\u3042\U0001F600\n");
  // Start() passes an empty path, so the application is built here with the file; InitInstance
  // opens it.
  app = std::make_unique<TestNomikaApp>(Profile(), path);
  ASSERT_TRUE(app->InitInstance());
  ASSERT_EQ(app->Doc()->m_encoding, kUtf8);
  QCoreApplication::processEvents();
  EXPECT_EQ(app->Frame()->m_wndStatusBar.GetPaneText(0),
            FormatMessage1(IDS_REPLACED_CHARACTERS, "1"));
}

TEST_F(FileCommandTest, TheLoaderAsksWhenThePreviewLooksWrongOrDetectionDoubts) {
  const std::string ambiguous = "x\xA4\xA2\xA4\xA4\n";  // EUC-JP, or half-width kana
  struct Case {
    const char* name;
    std::string bytes;
    bool previewLooksWrong;
    int inquire;  // InquireWhenStrayed
    int preselected;
    UINT click;  // 0: as preselected
    UINT end;
    int16_t encoding;
  };
  // The first two cases get the inquiry from the dialog's button alone, with the setting off; the
  // last two from the setting alone. Cancel keeps what was preselected: the EUC-JP text in the
  // second case therefore ends as Shift_JIS, while the doubtful text keeps the guess, EUC-JP.
  const Case cases[] = {
      {"looks wrong, EUC-JP chosen", kEucText, true, 0, kShiftJis, IDC_INQUIRY_EUC, IDOK, kEucJp},
      {"looks wrong, cancelled", kEucText, true, 0, kShiftJis, 0, IDCANCEL, kShiftJis},
      {"doubtful, cancelled", ambiguous, false, 1, kEucJp, 0, IDCANCEL, kEucJp},
      {"doubtful, Shift_JIS chosen", ambiguous, false, 1, kEucJp, IDC_INQUIRY_SJIS, IDOK,
       kShiftJis},
  };
  Start();
  // The last two cases rely on the ambiguous bytes being guessed as EUC-JP with this setting off.
  app->m_settings.PreferWinText.value = 0;
  for (const Case& c : cases) {
    app->m_settings.InquireWhenStrayed.value = static_cast<int16_t>(c.inquire);
    const std::string path = MakeFile("a.txt", c.bytes);
    // CheckedKind never returns -2, so an inquiry that does not appear fails the comparison below.
    int preselected = -2;
    Open([&](COpenFileDialog& d) {
      TypeName(d, path);
      // Brings the preview to the state the case needs, whichever state the dialog opened in:
      // shown before the button that calls it wrong is pressed, hidden otherwise.
      if (d.m_previewShown != c.previewLooksWrong) ClickButton(d, IDC_PREVIEW_TOGGLE);
      if (c.previewLooksWrong) ClickButton(d, IDC_NOT_SHOWN_CORRECTLY);
      // Prepared before OK is clicked, since the inquiry comes up as a consequence of that click.
      WhenModalLater<CEncodingInquiryDlg>([&](CEncodingInquiryDlg& inquiry) {
        preselected = CheckedKind(inquiry);
        if (c.click) ClickButton(inquiry, c.click);
        ClickButton(inquiry, c.end);
      });
      ClickOk(d);
    });
    EXPECT_EQ(preselected, c.preselected) << c.name;
    ASSERT_NE(app->Doc(), nullptr) << c.name;
    EXPECT_EQ(app->Doc()->m_encoding, c.encoding) << c.name;
  }
}

// The open command's preview detects as the two settings say.
TEST_F(FileCommandTest, TheOpenDialogsPreviewFollowsTheDetectionSettings) {
  Start();
  struct Case {
    int16_t preferWin, recognize;
  };
  for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
    app->m_settings.PreferWinText.value = c.preferWin;
    app->m_settings.RecognizeUnicode.value = c.recognize;
    // Start as the opposite of what is expected, so the checks fail if the callback never ran. For
    // Case{1, 0} they begin as false and true.
    bool preferWin = !c.preferWin, recognize = !c.recognize;
    Open([&](COpenFileDialog& d) {
      preferWin = d.m_preferWindowsText;
      recognize = d.m_recognizeUnicode;
      ClickCancel(d);
    });
    EXPECT_EQ(preferWin, c.preferWin != 0);
    EXPECT_EQ(recognize, c.recognize != 0);
  }
}

TEST_F(FileCommandTest, AfterSaveAsTheWindowStandsForTheNewFile) {
  Start();
  const std::string source = MakeFile("sjis.txt", kSjisText);
  Open([&](COpenFileDialog& d) { Confirm(d, source); });
  ASSERT_EQ(app->Frame()->windowTitle().toStdString(), "ノミカ - SJIS.TXT");
  const std::string target = Path("saved.txt");
  WhenChooser<CSaveFileDialog>([&](CSaveFileDialog& d) {
    auto* lineEnd = d.DlgItem<QComboBox>(IDC_LINE_END);
    auto* encoding = d.DlgItem<QComboBox>(IDC_ENCODING);
    lineEnd->setCurrentIndex(kLineEndCrLf);
    // Setting the index from code does not emit activated(), which Qt keeps for a user's choice,
    // so the signal is sent by hand. The enum values double as the combo box indexes here and for
    // the encoding.
    emit lineEnd->activated(kLineEndCrLf);
    encoding->setCurrentIndex(kEucJp);
    emit encoding->activated(kEucJp);
    Confirm(d, target);
  });
  EXPECT_TRUE(app->Frame()->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND));
  EXPECT_TRUE(ReadFile(target) == kEucText) << "EUC-JP with CR LF";
  EXPECT_EQ(app->Doc()->GetPathName(), target);
  EXPECT_EQ(app->Frame()->windowTitle().toStdString(), "ノミカ - SAVED.TXT");
  EXPECT_EQ(PaneText(app->Frame(), IDS_INDICATOR_ENCODING), "EUC");
  EXPECT_EQ(PaneText(app->Frame(), IDS_INDICATOR_LINE_END), "WIN");
  // The list has the newest file first: the saved file takes the top and the one it was made from
  // moves to second place.
  ASSERT_GE(app->m_pRecentFileList->GetCount(), 2);
  EXPECT_EQ((*app->m_pRecentFileList)[0], target);
  EXPECT_EQ((*app->m_pRecentFileList)[1], source);
}

}  // namespace
