#pragma once
// The user-interface hooks of the core on Qt: message boxes with the
// program's title, the icon of the style and Japanese buttons ("はい(Y)",
// "いいえ(N)", "ｷｬﾝｾﾙ", "OK"; the program asks with OK, Yes/No and
// Yes/No/Cancel only, any other style shows OK alone), the beep, and the
// wait cursor (the application's override cursor while any wait is
// pending). A box does not beep by itself: callers sound MessageBeep first.
// A style without an icon shows the question mark when its buttons ask
// (Yes/No, Yes/No/Cancel) and the exclamation mark otherwise.
//
// Keys as in the original boxes: Enter takes the default button (the first
// unless MB_DEFBUTTON2/3), Esc takes Cancel, or OK in a box with OK alone,
// and does nothing in a box without either.

#include <memory>
#include <string>

#include "platform/core/user_interface.h"

class QMessageBox;
class QAbstractButton;

// The title of the boxes MessageBox shows; the application object sets its
// name here.
void SetMessageBoxTitle(const std::string& title);

class QtUserInterface : public UserInterface {
 public:
  int MessageBox(const std::string& text, unsigned style) override;
  void MessageBeep(unsigned style) override;

  // The box MessageBox runs, for showing or inspecting; `title` UTF-8.
  static std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, unsigned style,
                                                       const std::string& title);
  // The answer (IDYES, ...) a button of such a box stands for, 0 for none.
  static int AnswerOf(const QAbstractButton* button);

 protected:
  void ShowWaitCursor(bool shown) override;

 private:
  bool m_overrideCursor = false;
};
