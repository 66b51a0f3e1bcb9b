/*
 * Builds a fixed, icon-only toolbar out of the frame's command actions. LoadBitmap joins the
 * separate images into one strip, and SetButtons cuts it up again, one picture for each id that is
 * not a separator. The command actions come from the frame and are only taken off the bar, while
 * the separators are the bar's own to delete.
 */
#include "platform/ui/tool_bar.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/frame_services.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_convert.h"
#include "res/images.h"
#include "res/string_ids.h"

QImage LoadToolbarBitmap(UINT resourceId) {
  if (!ToolbarImage(resourceId, 0)) return QImage();
  QImage strip(kToolbarImageWidth * kToolbarImageCount, kToolbarImageHeight, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  for (int i = 0; i < kToolbarImageCount; ++i) {
    painter.drawImage(i * kToolbarImageWidth, 0, QImage(ToolbarImage(resourceId, i)));
  }
  return strip;
}

CToolBar::CToolBar(QWidget* parent) : QToolBar(parent), CControlBar(this) {
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }

BOOL CToolBar::LoadBitmap(UINT resourceId) {
  m_strip = LoadToolbarBitmap(resourceId);
  return !m_strip.isNull();
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  FrameServices* frame = Frame();
  if (!frame || m_strip.isNull() || count < 0) return FALSE;
  // Lets a second call replace the buttons. actions() returns a copy of the list, so removing
  // items does not disturb the loop.
  for (QAction* item : actions()) {
    removeAction(item);
    if (item->parent() == this) delete item;  // a separator
  }
  int image = 0;
  for (int i = 0; i < count; ++i) {
    if (ids[i] == ID_SEPARATOR) {
      addSeparator();
      continue;
    }
    // Separators use up no picture, so the check counts images, not ids. In a strip 48 wide, the
    // fourth button would need 64 and fails; the three before it stay on the bar.
    if ((image + 1) * kToolbarImageWidth > m_strip.width()) return FALSE;
    QAction* action = frame->GetCommandAction(ids[i]);
    action->setIcon(QPixmap::fromImage(
        m_strip.copy(image * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight)));
    addAction(action);
    // A tooltip event goes to the button under the pointer, not to the bar, so event() alone would
    // not catch it.
    if (QWidget* button = widgetForAction(action)) button->installEventFilter(this);
    ++image;
  }
  return TRUE;
}

LRESULT CToolBar::OnHelpHitTest(CPoint point) {
  const QAction* item = actionAt(ToQPoint(point));
  if (!item || item->isSeparator() || !item->data().isValid()) return 0;
  return HID_BASE_COMMAND + item->data().toUInt();
}

bool CToolBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  return QToolBar::eventFilter(watched, event);
}

bool CToolBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  if (event->type() == QEvent::Leave) {
    // Leaving the bar puts the idle message back in place of the last button's prompt.
    if (FrameServices* frame = Frame()) frame->SetMessageText(IDS_IDLE_MESSAGE);
  }
  return QToolBar::event(event);
}
