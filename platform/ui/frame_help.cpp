// The frame's help commands and its context-help mode.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_convert.h"

namespace {

// Starts with the widget itself, so a click on the menu bar or in an open menu both count.
bool InMenu(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)) return true;
  }
  return false;
}

// Submenus are popups of their own: closing the innermost makes the one below it active, until
// none is left.
void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

// F1 in the frame's menus; while in help mode, installed on the application,
// the clicks and keys that choose a topic or end the mode.
class CFrameWnd::HelpEvents : public QObject {
 public:
  // Owned by the frame. One object serves both as the filter on menus and, in help mode, on the
  // application.
  explicit HelpEvents(CFrameWnd* frame) : QObject(frame), m_frame(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Another program taking over ends the mode, as Esc does.
    if (event->type() == QEvent::ApplicationDeactivate) {
      m_frame->ExitHelpMode();
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      // Works with or without help mode. When the mode is on, the application's filter sees the
      // key first and consumes it, so the menu's own filter does not answer a second time.
      if (auto* menu = qobject_cast<QMenu*>(widget)) return MenuHelp(menu);
    }
    return m_frame->m_bHelpMode && HelpModeEvent(widget, event);
  }

 private:
  bool MenuHelp(QMenu* menu) {
    // The item is read before CloseMenus, as a closed menu no longer has an active one. A submenu
    // title, or an item without an id, leads to the frame's own topic.
    const QAction* item = menu->activeAction();
    const bool command = item && !item->menu() && item->data().isValid();
    const UINT id = command ? item->data().toUInt() : 0;
    CloseMenus();
    m_frame->ExitHelpMode();
    if (command) {
      AfxWinHelp(static_cast<DWORD>(HID_BASE_COMMAND + id));
    } else {
      m_frame->OnHelp();
    }
    return true;
  }

  bool HelpModeEvent(QWidget* widget, QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // The menus stay usable: a command chosen there asks for its topic.
        if (InMenu(widget)) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left click inside this frame chooses a topic; any other click outside the menus
        // just ends the mode. Both are consumed, so the widget under the pointer does not act.
        const bool chosen = mouse->button() == Qt::LeftButton && widget->window() == m_frame;
        const LRESULT context =
            chosen ? m_frame->HelpContextAt(widget, mouse->globalPosition().toPoint()) : 0;
        m_frame->ExitHelpMode();
        if (chosen) AfxWinHelp(static_cast<DWORD>(context));
        return true;
      }
      case QEvent::MouseButtonRelease:
      case QEvent::ContextMenu: return !InMenu(widget);
      case QEvent::KeyPress:
        // Other keys pass, so the menus can still be worked from the keyboard.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        m_frame->ExitHelpMode();
        return true;
      default: return false;
    }
  }

  CFrameWnd* m_frame;
};

// Made on first use and kept after the mode ends, because menus may still have it installed.
CFrameWnd::HelpEvents* CFrameWnd::Help() {
  if (!m_helpEvents) m_helpEvents = new HelpEvents(this);
  return m_helpEvents;
}

void CFrameWnd::OnHelpIndex() { AfxWinHelp(0, HELP_INDEX); }

void CFrameWnd::OnHelpUsing() { AfxWinHelp(0, HELP_HELPONHELP); }

void CFrameWnd::OnHelp() { AfxWinHelp(static_cast<DWORD>(HID_BASE_RESOURCE + m_nIDHelp)); }

void CFrameWnd::OnContextHelp() {
  // Override cursors stack: entering twice would push two, and ExitHelpMode restores one.
  if (m_bHelpMode) return;
  m_bHelpMode = TRUE;
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  qApp->installEventFilter(Help());
}

// May be called at any time; outside the mode it does nothing, so the cursor is restored exactly
// once for each entry.
void CFrameWnd::ExitHelpMode() {
  if (!m_bHelpMode) return;
  m_bHelpMode = FALSE;
  qApp->removeEventFilter(Help());
  QApplication::restoreOverrideCursor();
}

// Called each time a menu opens; installing the same filter again moves it to the front instead of
// adding a second.
void CFrameWnd::WatchMenuForHelp(QMenu* menu) { menu->installEventFilter(Help()); }

// Asks the windows from the clicked widget outwards, each with the point in its own client
// coordinates. The first non-zero context wins; if none answers up to the frame, the frame's own
// topic is used.
LRESULT CFrameWnd::HelpContextAt(QWidget* widget, QPoint globalPoint) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (CWnd* wnd = CWnd::FromWidget(w)) {
      CPoint point = ToCPoint(globalPoint);
      wnd->ScreenToClient(&point);
      if (const LRESULT context = wnd->OnHelpHitTest(point)) return context;
    }
    if (w == this) break;
  }
  return HID_BASE_RESOURCE + m_nIDHelp;
}
