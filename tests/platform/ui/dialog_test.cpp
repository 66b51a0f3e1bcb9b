// Dialogs from templates: pixel geometry from the font's base units, ids and
// texts, radio groups, Tab order, Enter / Esc / close box, the data exchange
// with its refusals and their focus, control commands, help, and the window's
// lifetime.

#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/core/recording_user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/help.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "test_application.h"
#include "tests/platform/ui/modal_dialog.h"

namespace {

// Tests dialogs built from item tables, with Qt widgets as their controls. TestDialog fills its
// combo box, exchanges its fields with the controls and logs the commands and notifications it
// receives. The fixture makes one modeless dialog before each test; tests of a dialog's result run
// others through RunModal, which acts from within the modal loop. Message boxes go to a
// RecordingUserInterface, so a refusal can be checked without a window that waits for an answer.
#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

// Some tests spell these ids out as text, such as "137" or "mode 1035", so the numbers cannot be
// changed here alone. kViaFile has the lower number though kViaClipboard comes first in the
// template: GetCheckedRadioButton is given the range by number, while DDX_Radio counts in template
// order.
constexpr UINT kWrap = 101, kTab = 107, kPath = 137, kPaint = 136, kViaClipboard = 1036,
               kViaFile = 1035, kEncoding = 123, kPreview = 1013, kSjis = 1015, kJis = 1016;
constexpr UINT kTestDialog = 900;
// Counts code page 932 bytes and not characters, so five kanji fill it.
constexpr int kPathMaxBytes = 10;

using enum DialogControl;
// clang-format off
constexpr DialogItemTemplate kItems[] = {
    {Static, IDC_STATIC, SS_LEFT, 8, 10, 50, 8, "折り返し桁" MNEMONIC("W", "ｵ") ":"},
    {Edit, kWrap, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 8, 30, 12, ""},
    {Edit, kTab, WS_TABSTOP | WS_BORDER, 60, 24, 30, 12, ""},
    {Edit, kPath, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 40, 80, 12, ""},
    {CheckBox, kPaint, WS_TABSTOP, 8, 56, 60, 10, "背景を塗る"},
    {GroupBox, IDC_STATIC, WS_GROUP, 4, 70, 100, 40, "テキストの渡し方"},
    {RadioButton, kViaClipboard, WS_GROUP, 10, 80, 90, 10, "クリップボード経由" MNEMONIC("L", "ｸ")},
    {RadioButton, kViaFile, 0, 10, 92, 90, 10, "ファイル経由" MNEMONIC("F", "ﾌ")},
    {ComboBox, kEncoding, WS_TABSTOP | WS_GROUP, 110, 8, 56, 40, ""},
    {DefPushButton, IDOK, WS_TABSTOP | WS_GROUP, 180, 6, 50, 14, "OK"},
    {PushButton, IDCANCEL, WS_TABSTOP, 180, 23, 50, 14, "ｷｬﾝｾﾙ"},
    {PushButton, ID_HELP, WS_TABSTOP, 180, 46, 50, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
    {Edit, kPreview, WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY,
     4, 114, 230, 30, ""},
    {RadioButton, kSjis, WS_GROUP | WS_TABSTOP, 10, 148, 40, 10, "ｼﾌﾄJIS"},
    {RadioButton, kJis, 0, 60, 148, 40, 10, "JIS"},
    {Static, IDC_STATIC, SS_CENTER | SS_NOPREFIX, 110, 148, 60, 8, "A&B"},
};
// clang-format on
constexpr DialogTemplate kTemplate = {kTestDialog, "テスト", 240,    160,
                                      "System",    10,       kItems, std::size(kItems)};
// The same items with twice the font size, to show that the geometry follows the font.
constexpr DialogTemplate kLargeTemplate = {kTestDialog, "テスト", 240,    160,
                                           "System",    20,       kItems, std::size(kItems)};

// Has no default button, and lacks kTab, by which DoDataExchange recognises this template.
constexpr DialogItemTemplate kNoDefaultItems[] = {
    {Edit, kWrap, WS_TABSTOP | WS_BORDER, 8, 8, 30, 12, ""},
    {PushButton, IDCANCEL, WS_TABSTOP, 50, 8, 50, 14, "ｷｬﾝｾﾙ"},
};
constexpr DialogTemplate kNoDefaultTemplate = {
    kTestDialog, "t", 120, 30, "System", 10, kNoDefaultItems, std::size(kNoDefaultItems)};

class TestDialog : public CDialog {
 public:
  explicit TestDialog(const DialogTemplate* dialogTemplate = &kTemplate)
      : CDialog(dialogTemplate->id) {
    // Points the dialog at a table of these tests. The dialog keeps just the pointer, which stays
    // valid because the tables are constants at namespace scope.
    m_lpDialogTemplate = dialogTemplate;
    AddCommand(kViaFile, &TestDialog::OnModeChanged);
    AddCommand(kViaClipboard, &TestDialog::OnModeChanged);
    AddCommand(kEncoding, &TestDialog::OnEncodingChanged);
  }
  BOOL OnInitDialog() override {
    // The entries must be there before the base class moves the fields into the controls, or index
    // 2 could not be selected. The small template has no combo box, hence the null check.
    if (auto* combo = DlgItem<QComboBox>(kEncoding)) combo->addItems({"SJIS", "JIS", "EUC"});
    return CDialog::OnInitDialog();
  }
  // The order matters. The tab width is exchanged and checked before the wrap column, so with both
  // wrong it is the one reported. A DDV call is given no control id, so it must directly follow
  // the DDX of its field for a refusal to put the focus on the right control.
  void DoDataExchange(CDataExchange* dx) override {
    if (!GetDlgItem(kTab)) return;  // the small template
    DDX_Text(dx, kTab, m_tabWidth);
    DDV_MinMaxInt(dx, m_tabWidth, 1, 64);
    DDX_Text(dx, kWrap, m_wrapColumns);
    DDV_MinMaxInt(dx, m_wrapColumns, 2, 255);
    DDX_Text(dx, kPath, m_path);
    DDV_MaxChars(dx, m_path, kPathMaxBytes);
    DDX_Check(dx, kPaint, m_paintBkgnd);
    // The value is the position within the group that kViaClipboard opens: 0 is the clipboard, 1
    // the file.
    DDX_Radio(dx, kViaClipboard, m_mode);
    DDX_CBIndex(dx, kEncoding, m_encoding);
  }
  // An answer of -1 makes the creation of the window fail, which DoModal reports as -1 in turn.
  int OnCreate(LPCREATESTRUCT cs) override { return m_failCreation ? -1 : CDialog::OnCreate(cs); }
  void OnModeChanged() {
    m_events.push_back("mode " + std::to_string(GetCheckedRadioButton(kViaFile, kViaClipboard)));
  }
  void OnEncodingChanged() { m_events.push_back("encoding"); }
  // Every notification, as "id code".
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam is the control's id, the high word the notification code.
    m_notifications.push_back(std::to_string(LOWORD(wParam)) + " " +
                              std::to_string(HIWORD(wParam)));
    if (lParam != 0) m_lastControl = reinterpret_cast<QWidget*>(lParam);
    // The base class must still get the notification, or the handlers added in the constructor
    // would not run.
    return CDialog::OnCommand(wParam, lParam);
  }

  QWidget* Item(UINT id) const { return GetDlgItem(static_cast<int>(id)); }
  UINT FocusedId() const { return ::FocusedId(*this); }

  // The initial values here are what the first exchange shows in the controls. The 16-bit type
  // matters too: 70000 is refused because it does not fit, before the range 1 to 64 is looked at.
  int16_t m_tabWidth = 8;
  int m_wrapColumns = 80;
  std::string m_path = "vi";
  BOOL m_paintBkgnd = TRUE;
  int m_mode = 1;
  int16_t m_encoding = 2;
  bool m_failCreation = false;
  std::vector<std::string> m_events;
  std::vector<std::string> m_notifications;
  QWidget* m_lastControl = nullptr;
};

// A radio button checked by code, as the dialog's own group clears the rest.
void Check(CDialog& dialog, int id) { dialog.DlgItem<QAbstractButton>(id)->setChecked(true); }

// What an input method commits, one character at a time.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QInputMethodEvent event;
    event.setCommitString(c);
    QApplication::sendEvent(widget, &event);
  }
}

// Key clicks, shortcuts and the clipboard work reliably just in an active window. A failed
// assertion leaves this helper but not the test that called it.
void Activate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

class DialogTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dialog.CreateIndirect(&kTemplate)); }
  // Runs `act` once the modal loop of `dialog` has started, and the dialog.
  static int RunModal(TestDialog& dialog, std::function<void()> act) {
    // A timer of 0 ms fires once an event loop runs, so `act` starts within DoModal and finds the
    // controls made. It has to end the dialog, or DoModal does not return.
    QTimer::singleShot(0, [act] { act(); });
    return dialog.DoModal();
  }

  // The order of these members matters, as they are destroyed from the last to the first: the
  // dialog goes first, then the installed interface before the recorder it refers to, then the
  // deferred deletes, and the Qt application last.
  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
  TestDialog m_dialog;
};

TEST_F(DialogTest, GeometryFollowsTheBaseUnitsOfTheDialogFont) {
  TestDialog large(&kLargeTemplate);
  ASSERT_TRUE(large.CreateIndirect(&kLargeTemplate));
  for (TestDialog* dialog : {&m_dialog, &large}) {
    const QFont font = dialog->font();
    // The average width of the Latin letters, rounded, and the line height.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The sum over 52 letters divided by 26 is twice the average, so adding 1 and halving rounds
    // it: a sum of 390 gives 15 and then 8, for an average of 7.5.
    const CSize base((letters / 26 + 1) / 2, metrics.height());
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With a base of 8 by 16 the dialog would be 480 by 320 pixels.
    EXPECT_EQ(dialog->size(), QSize(240 * base.cx / 4, 160 * base.cy / 8));
    for (const DialogItemTemplate& item : kItems) {
      // The labels and the group box share this id, so it cannot lead to one of them.
      if (item.id == IDC_STATIC) continue;
      const QRect expected(item.x * base.cx / 4, item.y * base.cy / 8, item.cx * base.cx / 4,
                           item.cy * base.cy / 8);
      const QRect actual = dialog->Item(item.id)->geometry();
      if (item.control == ComboBox) {
        EXPECT_EQ(actual.topLeft(), expected.topLeft());
        EXPECT_EQ(actual.width(), expected.width());
        EXPECT_LT(actual.height(), expected.height()) << "closed, a drop-down list is one line";
      } else {
        EXPECT_EQ(actual, expected) << item.id;
      }
    }
  }
  EXPECT_GT(large.height(), m_dialog.height());
}

TEST_F(DialogTest, ControlsKeepTheirIdsAndShowTheirTexts) {
  EXPECT_EQ(m_dialog.windowTitle(), "テスト");
  auto* help = qobject_cast<QPushButton*>(m_dialog.Item(ID_HELP));
  ASSERT_NE(help, nullptr);
  // The template marks the Latin mnemonic with \x1E and the kana one with \x1F. The button shows
  // just the Latin one, in Qt's "&" form, while GetDlgItemText returns the template's text with
  // both.
  EXPECT_EQ(help->text(), "ﾍﾙﾌﾟ(&H)");
  EXPECT_EQ(m_dialog.GetDlgItemText(ID_HELP), "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ"));
  EXPECT_TRUE(qobject_cast<QPushButton*>(m_dialog.Item(IDOK))->isDefault());

  // A label's mnemonic leads to the control after it; without mnemonic
  // processing "&" is shown as it is.
  const QList<QLabel*> labels = m_dialog.findChildren<QLabel*>();
  // The group box is no QLabel, so just the two static texts are found, in template order.
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), "折り返し桁(&W):");
  EXPECT_EQ(labels[0]->buddy(), m_dialog.Item(kWrap));
  EXPECT_EQ(labels[1]->text(), "A&B");
  EXPECT_EQ(labels[1]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  // Texts set by code, and what the user types.
  m_dialog.SetDlgItemText(kPath, "/bin/vi");
  auto* path = qobject_cast<QLineEdit*>(m_dialog.Item(kPath));
  EXPECT_EQ(path->text(), "/bin/vi");
  QTest::keyClicks(path, "m");
  EXPECT_EQ(m_dialog.GetDlgItemText(kPath), "/bin/vim");

  // A multi-line edit keeps CR LF in its window text and shows line breaks.
  m_dialog.SetDlgItemText(kPreview, "一行目\r\n二行目\r\n");
  auto* preview = qobject_cast<QPlainTextEdit*>(m_dialog.Item(kPreview));
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isReadOnly());
  EXPECT_EQ(preview->toPlainText(), "一行目\n二行目\n");
  EXPECT_EQ(m_dialog.GetDlgItemText(kPreview), "一行目\r\n二行目\r\n");

  // An unknown id gives null and an empty text, so callers can ask without knowing which template
  // is in use.
  EXPECT_EQ(m_dialog.GetDlgItem(4242), nullptr);
  EXPECT_EQ(m_dialog.GetDlgItemText(4242), "");
}

TEST_F(DialogTest, RadioGroupsRunFromOneGroupControlToTheNext) {
  Check(m_dialog, kViaClipboard);
  Check(m_dialog, kJis);
  EXPECT_EQ(m_dialog.IsDlgButtonChecked(kViaFile), 0u) << "checking one clears its group";
  EXPECT_EQ(m_dialog.GetCheckedRadioButton(kViaFile, kViaClipboard),
            static_cast<int>(kViaClipboard));
  EXPECT_EQ(m_dialog.GetCheckedRadioButton(kSjis, kJis), static_cast<int>(kJis));
  // WS_GROUP on kViaClipboard opens the group and WS_GROUP on the combo box ends it, which leaves
  // the two mode buttons.
  EXPECT_EQ(m_dialog.DlgItem<QRadioButton>(kViaClipboard)->group()->buttons().size(), 2);
  EXPECT_EQ(m_dialog.DlgItem<QRadioButton>(kPaint), nullptr) << "a check box";

  Activate(m_dialog);
  QTest::mouseClick(m_dialog.Item(kViaFile), Qt::LeftButton);
  EXPECT_EQ(m_dialog.IsDlgButtonChecked(kViaFile), 1u);
  EXPECT_EQ(m_dialog.IsDlgButtonChecked(kViaClipboard), 0u);
  EXPECT_EQ(m_dialog.IsDlgButtonChecked(kJis), 1u) << "the other group keeps its choice";

  // The arrow keys move within the group and check as they go.
  QTest::keyClick(m_dialog.Item(kViaFile), Qt::Key_Up);
  EXPECT_EQ(m_dialog.FocusedId(), kViaClipboard);
  EXPECT_EQ(m_dialog.IsDlgButtonChecked(kViaClipboard), 1u);
  // The Check calls at the start add nothing here; the mouse click and the arrow key each add one
  // entry.
  EXPECT_EQ(m_dialog.m_events, (std::vector<std::string>{"mode 1035", "mode 1036"}));
}

TEST_F(DialogTest, TabVisitsTheTabStopsInTemplateOrderAndEntersAGroupAtItsChoice) {
  Check(m_dialog, kJis);
  m_dialog.show();
  ASSERT_EQ(m_dialog.FocusedId(), kWrap) << "the first tab stop has the focus";
  // Begins after kWrap. The mode buttons lack WS_TABSTOP, so Tab passes their group. kSjis has it,
  // but its group is entered at the checked button, kJis, though that one has no tab stop of its
  // own. After the last stop Tab returns to kWrap.
  const std::vector<UINT> forward = {kTab,     kPath,   kPaint,   kEncoding, IDOK,
                                     IDCANCEL, ID_HELP, kPreview, kJis,      kWrap};
  std::vector<UINT> visited;
  for (size_t i = 0; i < forward.size(); ++i) {
    QTest::keyClick(m_dialog.focusWidget(), Qt::Key_Tab);
    visited.push_back(m_dialog.FocusedId());
  }
  EXPECT_EQ(visited, forward);
  visited.clear();
  // Starts from kWrap, where the forward round ended, so the first step back wraps around to the
  // last group.
  for (size_t i = 0; i < 3; ++i) {
    QTest::keyClick(m_dialog.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    visited.push_back(m_dialog.FocusedId());
  }
  EXPECT_EQ(visited, (std::vector<UINT>{kJis, kPreview, ID_HELP}));

  // A disabled or hidden control is passed over; an edit reached by Tab has
  // its text selected.
  m_dialog.GetDlgItem(kTab)->setEnabled(false);
  m_dialog.GetDlgItem(kPath)->hide();
  m_dialog.SetDlgItemText(kWrap, "80");
  // Moves the focus back to kWrap, with kTab and kPath, the two stops after it, now out of reach.
  m_dialog.GotoDlgCtrl(m_dialog.GetDlgItem(kWrap));
  QTest::keyClick(m_dialog.focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(m_dialog.FocusedId(), kPaint);
  QTest::keyClick(m_dialog.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(m_dialog.FocusedId(), kWrap);
  EXPECT_EQ(qobject_cast<QLineEdit*>(m_dialog.Item(kWrap))->selectedText(), "80");
}

struct KeyCase {
  const char* name;
  const DialogTemplate* dialogTemplate;
  UINT focus;  // 0: leave the focus on the first tab stop
  Qt::Key key;
  int result;
};

// Each case runs a new dialog, so one key press cannot affect the next. In the small template
// kWrap stays empty, yet IDOK is not refused, because DoDataExchange returns at once there.
TEST_F(DialogTest, EnterPressesTheDefaultOrFocusedButtonAndEscCancels) {
  const KeyCase cases[] = {
      {"Enter in an edit presses the default button", &kTemplate, 0, Qt::Key_Return, IDOK},
      {"keypad Enter too", &kTemplate, 0, Qt::Key_Enter, IDOK},
      {"Enter on a focused push button presses it", &kTemplate, IDCANCEL, Qt::Key_Return, IDCANCEL},
      {"Enter on a check box presses the default", &kTemplate, kPaint, Qt::Key_Return, IDOK},
      {"Esc cancels", &kTemplate, kWrap, Qt::Key_Escape, IDCANCEL},
      {"Enter without a default button sends IDOK", &kNoDefaultTemplate, 0, Qt::Key_Return, IDOK},
      {"Esc without a default button", &kNoDefaultTemplate, 0, Qt::Key_Escape, IDCANCEL},
  };
  for (const KeyCase& c : cases) {
    TestDialog dialog(c.dialogTemplate);
    const int result = RunModal(dialog, [&] {
      // Has to happen within the loop, since the controls exist just while the dialog runs.
      if (c.focus) dialog.GotoDlgCtrl(dialog.GetDlgItem(c.focus));
      QTest::keyClick(dialog.focusWidget(), c.key);
    });
    EXPECT_EQ(result, c.result) << c.name;
  }
  TestDialog closed;
  EXPECT_EQ(RunModal(closed, [&] { closed.close(); }), IDCANCEL) << "the close box";
}

TEST_F(DialogTest, OkReadsTheFieldsCancelLeavesThem) {
  TestDialog dialog;
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       EXPECT_EQ(dialog.GetDlgItemText(kTab), "8");
                       EXPECT_EQ(dialog.GetDlgItemText(kWrap), "80");
                       EXPECT_EQ(dialog.GetDlgItemText(kPath), "vi");
                       EXPECT_EQ(dialog.IsDlgButtonChecked(kPaint), 1u);
                       EXPECT_EQ(dialog.GetCheckedRadioButton(kViaFile, kViaClipboard),
                                 static_cast<int>(kViaFile));
                       EXPECT_EQ(dialog.DlgItem<QComboBox>(kEncoding)->currentIndex(), 2);
                       // Blanks around a number and a leading plus sign are accepted: " 4 " is
                       // read as 4 and "+120" as 120.
                       dialog.SetDlgItemText(kTab, " 4 ");
                       dialog.SetDlgItemText(kWrap, "+120");
                       // Two kanji of two bytes and four letters make 8 bytes, within the limit of
                       // ten.
                       dialog.SetDlgItemText(kPath, "漢字.exe");
                       dialog.DlgItem<QAbstractButton>(kPaint)->setChecked(false);
                       Check(dialog, kViaClipboard);
                       dialog.DlgItem<QComboBox>(kEncoding)->setCurrentIndex(0);
                       QTest::mouseClick(dialog.Item(IDOK), Qt::LeftButton);
                     }),
            IDOK);
  EXPECT_EQ(dialog.m_tabWidth, 4);
  EXPECT_EQ(dialog.m_wrapColumns, 120);
  EXPECT_EQ(dialog.m_path, "漢字.exe");
  EXPECT_EQ(dialog.m_paintBkgnd, FALSE);
  EXPECT_EQ(dialog.m_mode, 0);
  EXPECT_EQ(dialog.m_encoding, 0);
  EXPECT_TRUE(m_ui.Messages().empty());

  // The same object runs again, with new controls filled from the values just read. Cancel skips
  // the reading, so the 5 typed here is dropped and the field keeps its 4.
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       dialog.SetDlgItemText(kTab, "5");
                       QTest::mouseClick(dialog.Item(IDCANCEL), Qt::LeftButton);
                     }),
            IDCANCEL);
  EXPECT_EQ(dialog.m_tabWidth, 4);
}

struct RefusalCase {
  const char* name;
  // Put over the valid texts that the loop sets first; a field not listed here passes.
  std::vector<std::pair<UINT, const char*>> texts;
  const char* message;
  UINT focused;
};

TEST_F(DialogTest, ARefusedFieldShowsItsMessageAndKeepsTheDialogWithTheFieldSelected) {
  const RefusalCase cases[] = {
      {"not an integer", {{kTab, "abc"}}, "整数を入力してください。", kTab},
      {"empty", {{kWrap, ""}}, "整数を入力してください。", kWrap},
      {"digits after a sign only", {{kWrap, "+-3"}}, "整数を入力してください。", kWrap},
      {"beyond the field's type", {{kTab, "70000"}}, "整数を入力してください。", kTab},
      {"a line break is no blank", {{kWrap, "80\r"}}, "整数を入力してください。", kWrap},
      {"an ideographic space is none either",
       {{kTab, "\u30004"}},
       "整数を入力してください。",
       kTab},
      {"beyond 64 bits", {{kWrap, "9223372036854775808"}}, "整数を入力してください。", kWrap},
      {"wrap column below its range",
       {{kWrap, "1"}},
       "2 から 255 迄の整数を入力してください。",
       kWrap},
      {"tab width above its range", {{kTab, "65"}}, "1 から 64 迄の整数を入力してください。", kTab},
      {"tab width zero", {{kTab, "0"}}, "1 から 64 迄の整数を入力してください。", kTab},
      {"both wrong: the first exchanged is reported",
       {{kWrap, "1"}, {kTab, "0"}},
       "1 から 64 迄の整数を入力してください。",
       kTab},
      {"too many bytes", {{kPath, "12345678901"}}, "10 文字以内で入力してください。", kPath},
      {"a kanji counts two bytes",
       {{kPath, "漢字漢字漢字"}},
       "10 文字以内で入力してください。",
       kPath},
  };
  m_dialog.show();
  for (const RefusalCase& c : cases) {
    m_ui.Clear();
    // Starts from valid texts, so that a value left by the case before cannot cause the refusal.
    m_dialog.SetDlgItemText(kTab, "8");
    m_dialog.SetDlgItemText(kWrap, "80");
    m_dialog.SetDlgItemText(kPath, "vi");
    for (const auto& [id, text] : c.texts) m_dialog.SetDlgItemText(static_cast<int>(id), text);
    // Puts the focus on the button, so that Enter presses it and the refusal has to move the focus
    // to the field.
    m_dialog.GotoDlgCtrl(m_dialog.GetDlgItem(IDOK));
    QTest::keyClick(m_dialog.focusWidget(), Qt::Key_Return);
    // Exactly one message, even with two wrong fields, because the exchange stops at the first
    // refusal.
    ASSERT_EQ(m_ui.Messages().size(), 1u) << c.name;
    EXPECT_EQ(m_ui.Messages()[0].text, c.message) << c.name;
    EXPECT_EQ(m_ui.Messages()[0].style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(m_dialog.IsWindowVisible()) << c.name;
    EXPECT_EQ(m_dialog.FocusedId(), c.focused) << c.name;
    const auto* edit = qobject_cast<QLineEdit*>(m_dialog.Item(c.focused));
    EXPECT_EQ(edit->selectedText(), edit->text()) << c.name;
  }
  // The limit itself is allowed: five kanji of two bytes are exactly ten.
  m_dialog.SetDlgItemText(kPath, "漢字漢字漢");
  EXPECT_TRUE(m_dialog.UpdateData(TRUE)) << "ten bytes pass";
}

TEST_F(DialogTest, AnEditRefusesTypingBeyondItsLimitButNotTextSetByCode) {
  // The limit comes from DDV_MaxChars, which ran when the fields were first moved into the
  // controls; TestDialog sets no other.
  auto* path = qobject_cast<QLineEdit*>(m_dialog.Item(kPath));
  path->clear();
  QTest::keyClicks(path, "123456789012");
  EXPECT_EQ(path->text(), "1234567890");
  path->clear();
  Type(path, "漢字ｶﾅ漢字漢字");
  EXPECT_EQ(path->text(), "漢字ｶﾅ漢字") << "4 + 2 + 4 bytes";
  // Typed in the middle, the inserted text is what is cut.
  path->setText("abcdefgh");
  path->setCursorPosition(4);
  // Eight bytes leave room for two, so X and Y go in at the cursor, Z is dropped and the end of
  // the text is not pushed out.
  QTest::keyClicks(path, "XYZ");
  EXPECT_EQ(path->text(), "abcdXYefgh");
  m_dialog.SetDlgItemText(kPath, "a much longer path");
  EXPECT_EQ(m_dialog.GetDlgItemText(kPath), "a much longer path");
  // The text is still over ten bytes after this, so its length alone must not be a reason to
  // refuse an edit.
  QTest::keyClick(path, Qt::Key_Backspace);
  EXPECT_EQ(m_dialog.GetDlgItemText(kPath), "a much longer pat") << "deleting is always allowed";
}

TEST_F(DialogTest, ClicksAndSelectionsByTheUserAreCommandsOfTheControlsId) {
  m_dialog.show();
  auto* combo = qobject_cast<QComboBox*>(m_dialog.Item(kEncoding));
  combo->setCurrentIndex(0);
  EXPECT_TRUE(m_dialog.m_events.empty()) << "a selection by code sends nothing";
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(m_dialog.GetDlgItemText(kEncoding), "JIS");
  // m_mode starts as 1, so kViaFile is checked and this click changes the choice.
  QTest::mouseClick(m_dialog.Item(kViaClipboard), Qt::LeftButton);
  EXPECT_EQ(m_dialog.m_events, (std::vector<std::string>{"encoding", "mode 1036"}));
}

TEST_F(DialogTest, ControlsAreFoundByIdAndKind) {
  EXPECT_NE(m_dialog.DlgItem<QLineEdit>(kWrap), nullptr);
  EXPECT_EQ(m_dialog.DlgItem<QLineEdit>(kWrap), m_dialog.GetDlgItem(kWrap));
  EXPECT_EQ(m_dialog.DlgItem<QPushButton>(kWrap), nullptr) << "another kind";
  EXPECT_NE(m_dialog.DlgItem<QPlainTextEdit>(kPreview), nullptr);
  EXPECT_NE(m_dialog.DlgItem<QRadioButton>(kViaFile), nullptr);
  EXPECT_NE(m_dialog.DlgItem<QComboBox>(kEncoding), nullptr);
  EXPECT_EQ(m_dialog.GetDlgItem(4242), nullptr);
  EXPECT_EQ(m_dialog.DlgItem<QLineEdit>(4242), nullptr);
  EXPECT_EQ(m_dialog.GetDlgItem(kWrap)->parentWidget(), &m_dialog);
  // The id is kept as the widget's object name, in decimal digits.
  EXPECT_EQ(m_dialog.GetDlgItem(kWrap)->objectName(), "101");
}

TEST_F(DialogTest, AnEditTellsOfEveryChangeByTheUserOrByCode) {
  Activate(m_dialog);
  auto* path = m_dialog.DlgItem<QLineEdit>(kPath);
  // Drops whatever was logged while the dialog was made and activated.
  m_dialog.m_notifications.clear();
  QTest::keyClicks(path, "x");
  m_dialog.SetDlgItemText(kPath, "emacs");
  m_dialog.SetDlgItemText(kPreview, "a\r\nb");
  const std::string change = " " + std::to_string(EN_CHANGE);
  // One entry for each change: the key typed, the text set in kPath and the text set in kPreview,
  // whose two lines count as one change.
  EXPECT_EQ(m_dialog.m_notifications,
            (std::vector<std::string>{"137" + change, "137" + change, "1013" + change}));
  EXPECT_EQ(m_dialog.m_lastControl, m_dialog.GetDlgItem(kPreview)) << "lParam is the control";
}

TEST_F(DialogTest, PastingBeyondTheLimitIsCutAndTextSetByCodeIsKeptWhole) {
  Activate(m_dialog);
  auto* path = m_dialog.DlgItem<QLineEdit>(kPath);
  path->clear();
  // Eight bytes of kanji and three letters make 11, so the last letter is cut.
  QApplication::clipboard()->setText("漢字漢字abc");
  path->paste();
  EXPECT_EQ(path->text(), "漢字漢字ab") << "8 + 2 bytes";
  path->setText("123456789");
  // Moves the cursor to the end without selecting, since a paste would replace selected text.
  path->end(false);
  // Nine bytes leave room for one. An emoji has no code in code page 932 and counts as one byte,
  // though it takes two UTF-16 units, so the first goes in whole and the second is dropped.
  QApplication::clipboard()->setText("\U0001F600\U0001F600");
  path->paste();
  EXPECT_EQ(path->text(), "123456789\U0001F600") << "one byte each, a surrogate pair never cut";
  path->setText("set by code, longer than ten bytes");
  EXPECT_EQ(m_dialog.GetDlgItemText(kPath), "set by code, longer than ten bytes");
  path->end(false);
  QTest::keyClicks(path, "z");
  EXPECT_EQ(path->text(), "set by code, longer than ten bytes") << "nothing more fits";
}

TEST_F(DialogTest, ALabelsMnemonicFocusesTheControlAfterIt) {
  Activate(m_dialog);
  // Puts the focus elsewhere first, so that Alt+W has to move it to the label's buddy.
  m_dialog.GotoDlgCtrl(m_dialog.GetDlgItem(IDCANCEL));
  QTest::keyClick(&m_dialog, Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(m_dialog.FocusedId(), kWrap);
}

TEST_F(DialogTest, HelpAsksTheHookForTheDialogsHelpIdAndWithoutOneSaysSo) {
  std::vector<std::pair<DWORD, UINT>> asked;
  // The hook refers to the local `asked`, so it must be removed even when a failed assertion
  // leaves the test early. Being declared later, this object is destroyed before `asked`.
  struct Uninstall {
    ~Uninstall() { AfxSetHelpHook({}); }
  } uninstall;
  AfxSetHelpHook([&](DWORD data, UINT command) {
    asked.emplace_back(data, command);
    return TRUE;
  });
  m_dialog.show();
  QTest::mouseClick(m_dialog.Item(ID_HELP), Qt::LeftButton);
  QTest::keyClick(m_dialog.focusWidget(), Qt::Key_F1);
  // The help topic is the template's id added to HID_BASE_RESOURCE, and the button and F1 must
  // both ask for it.
  const std::pair<DWORD, UINT> topic{HID_BASE_RESOURCE + kTestDialog, HELP_CONTEXT};
  EXPECT_EQ(asked, (std::vector<std::pair<DWORD, UINT>>{topic, topic}));
  EXPECT_TRUE(m_ui.Messages().empty());

  // With an empty hook there is nobody to show the topic, so the dialog reports that in a message
  // and stays open.
  AfxSetHelpHook({});
  QTest::mouseClick(m_dialog.Item(ID_HELP), Qt::LeftButton);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, "ﾍﾙﾌﾟ ﾌｧｲﾙがｲﾝｽﾄｰﾙされていません。");
  EXPECT_TRUE(m_dialog.IsWindowVisible());
}

TEST_F(DialogTest, AWindowThatCannotBeMadeAnswersMinusOne) {
  TestDialog failing;
  failing.m_failCreation = true;
  EXPECT_EQ(failing.DoModal(), -1);
  EXPECT_EQ(failing.GetDlgItem(kWrap), nullptr);
  // No template has this id, so both ways of making the window fail, and neither needs a window to
  // exist before.
  CDialog missing(4321);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_FALSE(missing.CreateIndirect(FindDialogTemplate(4321)));
  EXPECT_FALSE(m_dialog.CreateIndirect(&kTemplate)) << "it exists already";
}

TEST_F(DialogTest, TheControlsLastUntilTheDialogEndsAndComeBackWithTheNextRun) {
  TestDialog dialog;
  // The first run destroys the window, so the second works just if the controls are made anew from
  // the template.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(RunModal(dialog, [&] { dialog.EndDialog(IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(dialog.GetDlgItem(kWrap), nullptr);
    EXPECT_FALSE(dialog.IsWindowCreated());
  }
  // Does for a modeless dialog what the end of the loop does for a modal one: the controls go,
  // while the dialog object stays and can be created again.
  EXPECT_TRUE(m_dialog.DestroyWindow());
  EXPECT_EQ(m_dialog.GetDlgItem(kWrap), nullptr);
  EXPECT_FALSE(m_dialog.IsWindowVisible());
  EXPECT_TRUE(m_dialog.CreateIndirect(&kTemplate)) << "a modeless dialog can be made again";
  EXPECT_NE(m_dialog.GetDlgItem(kWrap), nullptr);
}

}  // namespace
