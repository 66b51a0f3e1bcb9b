#pragma once
// CDialogItem: what every control of a dialog shares. Its window text (what
// CWnd's GetWindowText and SetWindowText read and write, UTF-8, in the
// resource's mnemonic form for buttons and labels) is kept as the widget's
// window title, which a child widget never shows; each control shows it in
// its own way, and what the user types or picks goes back into it. So a
// control's text can be set and read through any CWnd pointer to it.
//
// Its style is that of its template entry (WS_TABSTOP, WS_GROUP, ...) with
// WS_VISIBLE and WS_DISABLED following the widget.

#include <QString>

#include "platform/ui/control_constants.h"
#include "platform/ui/wnd.h"

class QWidget;

class CDialogItem : public CWnd {
 public:
  DWORD GetStyle() const override;
  // The template style bits other than visibility and enabling.
  void SetTemplateStyle(DWORD style) { m_templateStyle = style; }

 protected:
  CDialogItem(QWidget* self, DWORD templateStyle);

  // The window text changed: show it.
  virtual void ShowText(const QString& text) = 0;
  // The user changed what the control shows: the window text follows,
  // without ShowText.
  void UserChangedText(const QString& text);
  // WM_COMMAND with `code` to the parent window.
  void Notify(WORD code);

 private:
  DWORD m_templateStyle;
  bool m_userChange = false;
};

// A resource text (UTF-8, mnemonic pairs) in the toolkit's form: "(&X)".
QString DialogTextToQt(const QString& resourceText);
// A toolkit text without its mnemonic marks, for widgets that show them as is.
QString StripMnemonic(const QString& qtText);
