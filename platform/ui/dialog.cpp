/*
 * Builds dialogs from templates and runs them, modal in DoModal or modeless from CreateIndirect
 * until DestroyWindow. Both use MakeWindow to size the window and create the controls, after which
 * OnInitDialog fills them. Control notifications, Enter, Escape, F1 and the close box lead to
 * OnCommand and on to the command table, where a derived class can replace OK, Cancel and help.
 * EndDialog records the result and hides the window; the controls go later, in DestroyControls.
 * The flags m_created, m_ended and m_modal tell these steps which stage the dialog is in.
 */
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_widgets.h"
#include "platform/ui/font.h"
#include "platform/ui/help.h"
#include "platform/ui/modal_scope.h"
#include "platform/ui/win_app.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

namespace {

constexpr int kDialogUnitsX = 4;  // dialog units in an average character width
constexpr int kDialogUnitsY = 8;  // dialog units in a character height
constexpr char kLatinLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLatinLetterCount = 52;
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

QWidget* OwnerWidget(CWnd* parent) {
  // A dialog without a parent belongs to the main window, if there is one.
  if (!parent) parent = AfxGetMainWnd();
  return parent ? parent->GetWidget()->window() : nullptr;
}

bool TakesFocus(const QWidget* widget) { return widget->focusPolicy() != Qt::NoFocus; }

// The font a template names: "System" is the Japanese fixed-pitch family the
// stock system font uses (else the application's), other names as they are.
QFont DialogTemplateFont(const DialogTemplate& dialogTemplate) {
  QString family = QString::fromUtf8(dialogTemplate.fontName ? dialogTemplate.fontName : "");
  if (family.isEmpty() || family.compare(u"System", Qt::CaseInsensitive) == 0) {
    family = GetStockFont(SYSTEM_FONT)->GetQFont().family();
    if (family.isEmpty()) family = QApplication::font().family();
  }
  QFont font(family);
  if (dialogTemplate.fontPointSize > 0) font.setPointSize(dialogTemplate.fontPointSize);
  return font;
}

// The average width of the Latin letters and the height of a line, in pixels.
CSize DialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average over the letters, rounded, as the original system computes it.
  const int letters = metrics.horizontalAdvance(QString::fromLatin1(kLatinLetters));
  // Rounds half up in whole numbers: letters 390 pixels wide average 7.5, and 390 / 26 = 15, (15 +
  // 1) / 2 = 8; for 364 it is 14, then 7.
  const int baseX = (letters / (kLatinLetterCount / 2) + 1) / 2;
  return CSize(std::max(baseX, 1), std::max(metrics.height(), 1));
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
    : QDialog(nullptr, kDialogFlags),
      CWnd(this),
      m_nIDHelp(templateId),
      m_pParentWnd(parent),
      m_nIDTemplate(templateId) {
  AddCommand(IDOK, &CDialog::OnOK);
  AddCommand(IDCANCEL, &CDialog::OnCancel);
  AddCommand(ID_HELP, &CDialog::OnHelp);
}

const DialogTemplate* CDialog::Template() const {
  return m_lpDialogTemplate ? m_lpDialogTemplate : FindDialogTemplate(m_nIDTemplate);
}

BOOL CDialog::MakeWindow(CWnd* parent) {
  const DialogTemplate* dialogTemplate = Template();
  if (m_created || !dialogTemplate) return FALSE;
  if (parent) m_pParentWnd = parent;
  // The flags are given again because setParent without them would make the dialog a child widget
  // inside its owner.
  setParent(OwnerWidget(m_pParentWnd), kDialogFlags);
  setFont(DialogTemplateFont(*dialogTemplate));
  // The font must be set before this, and DialogRect needs the units for the window and every
  // control.
  m_baseUnits = DialogBaseUnits(font());
  const QRect client = DialogRect(0, 0, dialogTemplate->cx, dialogTemplate->cy);
  setFixedSize(client.size());
  SetWindowText(dialogTemplate->caption ? dialogTemplate->caption : "");
  // Reset before the hooks run, so that an EndDialog called from OnCreate or OnInitDialog is not
  // lost.
  m_ended = false;
  m_nModalResult = -1;
  CREATESTRUCT cs;
  // No controls exist yet at this point; work on them belongs in OnInitDialog.
  if (OnCreate(&cs) == -1) {
    OnDestroy();
    setParent(nullptr, kDialogFlags);
    return FALSE;
  }
  BuildControls(*dialogTemplate);
  m_created = true;
  return TRUE;
}

void CDialog::BuildControls(const DialogTemplate& dialogTemplate) {
  for (size_t i = 0; i < dialogTemplate.count; ++i) {
    const DialogItemTemplate& item = dialogTemplate.items[i];
    const int id = static_cast<int>(item.id);
    QWidget* widget = CreateDialogWidget(item, this, [this, id](WORD code) { Notify(id, code); });
    QRect rect = DialogRect(item.x, item.y, item.cx, item.cy);
    // A drop-down list's height is that of its open list; closed it is one line.
    if (qobject_cast<QComboBox*>(widget)) rect.setHeight(widget->sizeHint().height());
    widget->setGeometry(rect);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // Enter is the dialog's: no push button becomes default by taking the focus.
      button->setAutoDefault(false);
    }
    // Put behind its siblings, or the box could cover the controls it surrounds and take their
    // clicks.
    if (item.control == DialogControl::GroupBox) widget->lower();
    widget->setVisible(true);
    // m_items keeps template order, which radio groups, label buddies and the tab order all rely
    // on.
    m_items.push_back({id, widget, item.style});
  }
  GroupRadioButtons();
  SetMnemonicBuddies();
  QWidget* previousStop = nullptr;
  for (const Item& item : m_items) {
    if (!TakesFocus(item.widget)) continue;
    if (previousStop) QWidget::setTabOrder(previousStop, item.widget);
    previousStop = item.widget;
  }
}

void CDialog::SetMnemonicBuddies() {
  for (size_t i = 0; i < m_items.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(m_items[i].widget);
    if (!label) continue;
    // A label's mnemonic leads to the next control that can take the focus.
    for (size_t j = i + 1; j < m_items.size(); ++j) {
      if (TakesFocus(m_items[j].widget)) {
        label->setBuddy(m_items[j].widget);
        SetDialogWidgetText(label, DialogWidgetText(label));
        break;
      }
    }
  }
}

void CDialog::GroupRadioButtons() {
  QButtonGroup* group = nullptr;
  for (const Item& item : m_items) {
    // Any item with WS_GROUP ends the current group, not only a radio button. Two radio buttons,
    // an edit with WS_GROUP and a third radio button make two groups, the third button alone in
    // its own.
    if (item.style & WS_GROUP) group = nullptr;
    auto* button = qobject_cast<QRadioButton*>(item.widget);
    if (!button) continue;
    if (!group) {
      group = new QButtonGroup(this);
      group->setExclusive(true);
      m_groups.push_back(group);
    }
    group->addButton(button);
  }
}

void CDialog::DestroyControls() {
  if (!m_created) return;
  // Runs while the controls still exist, so an override can read them.
  OnDestroy();
  m_created = false;
  // Deleted later: the control whose click ended the dialog may still be
  // handling it.
  for (const Item& item : m_items) {
    QWidget* widget = item.widget;
    widget->hide();
    // Detached at once, so that the dialog can be built again before the event loop deletes the
    // old controls.
    widget->setParent(nullptr);
    widget->deleteLater();
  }
  for (QButtonGroup* group : m_groups) group->deleteLater();
  m_items.clear();
  m_groups.clear();
}

int CDialog::DoModal() {
  if (!MakeWindow(nullptr)) return -1;
  m_modal = true;
  setWindowModality(Qt::ApplicationModal);
  // FALSE from OnInitDialog means that it has placed the focus itself.
  if (OnInitDialog()) FocusFirst();
  // OnInitDialog may have ended the dialog already; the loop must not start then, as nothing would
  // be left to end it.
  if (!m_ended) ExecModal(*this);
  // A loop left without EndDialog counts as Cancel.
  if (!m_ended) m_nModalResult = IDCANCEL;
  // Copied before OnDestroy and PostNcDestroy run, so nothing they do to the object changes the
  // answer.
  const int result = m_nModalResult;
  DestroyControls();
  hide();
  m_modal = false;
  // The owner must not delete an object that its caller keeps.
  setParent(nullptr, kDialogFlags);
  PostNcDestroy();
  return result;
}

BOOL CDialog::CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent) {
  if (!dialogTemplate || m_created) return FALSE;
  // Keeps the pointer, not a copy; from now on Template prefers it to the template id.
  m_lpDialogTemplate = dialogTemplate;
  if (m_nIDHelp == 0) m_nIDHelp = dialogTemplate->id;
  if (!MakeWindow(parent)) return FALSE;
  m_modal = false;
  setWindowModality(Qt::NonModal);
  const BOOL focusFirst = OnInitDialog();
  // Ended during initialization: the window is never shown, but its controls remain until
  // DestroyWindow.
  if (m_ended) return TRUE;
  if (focusFirst) FocusFirst();
  show();
  return TRUE;
}

int CDialog::OnCreate(LPCREATESTRUCT) { return 0; }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    // The fields exchanged before a refusal keep their new values, as nothing is rolled back.
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnHelp() {
  AfxWinHelp(static_cast<DWORD>(HID_BASE_RESOURCE + m_nIDHelp), HELP_CONTEXT);
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_ended = true;
  // A modal dialog leaves its loop and DoModal cleans up. A modeless one is only hidden and still
  // needs DestroyWindow.
  if (m_modal) {
    QDialog::done(result);
  } else {
    hide();
  }
}

BOOL CDialog::DestroyWindow() {
  // A modal dialog is refused here, since DoModal is still using its controls; EndDialog is the
  // way to close it.
  if (m_modal || !m_created) return FALSE;
  // While this is set, focusNextPrevChild leaves focus moves to the toolkit instead of searching
  // items that are going away.
  m_destroying = true;
  hide();
  DestroyControls();
  m_destroying = false;
  PostNcDestroy();
  return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const WORD code = HIWORD(static_cast<DWORD>(wParam));
  // Clicks and selection changes are the control's command.
  if (code != BN_CLICKED && code != CBN_SELCHANGE) return FALSE;
  return OnCmdMsg(id, CN_COMMAND);
}

void CDialog::Notify(int id, WORD code) {
  // Controls being made from the template notify nobody yet.
  if (!m_created) return;
  OnCommand(MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(id)));
}

// Code 0 equals BN_CLICKED, so the command passes OnCommand like a button click, but with no
// control in the second parameter.
void CDialog::SendCommand(UINT id) { OnCommand(MAKELONG(static_cast<WORD>(id), 0), 0); }

void CDialog::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries KeypadModifier, which must not make it count as a modified key.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      QPushButton* target = qobject_cast<QPushButton*>(focusWidget());
      if (target && IndexOf(target) < 0) target = nullptr;
      // Without a focused push button, the first default one in template order is taken; failing
      // that, Enter means IDOK.
      for (size_t i = 0; !target && i < m_items.size(); ++i) {
        auto* button = qobject_cast<QPushButton*>(m_items[i].widget);
        if (button && button->isDefault()) target = button;
      }
      if (!target) {
        SendCommand(IDOK);
      } else if (target->isEnabled() && target->isVisibleTo(this)) {
        target->click();
      }
      return;
    }
    case Qt::Key_Escape: SendCommand(IDCANCEL); return;
    case Qt::Key_F1: SendCommand(ID_HELP); return;
    default: QDialog::keyPressEvent(event); return;
  }
}

void CDialog::closeEvent(QCloseEvent* event) {
  // The window must not close by itself, because an OnCancel override may decide to keep the
  // dialog open.
  event->ignore();
  SendCommand(IDCANCEL);
}

// The toolkit's own accept and reject also go through the commands, so neither closes the dialog
// without OnOK or OnCancel.
void CDialog::accept() { SendCommand(IDOK); }

void CDialog::reject() { SendCommand(IDCANCEL); }

bool CDialog::focusNextPrevChild(bool next) {
  if (m_destroying || m_items.empty()) return QDialog::focusNextPrevChild(next);
  const int index = IndexOf(focusWidget());
  QWidget* current = index >= 0 ? m_items[static_cast<size_t>(index)].widget : nullptr;
  if (QWidget* target = GetNextDlgTabItem(current, !next)) {
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    SelectAllText(target);
  }
  // Reports success even when no control was found, which keeps the focus from leaving the dialog.
  return true;
}

int CDialog::IndexOf(const QWidget* widget) const {
  // Climbs through the parents, because the focus may be in an inner part of a control, such as
  // the edit inside a combo box.
  for (; widget && widget != this; widget = widget->parentWidget()) {
    for (size_t i = 0; i < m_items.size(); ++i) {
      if (m_items[i].widget == widget) return static_cast<int>(i);
    }
  }
  return -1;
}

void CDialog::FocusFirst() { GotoDlgCtrl(GetNextDlgTabItem(nullptr, false)); }

QRect CDialog::DialogRect(int x, int y, int cx, int cy) const {
  const int bx = m_baseUnits.cx, by = m_baseUnits.cy;
  // Multiplies before dividing to lose less in rounding down: with base units 7 by 16, x 10 gives
  // 70 / 4 = 17 and y 14 gives 224 / 8 = 28.
  return QRect(x * bx / kDialogUnitsX, y * by / kDialogUnitsY, cx * bx / kDialogUnitsX,
               cy * by / kDialogUnitsY);
}
