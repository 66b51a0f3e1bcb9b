#pragma once
// CListBox and CComboBox (a drop-down list: the user picks, never types).
// Items are UTF-8 strings, indexes count from 0, LB_ERR / CB_ERR (-1) is
// "none" or a refusal. With LBS_SORT / CBS_SORT an added string takes its
// place in case-insensitive order, otherwise it goes to the end.
//
// A selection the user makes sends LBN_SELCHANGE / CBN_SELCHANGE once it is
// made, so GetCurSel answers the new item; one made by code sends nothing.
// A double click on a list item sends LBN_DBLCLK.
// A combo box's window text is the text of its selected item.

#include <QComboBox>
#include <QListWidget>
#include <string>

#include "platform/ui/dialog_item.h"

class CListBox : public QListWidget, public CDialogItem {
 public:
  CListBox(QWidget* parent, DWORD style);

  // The index the string went to.
  int AddString(const std::string& text);
  // At `index`, or at the end for -1; LB_ERR past the end.
  int InsertString(int index, const std::string& text);
  // The items left, or LB_ERR.
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // The selected item, LB_ERR for none.
  int GetCurSel() const;
  // -1 clears the selection; LB_ERR for -1 or an index past the end.
  int SetCurSel(int index);
  // The length in bytes, or LB_ERR.
  int GetText(int index, std::string& text) const;
  // LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
  // LB_SETCURSEL, LB_GETCURSEL, LB_GETCOUNT.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void ShowText(const QString&) override {}

 private:
  bool m_byCode = false;
};

class CComboBox : public QComboBox, public CDialogItem {
 public:
  CComboBox(QWidget* parent, DWORD style);

  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, std::string& text) const;
  // CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
  // CB_SETCURSEL, CB_GETCURSEL, CB_GETCOUNT.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Selects the item with exactly that text, if there is one.
  void ShowText(const QString& text) override;

 private:
  bool m_byCode = false;
  bool m_sorted;
};

CWnd* CreateListBox(QWidget* parent, DWORD style);
CWnd* CreateComboBox(QWidget* parent, DWORD style);
