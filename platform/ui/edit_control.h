#pragma once
// CEdit: a single-line edit, or with ES_MULTILINE a multi-line one (read-only
// with ES_READONLY, scroll bars with WS_VSCROLL / WS_HSCROLL, no wrapping
// with WS_HSCROLL or ES_AUTOHSCROLL, a frame with WS_BORDER). A multi-line
// edit's window text has CR LF line ends, as the callers build it; it shows
// them as line breaks.
//
// The text limit of a single-line edit counts code page 932 bytes: what the
// user types or pastes beyond it is cut off, while a text set by code is
// kept whole (the data exchange checks its length). Multi-line edits keep
// no limit. Positions of the selection count characters. Sends EN_CHANGE
// after every change, by the user or by code.

#include "platform/ui/dialog_item.h"

class QWidget;

class CEdit : public CDialogItem {
 public:
  // The most bytes the user can type; 0 for no limit.
  void LimitText(UINT bytes);
  UINT GetLimitText() const { return m_limit; }
  // (0, -1) selects everything, (-1, ...) nothing.
  void SetSel(int start, int end);
  void GetSel(int& start, int& end) const;
  BOOL IsMultiLine() const { return m_multiLine; }
  // EM_LIMITTEXT, EM_SETSEL, EM_GETSEL (start in the low word, end in the high).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CEdit(QWidget* self, DWORD style, bool multiLine);

  // What the control shows, with LF line ends.
  virtual QString Shown() const = 0;
  virtual void SetShown(const QString& text) = 0;
  virtual void SetSelection(int start, int end) = 0;
  virtual void Selection(int& start, int& end) const = 0;
  virtual void SetCursor(int position) = 0;

  void ShowText(const QString& text) override;
  // After every change of what is shown: keeps the window text and sends
  // EN_CHANGE (changes made by ShowText have done so already).
  void ShownChanged();
  // `proposed` with what it adds to the last text cut to the limit; `cursor`
  // then goes after what was kept.
  QString Limit(const QString& proposed, int& cursor) const;

 private:
  UINT m_limit = 0;
  bool m_multiLine;
  bool m_settingText = false;
  QString m_lastShown;  // before the change being handled
};

// Makes the edit of a template entry with `style`.
CWnd* CreateEditControl(QWidget* parent, DWORD style);

// Code page 932 bytes of `text`; with `crLf`, every LF counts two.
size_t Cp932Length(const QString& text, bool crLf);
