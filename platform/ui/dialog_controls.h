#pragma once
// The controls a dialog template makes: buttons (push, default, check box,
// radio button), labels (text or icon), group boxes, horizontal lines, and
// through edit_control.h and list_controls.h the edits, list boxes and
// combo boxes. Every one is a CWnd with the id of its template entry.
//
// Buttons send BN_CLICKED when clicked (check boxes and radio buttons after
// they changed). A label's mnemonic gives the focus to the control that
// follows it in the template, as a group box's does.

#include "platform/ui/dialog_item.h"

class QAbstractButton;
class QLabel;
class QWidget;
struct DialogItemTemplate;

class CButton : public CDialogItem {
 public:
  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; push buttons 0.
  int GetCheck() const;
  void SetCheck(int check);
  // Clicks it as the user would (if enabled).
  void Click();
  BOOL IsRadioButton() const;
  BOOL IsPushButton() const;
  // BM_GETCHECK, BM_SETCHECK, BM_CLICK.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CButton(QAbstractButton* self, DWORD style);
  void ShowText(const QString& text) override;

 private:
  QAbstractButton* m_button;
};

class CStatic : public CDialogItem {
 public:
  // The control whose focus the mnemonic asks for (null: none).
  void SetMnemonicBuddy(QWidget* buddy);

 protected:
  CStatic(QLabel* self, DWORD style);
  void ShowText(const QString& text) override;

 private:
  QLabel* m_label;
};

// Makes the control of `item` as a child of `parent`, with its id, style
// and text; the caller places it.
CWnd* CreateDialogItem(const DialogItemTemplate& item, QWidget* parent);
