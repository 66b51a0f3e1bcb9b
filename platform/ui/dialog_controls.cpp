/*
 * Makes the control for each template entry and lets it be driven through CWnd. Each concrete
 * control class here inherits both a toolkit widget and a CDialogItem, so one object is both.
 * CreateDialogItem picks the class, then sets the id, the text and the enabled state. A text set
 * through CWnd comes back to the class's ShowText, and a button's click goes out to the parent
 * through Notify.
 */
#include "platform/ui/dialog_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <cassert>

#include "platform/ui/edit_control.h"
#include "platform/ui/list_controls.h"
#include "res/dialog_templates.h"
#include "res/images.h"

namespace {

// The widget base comes first, so it is already built when CButton's constructor receives it and
// connects to its signal. The classes below keep the same order.
class PushButton : public QPushButton, public CButton {
 public:
  PushButton(QWidget* parent, DWORD style) : QPushButton(parent), CButton(this, style) {}
};

class CheckBox : public QCheckBox, public CButton {
 public:
  CheckBox(QWidget* parent, DWORD style) : QCheckBox(parent), CButton(this, style) {}
};

class RadioButton : public QRadioButton, public CButton {
 public:
  RadioButton(QWidget* parent, DWORD style) : QRadioButton(parent), CButton(this, style) {
    // The dialog groups its radio buttons; siblings are not one group here.
    setAutoExclusive(false);
  }
};

class Label : public QLabel, public CStatic {
 public:
  Label(QWidget* parent, DWORD style) : QLabel(parent), CStatic(this, style) {}
};

class IconLabel : public QLabel, public CDialogItem {
 public:
  IconLabel(QWidget* parent, DWORD style, uint32_t iconId)
      : QLabel(parent), CDialogItem(this, style) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (const ImageResource* icon = FindIconResource(iconId)) setPixmap(QPixmap(icon->xpm));
  }

 protected:
  // The text stays in the window title only: putting it on the label would replace the pixmap.
  void ShowText(const QString&) override {}
};

// A frame drawn around other controls, which stay its siblings: it lies
// beneath them and lets the mouse through.
class GroupBox : public QGroupBox, public CDialogItem {
 public:
  GroupBox(QWidget* parent, DWORD style) : QGroupBox(parent), CDialogItem(this, style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void ShowText(const QString& text) override { setTitle(DialogTextToQt(text)); }
};

class HorizontalLine : public QFrame, public CDialogItem {
 public:
  HorizontalLine(QWidget* parent, DWORD style) : QFrame(parent), CDialogItem(this, style) {
    setFrameStyle(QFrame::HLine | QFrame::Sunken);
  }

 protected:
  void ShowText(const QString&) override {}
};

}  // namespace

// Setting the check from code does not raise the clicked signal, so SetCheck sends no BN_CLICKED,
// while Click does.
CButton::CButton(QAbstractButton* self, DWORD style) : CDialogItem(self, style), m_button(self) {
  QObject::connect(self, &QAbstractButton::clicked, self, [this] { Notify(BN_CLICKED); });
}

// Only a check box has a third state; a button that cannot be checked falls through to
// BST_UNCHECKED.
int CButton::GetCheck() const {
  if (const auto* box = qobject_cast<const QCheckBox*>(m_button)) {
    switch (box->checkState()) {
      case Qt::Checked: return BST_CHECKED;
      case Qt::PartiallyChecked: return BST_INDETERMINATE;
      default: return BST_UNCHECKED;
    }
  }
  return m_button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  if (auto* box = qobject_cast<QCheckBox*>(m_button)) {
    // SetCheck(BST_CHECKED) or SetCheck(BST_UNCHECKED) takes the third state away again, so later
    // clicks just switch between checked and unchecked.
    box->setTristate(check == BST_INDETERMINATE);
    box->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                       : check                    ? Qt::Checked
                                                  : Qt::Unchecked);
    return;
  }
  if (!m_button->isCheckable()) return;
  QButtonGroup* group = m_button->group();
  // An exclusive group would keep its checked button checked.
  const bool exclusive = group && group->exclusive();
  // Lifted only to uncheck: SetCheck(0) on the group's checked button then leaves none checked.
  // Checking needs no lifting, as the group unchecks the other button itself.
  if (exclusive && !check) group->setExclusive(false);
  m_button->setChecked(check != BST_UNCHECKED);
  if (exclusive && !check) group->setExclusive(true);
}

void CButton::Click() {
  if (m_button->isEnabled()) m_button->click();
}

BOOL CButton::IsRadioButton() const {
  return qobject_cast<const QRadioButton*>(m_button) != nullptr;
}

BOOL CButton::IsPushButton() const { return qobject_cast<const QPushButton*>(m_button) != nullptr; }

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: SetCheck(static_cast<int>(wParam)); return 0;
    case BM_CLICK: Click(); return 0;
    default: return CDialogItem::WindowProc(message, wParam, lParam);
  }
}

void CButton::ShowText(const QString& text) { m_button->setText(DialogTextToQt(text)); }

CStatic::CStatic(QLabel* self, DWORD style) : CDialogItem(self, style), m_label(self) {
  self->setTextFormat(Qt::PlainText);
  Qt::Alignment horizontal = Qt::AlignLeft;
  // The types are values within SS_TYPEMASK, not single flags, so they are compared after masking;
  // types not named here stay left aligned.
  if ((style & SS_TYPEMASK) == SS_CENTER) horizontal = Qt::AlignHCenter;
  if ((style & SS_TYPEMASK) == SS_RIGHT) horizontal = Qt::AlignRight;
  self->setAlignment(horizontal | Qt::AlignTop);
  self->setWordWrap((style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP);
}

// The buddy goes first, because ShowText looks at it to decide about the marks. The window title
// still holds the full resource text, so a mark stripped earlier can come back: a toolkit text
// "(&X)" shows as "(X)" until there is a buddy.
void CStatic::SetMnemonicBuddy(QWidget* buddy) {
  m_label->setBuddy(buddy);
  ShowText(GetWidget()->windowTitle());
}

void CStatic::ShowText(const QString& text) {
  if (GetStyle() & SS_NOPREFIX) {
    m_label->setText(text);
    return;
  }
  // Without a buddy the toolkit would show the marks themselves.
  const QString shown = DialogTextToQt(text);
  m_label->setText(m_label->buddy() ? shown : StripMnemonic(shown));
}

CWnd* CreateDialogItem(const DialogItemTemplate& item, QWidget* parent) {
  CWnd* wnd = nullptr;
  switch (item.control) {
    case DialogControl::PushButton:
    case DialogControl::DefPushButton: {
      auto* button = new PushButton(parent, item.style);
      button->setDefault(item.control == DialogControl::DefPushButton);
      wnd = button;
      break;
    }
    case DialogControl::CheckBox: wnd = new CheckBox(parent, item.style); break;
    case DialogControl::RadioButton: wnd = new RadioButton(parent, item.style); break;
    case DialogControl::Edit: wnd = CreateEditControl(parent, item.style); break;
    case DialogControl::Static: wnd = new Label(parent, item.style); break;
    case DialogControl::GroupBox: wnd = new GroupBox(parent, item.style); break;
    case DialogControl::ListBox: wnd = CreateListBox(parent, item.style); break;
    case DialogControl::ComboBox: wnd = CreateComboBox(parent, item.style); break;
    case DialogControl::HorizontalLine: wnd = new HorizontalLine(parent, item.style); break;
    case DialogControl::Icon: wnd = new IconLabel(parent, item.style, item.iconId); break;
  }
  assert(wnd);
  wnd->SetDlgCtrlID(item.id);
  // Set only now that the object is complete: the title change calls the virtual ShowText, which
  // needs the derived class in place.
  wnd->SetWindowText(item.text ? item.text : "");
  QWidget* widget = wnd->GetWidget();
  // CDialogItem drops WS_DISABLED from the style it keeps and reads it back from the widget, so
  // the template's bit has to be applied to the widget here.
  widget->setEnabled(!(item.style & WS_DISABLED));
  // The dialog decides where Tab goes; a click or a mnemonic may focus any.
  if (widget->focusPolicy() != Qt::NoFocus) widget->setFocusPolicy(Qt::StrongFocus);
  return wnd;
}
