// CDialog's operations on its controls by id, and the focus among them.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

#include "platform/core/user_interface.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_widgets.h"
#include "res/dialog_templates.h"

// Reaches controls by id and works out where Tab goes next, both by walking m_items in template
// order. The text and check calls look their control up here; the first match wins, so a later
// control with the same id is not reached. Without a match they answer empty text or 0, or do
// nothing.
QWidget* CDialog::GetDlgItem(int id) const {
  for (const Item& item : m_items) {
    if (item.id == id) return item.widget;
  }
  return nullptr;
}

std::string CDialog::GetDlgItemText(int id) const {
  const QWidget* control = GetDlgItem(id);
  return control ? DialogWidgetText(control) : std::string();
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
  if (QWidget* control = GetDlgItem(id)) SetDialogWidgetText(control, text);
}

UINT CDialog::IsDlgButtonChecked(int id) const {
  const auto* button = DlgItem<QAbstractButton>(id);
  return button ? static_cast<UINT>(GetButtonCheck(button)) : 0;
}

int CDialog::GetCheckedRadioButton(int first, int last) const {
  for (const Item& item : m_items) {
    const auto* radio = qobject_cast<const QRadioButton*>(item.widget);
    if (radio && item.id >= first && item.id <= last && radio->isChecked()) return item.id;
  }
  return 0;
}

void CDialog::GotoDlgCtrl(QWidget* control) {
  if (!control) return;
  control->setFocus(Qt::TabFocusReason);
  SelectAllText(control);
}

QWidget* CDialog::GetNextDlgTabItem(QWidget* control, bool previous) const {
  const int count = static_cast<int>(m_items.size());
  if (count == 0) return nullptr;
  int start = control ? IndexOf(control) : -1;
  // Starts just outside the list, so that the first step lands on its end: with 5 items, index 0
  // forward or 4 backward.
  if (start < 0) start = previous ? count : -1;
  // Tab leaves the radio group it is in.
  const auto* currentRadio = qobject_cast<const QRadioButton*>(control);
  const QButtonGroup* currentGroup = currentRadio ? currentRadio->group() : nullptr;
  for (int step = 1; step <= count; ++step) {
    // The added count keeps the index from going negative: from 0 backward with 5 items, -1
    // becomes 4. After a full round the search reaches the starting control itself, so a lone tab
    // stop finds itself.
    const int j = ((previous ? start - step : start + step) % count + count) % count;
    const Item& item = m_items[static_cast<size_t>(j)];
    QWidget* widget = item.widget;
    if (!(item.style & WS_TABSTOP) || !widget->isEnabled() || !widget->isVisibleTo(this) ||
        widget->focusPolicy() == Qt::NoFocus) {
      continue;
    }
    // Entering a radio group lands on its checked button.
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
      if (currentGroup && radio->group() == currentGroup && widget != control) continue;
      // The checked button is returned even if it has no WS_TABSTOP of its own. If none is
      // checked, or it is disabled or hidden, the button just reached takes the focus.
      QAbstractButton* checked = radio->group() ? radio->group()->checkedButton() : nullptr;
      if (checked && checked->isEnabled() && checked->isVisibleTo(this)) return checked;
    }
    return widget;
  }
  return nullptr;
}
