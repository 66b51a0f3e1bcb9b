/*
 * Keeps a control's text in its widget's window title: a change made by code reaches ShowText
 * through the title signal, while one made by the user is only stored.
 */
#include "platform/ui/dialog_item.h"

#include <QWidget>

#include "platform/ui/menu.h"
#include "platform/ui/win_constants.h"
#include "res/dialog_templates.h"

CDialogItem::CDialogItem(QWidget* self, DWORD templateStyle)
    : CWnd(self), m_templateStyle(templateStyle & ~(WS_VISIBLE | WS_DISABLED)) {
  QObject::connect(self, &QWidget::windowTitleChanged, self, [this](const QString& text) {
    if (!m_userChange) ShowText(text);
  });
}

DWORD CDialogItem::GetStyle() const {
  DWORD style = CWnd::GetStyle() | m_templateStyle;
  if (!GetWidget()->isEnabled()) style |= WS_DISABLED;
  return style;
}

// The title signal runs inside setWindowTitle, so the flag covers just this change; without it
// ShowText would write back into the widget being edited.
void CDialogItem::UserChangedText(const QString& text) {
  m_userChange = true;
  GetWidget()->setWindowTitle(text);
  m_userChange = false;
}

// A control without a parent drops the notification.
void CDialogItem::Notify(WORD code) {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), code),
                        reinterpret_cast<LPARAM>(this));
  }
}

QString DialogTextToQt(const QString& resourceText) {
  return MenuTextToQt(resourceText.toStdString());
}

QString StripMnemonic(const QString& qtText) {
  QString out;
  out.reserve(qtText.size());
  for (qsizetype i = 0; i < qtText.size(); ++i) {
    if (qtText[i] == u'&' && i + 1 < qtText.size()) ++i;  // "&&" keeps one, "&x" keeps x
    out += qtText[i];
  }
  return out;
}
