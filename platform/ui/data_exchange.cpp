/*
 * Moves values between a dialog's controls and its fields, in the direction m_bSaveAndValidate
 * gives. The DDX functions call PrepareCtrl, which remembers the control, so a DDV check must
 * directly follow the exchange of its own field for a refusal to focus the right control. Fail
 * leaves by an exception: a number refused by DDX_TextInteger is not stored, while a value refused
 * by a DDV check already is.
 */
#include "platform/ui/data_exchange.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cassert>

#include "platform/core/user_interface.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_widgets.h"
#include "platform/ui/sjis_text.h"
#include "res/string_table.h"

namespace {

constexpr unsigned kRefusalStyle = MB_OK | MB_ICONEXCLAMATION;

// Blanks around an optional sign and decimal digits, within 64 bits. The
// toolkit's parse takes spaces and tabs as blanks, but also the other ASCII
// white space, which is no blank here.
bool ParseDialogInteger(const std::string& text, long long& value) {
  if (text.find_first_of("\n\v\f\r") != std::string::npos) return false;
  bool parsed = false;
  // A number beyond 64 bits also fails here: 9223372036854775808 is one too many.
  value = QString::fromStdString(text).toLongLong(&parsed, 10);
  return parsed;
}

}  // namespace

QWidget* CDataExchange::PrepareCtrl(int id) {
  QWidget* control = m_pDlgWnd->GetDlgItem(id);
  assert(control && "data exchange with a control the dialog does not have");
  m_pLastControl = control;
  return control;
}

void CDataExchange::Fail() {
  if (m_pLastControl) m_pDlgWnd->GotoDlgCtrl(m_pLastControl);
  throw CUserException();
}

void DDX_TextInteger(CDataExchange* dx, int id, long long& value, long long min, long long max) {
  QWidget* control = dx->PrepareCtrl(id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    SetDialogWidgetText(control, std::to_string(value));
    return;
  }
  long long parsed = 0;
  // The bounds are those of the field's type, so 40000 for a signed 16-bit field parses but is
  // refused above 32767, with the same message as a text that is no number.
  if (!ParseDialogInteger(DialogWidgetText(control), parsed) || parsed < min || parsed > max) {
    AfxMessageBox(IDS_PARSE_INTEGER, kRefusalStyle);
    dx->Fail();
  }
  value = parsed;
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  QWidget* control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = DialogWidgetText(control);
  } else {
    SetDialogWidgetText(control, value);
  }
}

void DDV_MinMaxInt(CDataExchange* dx, long long value, long long min, long long max) {
  assert(min <= max);
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  AfxMessageBox(FormatMessage2(IDS_PARSE_INTEGER_RANGE, std::to_string(min), std::to_string(max)),
                kRefusalStyle);
  dx->Fail();
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxBytes) {
  assert(maxBytes > 0);
  if (!dx->m_bSaveAndValidate) {
    // Takes effect only when the last prepared control is a line edit; other controls are checked
    // on saving alone.
    if (auto* edit = qobject_cast<QLineEdit*>(dx->GetLastControl())) {
      LimitEditBytes(edit, static_cast<size_t>(maxBytes));
    }
    return;
  }
  // Counts converted bytes, not UTF-8 ones: three kanji take 9 bytes in UTF-8 but 6 in code page
  // 932, so a limit of 6 accepts them.
  if (Utf8ToCp932(value).size() <= static_cast<size_t>(maxBytes)) return;
  AfxMessageBox(FormatMessage1(IDS_PARSE_STRING_SIZE, std::to_string(maxBytes)), kRefusalStyle);
  dx->Fail();
}

void DDX_CheckInteger(CDataExchange* dx, int id, int& value) {
  auto* button = qobject_cast<QAbstractButton*>(dx->PrepareCtrl(id));
  if (!button) return;
  if (dx->m_bSaveAndValidate) {
    value = GetButtonCheck(button);
  } else {
    SetButtonCheck(button, value);
  }
}

void DDX_RadioInteger(CDataExchange* dx, int id, int& value) {
  auto* first = qobject_cast<QRadioButton*>(dx->PrepareCtrl(id));
  if (!first || !first->group()) return;
  // The dialog's groups hold their buttons in template order.
  const QList<QAbstractButton*> group = first->group()->buttons();
  assert(group.front() == first && "a radio exchange starts at the first button of its group");
  if (dx->m_bSaveAndValidate) {
    // With no button checked, indexOf looks for null and gives -1.
    value = static_cast<int>(group.indexOf(first->group()->checkedButton()));
    return;
  }
  for (QAbstractButton* button : group) SetButtonCheck(button, BST_UNCHECKED);
  // An index outside the group, such as -1, checks no button.
  if (value >= 0 && value < group.size()) SetButtonCheck(group[value], BST_CHECKED);
}

void DDX_CBIndexInteger(CDataExchange* dx, int id, int& value) {
  auto* combo = qobject_cast<QComboBox*>(dx->PrepareCtrl(id));
  if (!combo) return;
  if (dx->m_bSaveAndValidate) {
    value = combo->currentIndex();
  } else {
    // An index outside the list selects nothing: with 3 entries, 3 becomes -1.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
  }
}
