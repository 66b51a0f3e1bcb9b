/*
 * Carries out Windows-style window calls on the Qt widget held in m_self. Calls about the window
 * as a whole, such as showing, focus and title, go to m_self, while coordinates, repainting and
 * scrolling go to ClientWidget(), which a derived class may override. Events come back through
 * virtual methods: a timer tick reaches OnTimer, and WM_CLOSE goes through SendMessage to OnClose,
 * whose base version calls DestroyWindow.
 */
#include "platform/ui/wnd.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cassert>

#include "platform/ui/frame_services.h"
#include "platform/ui/qt_convert.h"

namespace {

constexpr UINT kMinTimerInterval = 10;

}  // namespace

CWnd::CWnd(QWidget* self) : m_self(self) { assert(self); }

// The cast goes sideways, from the QWidget base to the CWnd base of one object, so it needs the
// run-time type; a plain Qt widget gives null.
CWnd* CWnd::FromWidget(QWidget* widget) { return dynamic_cast<CWnd*>(widget); }

CFrameWnd* CWnd::GetParentFrame() const {
  FrameServices* frame = GetParentFrameServices();
  return frame ? frame->GetFrameWnd() : nullptr;
}

FrameServices* CWnd::GetParentFrameServices() const {
  // The walk starts at the parent, so a frame never finds itself.
  for (QWidget* w = m_self->parentWidget(); w; w = w->parentWidget()) {
    if (auto* frame = dynamic_cast<FrameServices*>(w)) return frame;
  }
  return nullptr;
}

CWnd* CWnd::GetDlgItem(UINT id) const {
  for (QWidget* child : m_self->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    CWnd* wnd = FromWidget(child);
    if (wnd && wnd->GetDlgCtrlID() == id) return wnd;
  }
  return nullptr;
}

DWORD CWnd::GetStyle() const { return m_self->isHidden() ? 0u : DWORD{WS_VISIBLE}; }

BOOL CWnd::ShowWindow(int showCommand) {
  // isHidden() is the widget's own flag, so a child shown inside a hidden parent counts as visible
  // here, unlike in IsWindowVisible().
  const BOOL wasVisible = !m_self->isHidden();
  switch (showCommand) {
    case SW_HIDE: m_self->hide(); break;
    case SW_SHOWMAXIMIZED: m_self->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      if (m_self->isWindow()) {
        m_self->showNormal();
      } else {
        m_self->show();
      }
      break;
    default: m_self->show(); break;
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_self->isVisible(); }

BOOL CWnd::IsWindowEnabled() const { return m_self->isEnabled(); }

void CWnd::SetWindowText(const std::string& text) {
  m_self->setWindowTitle(QString::fromStdString(text));
}

void CWnd::GetClientRect(CRect* rect) const { *rect = ToCRect(ClientWidget()->rect()); }

void CWnd::ClientToScreen(CPoint* point) const {
  *point = ToCPoint(ClientWidget()->mapToGlobal(ToQPoint(*point)));
}

void CWnd::ScreenToClient(CPoint* point) const {
  *point = ToCPoint(ClientWidget()->mapFromGlobal(ToQPoint(*point)));
}

void CWnd::Invalidate(BOOL) { ClientWidget()->update(); }

void CWnd::InvalidateRect(const CRect* rect, BOOL) {
  if (!rect) {
    ClientWidget()->update();
  } else if (!rect->IsRectEmpty()) {
    ClientWidget()->update(ToQRect(*rect));
  }
}

void CWnd::UpdateWindow() {
  // Invalid regions are collected by the top-level window, which paints them
  // when it receives its update request; deliver that request now.
  QWidget* window = m_self->window();
  if (window->isVisible()) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void CWnd::ScrollWindow(int dx, int dy, const CRect* rect, const CRect* clip) {
  QWidget* client = ClientWidget();
  QRect area = rect ? ToQRect(*rect) : client->rect();
  // Pixels move only within the overlap: rows 0 to 49 clipped to rows 20 to 79 leave rows 20 to
  // 49.
  if (clip) area &= ToQRect(*clip);
  if (area.isEmpty() || (dx == 0 && dy == 0)) return;
  client->scroll(dx, dy, area);
}

void CWnd::SetFocus() { m_self->setFocus(Qt::OtherFocusReason); }

UINT CWnd::SetTimer(UINT id, UINT elapse) {
  if (id == 0) return 0;
  // A new id gets a null entry here, which the reference lets the code below fill in place.
  QTimer*& timer = m_timers[id];
  if (!timer) {
    timer = new QTimer(m_self);
    QObject::connect(timer, &QTimer::timeout, m_self, [this, id] { OnTimer(id); });
  }
  timer->start(static_cast<int>(std::max(elapse, kMinTimerInterval)));
  return id;
}

BOOL CWnd::KillTimer(UINT id) {
  const auto it = m_timers.find(id);
  // A stopped timer stays in the map for SetTimer to reuse, so a second kill answers FALSE.
  if (it == m_timers.end() || !it->second->isActive()) return FALSE;
  it->second->stop();
  return TRUE;
}

void CWnd::SendMessage(UINT message) {
  if (message == WM_CLOSE) OnClose();
}

BOOL CWnd::PostMessage(UINT message) {
  // Should the widget be deleted before the queued call runs, the guard is null and `this` is not
  // touched.
  QPointer<QWidget> guard(m_self);
  QMetaObject::invokeMethod(
      m_self,
      [guard, this, message] {
        if (guard) SendMessage(message);
      },
      Qt::QueuedConnection);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  m_self->hide();
  // Deletion waits for the event loop, so a handler that closes its own window can still return
  // through it.
  m_self->deleteLater();
  return TRUE;
}

void CWnd::OnClose() { DestroyWindow(); }

void GetDesktopWindowRect(CRect* rect) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  *rect = screen ? ToCRect(screen->availableGeometry()) : CRect(0, 0, 0, 0);
}
