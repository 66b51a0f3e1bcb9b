#include "platform/ui/tool_bar.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/frame_wnd.h"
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
  if (!m_pDockSite || m_strip.isNull() || count < 0) return FALSE;
  for (QAction* item : m_items) {
    if (item->isSeparator()) {
      delete item;
    } else {
      removeAction(item);
    }
  }
  m_items.clear();
  m_ids.clear();
  int image = 0;
  for (int i = 0; i < count; ++i) {
    m_ids.push_back(ids[i]);
    if (ids[i] == ID_SEPARATOR) {
      m_items.push_back(addSeparator());
      continue;
    }
    if ((image + 1) * kToolbarImageWidth > m_strip.width()) return FALSE;
    QAction* action = m_pDockSite->GetCommandAction(ids[i]);
    action->setIcon(QPixmap::fromImage(
        m_strip.copy(image * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight)));
    action->setIconVisibleInMenu(false);
    addAction(action);
    if (QWidget* button = widgetForAction(action)) button->installEventFilter(this);
    m_items.push_back(action);
    ++image;
  }
  return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_ids[static_cast<size_t>(index)] : ID_SEPARATOR;
}

int CToolBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] == id) return static_cast<int>(i);
  }
  return -1;
}

void CToolBar::GetItemRect(int index, CRect* rect) const {
  *rect = CRect();
  if (index < 0 || index >= GetCount() || m_ids[static_cast<size_t>(index)] == ID_SEPARATOR) return;
  if (QWidget* button = widgetForAction(m_items[static_cast<size_t>(index)])) {
    *rect = ToCRect(button->geometry());
  }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  // The buttons are the frame's actions, which the frame updates itself;
  // this updates them when the bar is asked on its own.
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] == ID_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = m_ids[i];
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pAction = m_items[i];
    ui.DoUpdate(target, disableIfNoHandler);
  }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_HELPHITTEST) return CControlBar::WindowProc(message, wParam, lParam);
  const CPoint point = PointFromLParam(lParam);
  for (int i = 0; i < GetCount(); ++i) {
    CRect rect;
    GetItemRect(i, &rect);
    if (!rect.IsRectEmpty() && rect.PtInRect(point)) return HID_BASE_COMMAND + GetItemID(i);
  }
  return 0;
}

bool CToolBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  return QToolBar::eventFilter(watched, event);
}

bool CToolBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  if (event->type() == QEvent::Leave && m_pDockSite) m_pDockSite->SetMessageText(IDS_IDLE_MESSAGE);
  return QToolBar::event(event);
}
