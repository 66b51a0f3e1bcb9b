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

constexpr std::array<ButtonText, 4> kButtonTexts = {{
    {IDOK, "OK"},
    {IDCANCEL, "ｷｬﾝｾﾙ"},
    {IDYES, "はい(&Y)"},
    {IDNO, "いいえ(&N)"},
}};

std::vector<int> AnswersOfStyle(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
  }
}

// A style without an icon takes one from its buttons, as the desktop's own
// boxes always show one: a box that asks (Yes/No, Yes/No/Cancel) the
// question mark, any other the exclamation mark, which is what the beep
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
    case MB_YESNOCANCEL: return QMessageBox::Question;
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
  const size_t defaultIndex = (style & MB_DEFMASK) / MB_DEFBUTTON2;
  // Without an explicit one (even none) the toolkit would pick a button for Esc.
  QAbstractButton* escape = nullptr;
  for (size_t i = 0; i < answers.size(); ++i) {
    // One role for all keeps the buttons in the order of the style.
    QPushButton* button = box->addButton(TextOfAnswer(answers[i]), QMessageBox::ActionRole);
    button->setProperty(kAnswerProperty, answers[i]);
    if (i == 0 || i == defaultIndex) box->setDefaultButton(button);
    if (answers[i] == IDCANCEL || answers == std::vector<int>{IDOK}) escape = button;
  }
  box->setEscapeButton(escape);
  return box;
}

int QtUserInterface::AnswerOf(const QAbstractButton* button) {
  if (!button) return 0;
  const QVariant answer = button->property(kAnswerProperty);
  return answer.isValid() ? answer.toInt() : 0;
}

int QtUserInterface::MessageBox(const std::string& text, unsigned style) {
  auto box = CreateMessageBox(text, style, MessageBoxTitle());
  ExecModal(*box);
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
