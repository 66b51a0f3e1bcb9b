#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <vector>

#include "platform/ui/modal_scope.h"

namespace {

constexpr const char* kAnswerProperty = "nomikaAnswer";

std::string& MessageBoxTitle() {
  static std::string title;
  return title;
}

struct ButtonText {
  int answer;
  const char* text;  // toolkit mnemonics
};

constexpr std::array<ButtonText, 7> kButtonTexts = {{
    {IDOK, "OK"},
    {IDCANCEL, "ｷｬﾝｾﾙ"},
    {IDABORT, "中止(&A)"},
    {IDRETRY, "再試行(&R)"},
    {IDIGNORE, "無視(&I)"},
    {IDYES, "はい(&Y)"},
    {IDNO, "いいえ(&N)"},
}};

std::vector<int> AnswersOfStyle(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

// A style without an icon takes one from its buttons, as the desktop's own
// boxes always show one: a box that asks (Yes/No, Yes/No/Cancel, OK/Cancel)
// the question mark, any other the exclamation mark, which is what the beep
// before such a report sounds.
QMessageBox::Icon IconOfStyle(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: break;
  }
  switch (style & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
    case MB_OKCANCEL: return QMessageBox::Question;
    default: return QMessageBox::Warning;
  }
}

QString TextOfAnswer(int answer) {
  for (const ButtonText& b : kButtonTexts) {
    if (b.answer == answer) return QString::fromUtf8(b.text);
  }
  return QString();
}

}  // namespace

void SetMessageBoxTitle(const std::string& title) { MessageBoxTitle() = title; }

std::unique_ptr<QMessageBox> QtUserInterface::CreateMessageBox(const std::string& text,
                                                               unsigned style,
                                                               const std::string& title) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(QString::fromStdString(title));
  box->setText(QString::fromStdString(text));
  box->setTextFormat(Qt::PlainText);
  box->setIcon(IconOfStyle(style));
  const std::vector<int> answers = AnswersOfStyle(style);
  std::vector<QPushButton*> buttons;
  for (int answer : answers) {
    // One role for all keeps the buttons in the order of the style.
    QPushButton* button = box->addButton(TextOfAnswer(answer), QMessageBox::ActionRole);
    button->setProperty(kAnswerProperty, answer);
    buttons.push_back(button);
  }
  size_t defaultIndex = 0;
  if ((style & MB_DEFMASK) == MB_DEFBUTTON2) defaultIndex = 1;
  if ((style & MB_DEFMASK) == MB_DEFBUTTON3) defaultIndex = 2;
  if (defaultIndex >= buttons.size()) defaultIndex = 0;
  box->setDefaultButton(buttons[defaultIndex]);
  QPushButton* escape = nullptr;
  for (size_t i = 0; i < answers.size(); ++i) {
    if (answers[i] == IDCANCEL) escape = buttons[i];
  }
  if (!escape && answers.size() == 1 && answers[0] == IDOK) escape = buttons[0];
  if (escape) {
    box->setEscapeButton(escape);
  } else {
    // Without this the toolkit would pick a button for Esc on its own.
    box->setEscapeButton(static_cast<QAbstractButton*>(nullptr));
  }
  return box;
}

int QtUserInterface::AnswerOf(const QAbstractButton* button) {
  if (!button) return 0;
  const QVariant answer = button->property(kAnswerProperty);
  return answer.isValid() ? answer.toInt() : 0;
}

int QtUserInterface::MessageBox(const std::string& text, unsigned style) {
  auto box = CreateMessageBox(text, style, MessageBoxTitle());
  // A modal box shows the normal cursor over it, even during a long wait.
  const bool waiting = WaitCursorCount() > 0;
  if (waiting) ShowWaitCursor(false);
  {
    const ModalScope modal;
    box->exec();
  }
  if (waiting) RestoreWaitCursor();
  const int answer = AnswerOf(box->clickedButton());
  // Closed without a button (the window's close box): as Esc, else the first.
  if (answer != 0) return answer;
  if (box->escapeButton()) return AnswerOf(box->escapeButton());
  return FirstAnswerOfStyle(style);
}

void QtUserInterface::MessageBeep(unsigned) { QApplication::beep(); }

void QtUserInterface::ShowWaitCursor(bool shown) {
  if (shown == m_overrideCursor) return;
  m_overrideCursor = shown;
  if (shown) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}
