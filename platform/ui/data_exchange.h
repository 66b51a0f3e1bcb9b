#pragma once
// Dialog data exchange: DoDataExchange calls these in order, filling the
// controls from the fields (m_bSaveAndValidate FALSE) or reading and
// checking them (TRUE). A refused field shows its message, gets the focus
// (an edit with its text selected) and ends the exchange: UpdateData answers
// FALSE and the dialog stays. The fields before it have been read already.
//
// Refusals: 61712 "整数を入力してください。" for a text that is not an integer of
// the field's type, 61714 "%1 から %2 迄の整数を入力してください。" with the
// bounds for one out of range, 61716 "%1 文字以内で入力してください。" for a
// text longer than the most bytes of code page 932. Strings are UTF-8.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/ui/win_types.h"

class CDialog;
class QWidget;

// Ends a data exchange that refused a field; UpdateData catches it.
class CUserException : public CException {};

class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control `id`, the one a refusal that follows will focus (an edit
  // with its text selected); null (nothing exchanged) for a missing id.
  QWidget* PrepareCtrl(int id);
  // Focuses the last prepared control and ends the exchange.
  [[noreturn]] void Fail();
  QWidget* GetLastControl() const { return m_pLastControl; }

  BOOL m_bSaveAndValidate;
  CDialog* m_pDlgWnd;

 private:
  QWidget* m_pLastControl = nullptr;
};

// An edit's text as an integer of the field's type (61712 when it is not
// one). BOOL is int here: a check box uses DDX_Check.
void DDX_TextInteger(CDataExchange* dx, int id, long long& value, long long min, long long max);
template <std::integral Int>
void DDX_Text(CDataExchange* dx, int id, Int& value) {
  long long wide = static_cast<long long>(value);
  DDX_TextInteger(dx, id, wide, static_cast<long long>(std::numeric_limits<Int>::min()),
                  static_cast<long long>(std::numeric_limits<Int>::max()));
  if (dx->m_bSaveAndValidate) value = static_cast<Int>(wide);
}
void DDX_Text(CDataExchange* dx, int id, std::string& value);

// Saving only: `value` within min..max, else 61714 with the bounds.
void DDV_MinMaxInt(CDataExchange* dx, long long value, long long min, long long max);
// Saving: at most `maxBytes` bytes of code page 932, else 61716. Loading:
// the last prepared edit takes that limit, so longer input is refused as it
// is typed.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxBytes);

// BST_UNCHECKED or BST_CHECKED.
void DDX_CheckInteger(CDataExchange* dx, int id, int& value);
// The index of the checked button in the radio group that starts at `id`,
// -1 for none.
void DDX_RadioInteger(CDataExchange* dx, int id, int& value);
// The selected index of a combo box, -1 for none.
void DDX_CBIndexInteger(CDataExchange* dx, int id, int& value);

// The same for fields of any integer width.
template <std::integral Int>
void ExchangeAsInt(CDataExchange* dx, int id, Int& value,
                   void (*exchange)(CDataExchange*, int, int&)) {
  int narrow = static_cast<int>(value);
  exchange(dx, id, narrow);
  if (dx->m_bSaveAndValidate) value = static_cast<Int>(narrow);
}
template <std::integral Int>
void DDX_Check(CDataExchange* dx, int id, Int& value) {
  ExchangeAsInt(dx, id, value, DDX_CheckInteger);
}
template <std::integral Int>
void DDX_Radio(CDataExchange* dx, int id, Int& value) {
  ExchangeAsInt(dx, id, value, DDX_RadioInteger);
}
template <std::integral Int>
void DDX_CBIndex(CDataExchange* dx, int id, Int& value) {
  ExchangeAsInt(dx, id, value, DDX_CBIndexInteger);
}
