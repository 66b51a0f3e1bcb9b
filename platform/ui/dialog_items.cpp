// CDialog's operations on its controls by id, and the focus among them.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <limits>

#include "platform/core/user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/edit_control.h"
#include "res/dialog_templates.h"

namespace {

CButton* AsButton(CWnd* wnd) { return dynamic_cast<CButton*>(wnd); }

bool IsRadio(CWnd* wnd) {
  const CButton* button = AsButton(wnd);
  return button && button->IsRadioButton();
}

}  // namespace

std::string CDialog::GetDlgItemText(int id) const {
  const CWnd* control = GetDlgItem(static_cast<UINT>(id));
  return control ? control->GetWindowText() : std::string();
}

int CDialog::GetDlgItemText(int id, std::string& text) const {
  text = GetDlgItemText(id);
  return static_cast<int>(text.size());
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
  if (CWnd* control = GetDlgItem(static_cast<UINT>(id))) control->SetWindowText(text);
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  long long value = 0;
  const BOOL parsed = ParseDialogInteger(GetDlgItemText(id), value);
  const long long min = isSigned ? std::numeric_limits<int>::min() : 0;
  const long long max =
      isSigned ? std::numeric_limits<int>::max() : std::numeric_limits<UINT>::max();
  const BOOL ok = parsed && value >= min && value <= max;
  if (translated) *translated = ok;
  return ok ? static_cast<UINT>(value) : 0;
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemText(id, isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value));
}

void CDialog::CheckDlgButton(int id, UINT check) {
  if (CButton* button = AsButton(GetDlgItem(static_cast<UINT>(id)))) {
    button->SetCheck(static_cast<int>(check));
  }
}

UINT CDialog::IsDlgButtonChecked(int id) const {
  const CButton* button = AsButton(GetDlgItem(static_cast<UINT>(id)));
  return button ? static_cast<UINT>(button->GetCheck()) : 0;
}

void CDialog::CheckRadioButton(int first, int last, int check) {
  for (const Item& item : m_items) {
    const int id = static_cast<int>(item.wnd->GetDlgCtrlID());
    if (id < first || id > last || !IsRadio(item.wnd)) continue;
    AsButton(item.wnd)->SetCheck(id == check ? BST_CHECKED : BST_UNCHECKED);
  }
}

int CDialog::GetCheckedRadioButton(int first, int last) const {
  for (const Item& item : m_items) {
    const int id = static_cast<int>(item.wnd->GetDlgCtrlID());
    if (id >= first && id <= last && IsRadio(item.wnd) &&
        AsButton(item.wnd)->GetCheck() == BST_CHECKED) {
      return id;
    }
  }
  return 0;
}

LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* control = GetDlgItem(static_cast<UINT>(id));
  return control ? control->SendMessage(message, wParam, lParam) : 0;
}

std::vector<CButton*> CDialog::GetRadioGroup(int firstId) const {
  std::vector<CButton*> group;
  size_t i = 0;
  while (i < m_items.size() && m_items[i].wnd->GetDlgCtrlID() != static_cast<UINT>(firstId)) ++i;
  if (i == m_items.size() || !IsRadio(m_items[i].wnd)) return group;
  for (size_t j = i; j < m_items.size(); ++j) {
    if (j > i && (m_items[j].style & WS_GROUP)) break;
    if (IsRadio(m_items[j].wnd)) group.push_back(AsButton(m_items[j].wnd));
  }
  return group;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (!control) return;
  control->GetWidget()->setFocus(Qt::TabFocusReason);
  if (auto* edit = dynamic_cast<CEdit*>(control)) edit->SetSel(0, -1);
}

void CDialog::NextDlgCtrl() { focusNextPrevChild(true); }

void CDialog::PrevDlgCtrl() { focusNextPrevChild(false); }

CWnd* CDialog::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  const int count = static_cast<int>(m_items.size());
  if (count == 0) return nullptr;
  int start = control ? IndexOf(control->GetWidget()) : -1;
  if (start < 0) start = previous ? count : -1;
  // Tab leaves the radio group it is in.
  const QButtonGroup* currentGroup =
      IsRadio(control) ? static_cast<QAbstractButton*>(control->GetWidget())->group() : nullptr;
  for (int step = 1; step <= count; ++step) {
    const int j = ((previous ? start - step : start + step) % count + count) % count;
    const Item& item = m_items[static_cast<size_t>(j)];
    const QWidget* widget = item.wnd->GetWidget();
    if (!(item.style & WS_TABSTOP) || !widget->isEnabled() || !widget->isVisibleTo(this) ||
        widget->focusPolicy() == Qt::NoFocus) {
      continue;
    }
    // Entering a radio group lands on its checked button.
    if (IsRadio(item.wnd)) {
      const auto* button = static_cast<const QAbstractButton*>(widget);
      if (currentGroup && button->group() == currentGroup && item.wnd != control) continue;
      QAbstractButton* checked = button->group() ? button->group()->checkedButton() : nullptr;
      if (checked && checked->isEnabled() && checked->isVisibleTo(this)) {
        return CWnd::FromWidget(checked);
      }
    }
    return item.wnd;
  }
  return nullptr;
}

void CDialog::SetDefID(UINT id) {
  for (const Item& item : m_items) {
    if (auto* button = qobject_cast<QPushButton*>(item.wnd->GetWidget())) {
      button->setDefault(item.wnd->GetDlgCtrlID() == id);
    }
  }
}

UINT CDialog::GetDefID() const {
  for (const Item& item : m_items) {
    const auto* button = qobject_cast<const QPushButton*>(item.wnd->GetWidget());
    if (button && button->isDefault()) return item.wnd->GetDlgCtrlID();
  }
  return IDOK;
}

void CDialog::SetActiveWindow() {
  if (isHidden()) show();
  raise();
  activateWindow();
}
