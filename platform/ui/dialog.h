#pragma once
// CDialog: a dialog made from a template (res/dialog_templates.h) of plain
// Qt widgets (dialog_widgets.h), found by id with GetDlgItem or, of a kind,
// DlgItem<QLineEdit>(id). Dialog units become pixels by the font's base
// units (x * baseX / 4, y * baseY / 8). Tab visits the WS_TABSTOP controls
// in template order, entering a radio group at its checked button; radio
// buttons from one WS_GROUP control to the next are one exclusive group.
//
// Enter presses the focused push button, else the default one, else sends
// IDOK; Esc and the close box send IDCANCEL, F1 ID_HELP. A label's mnemonic
// focuses the next control that can take it. Notifications reach OnCommand;
// clicks and selection changes then go through the command table as the
// control's id (IDOK -> OnOK, IDCANCEL -> OnCancel, ID_HELP -> OnHelp).
//
// The controls exist from creation until EndDialog ends DoModal or
// DestroyWindow a modeless dialog; the object lives on. PostNcDestroy runs
// last (a self-deleting modeless dialog deletes itself there).

#include <QDialog>
#include <string>
#include <vector>

#include "platform/ui/control_constants.h"
#include "platform/ui/create_context.h"
#include "platform/ui/wnd.h"

class QButtonGroup;
class CDataExchange;
struct DialogTemplate;

class CDialog : public QDialog, public CWnd {
 public:
  // The template is looked up when the window is made; its id is the help id.
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);

  // Makes the window, runs OnInitDialog, shows it modally and returns the
  // result given to EndDialog; -1 when the window could not be made.
  virtual int DoModal();
  // Modeless: as DoModal, but returns at once; FALSE when the window could
  // not be made or exists already.
  BOOL CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);

  // -1 stops the window from being made; the controls do not exist yet.
  virtual int OnCreate(LPCREATESTRUCT cs);
  // The base fills the controls; TRUE focuses the first tab stop.
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange*) {}
  // TRUE reads and checks the controls, FALSE fills them. Answers FALSE when
  // a field was refused (its message shown, it focused).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // UpdateData(TRUE), then EndDialog(IDOK) if it passed.
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnHelp();  // the help id's topic
  // Ends DoModal with `result`; a modeless dialog is hidden.
  void EndDialog(int result);
  // Before the controls go.
  virtual void OnDestroy() {}
  virtual void PostNcDestroy() {}
  // Modeless only: hides the dialog and its controls go.
  BOOL DestroyWindow() override;
  BOOL IsWindowCreated() const { return m_created; }

  // LOWORD(wParam) the id, HIWORD the code, lParam the control's QWidget*
  // (0 for commands from no control).
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

  // Null while the window is not made, for a missing id, and from DlgItem
  // for a control of another kind.
  QWidget* GetDlgItem(int id) const;
  template <class Widget>
  Widget* DlgItem(int id) const {
    return dynamic_cast<Widget*>(GetDlgItem(id));
  }
  // UTF-8, in the resource's mnemonic form for buttons and labels.
  std::string GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const std::string& text);
  UINT IsDlgButtonChecked(int id) const;
  // The id of the first checked radio button with an id first..last, or 0.
  int GetCheckedRadioButton(int first, int last) const;

  // Focus as Tab gives it: an edit has its text selected.
  void GotoDlgCtrl(QWidget* control);

  UINT m_nIDHelp;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // The toolkit's own ways to end a dialog send the commands instead.
  void accept() override;
  void reject() override;
  // Dialog units to pixels.
  QRect DialogRect(int x, int y, int cx, int cy) const;

  // A template of the derived class's own instead of the id's (kept by it).
  const DialogTemplate* m_lpDialogTemplate = nullptr;
  // The owner; null for the main window.
  CWnd* m_pParentWnd;

 private:
  struct Item {
    int id;
    QWidget* widget;
    DWORD style;
  };

  const DialogTemplate* Template() const;
  BOOL MakeWindow(CWnd* parent);
  void BuildControls(const DialogTemplate& dialogTemplate);
  void GroupRadioButtons();
  // OnDestroy, the controls go, PostNcDestroy.
  void DestroyControls();
  void SetMnemonicBuddies();
  void FocusFirst();
  int IndexOf(const QWidget* widget) const;
  // The tab stop after (or before) `control` in template order, wrapping;
  // null `control` starts at the beginning (or the end).
  QWidget* GetNextDlgTabItem(QWidget* control, bool previous) const;
  void Notify(int id, WORD code);
  void SendCommand(UINT id);

  UINT m_nIDTemplate;
  std::vector<Item> m_items;
  std::vector<QButtonGroup*> m_groups;
  CSize m_baseUnits;
  bool m_created = false;
  bool m_modal = false;
  bool m_ended = false;
  bool m_destroying = false;
  int m_nModalResult = -1;
};
