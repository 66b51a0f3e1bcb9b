// The frame's command actions, their routing and their update.

#include <QAction>
#include <QMenu>

#include "platform/ui/app_services.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/help.h"
#include "platform/ui/view.h"
#include "res/accelerators.h"
#include "res/string_ids.h"

QAction* CFrameWnd::GetCommandAction(UINT id) {
  QAction*& action = m_actions[id];
  if (!action) {
    action = new QAction(this);
    action->setData(id);
    action->setIconVisibleInMenu(false);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    connect(action, &QAction::hovered, this, [this, id] { SetMessageText(id); });
    // Belonging to the frame makes its shortcuts work without any menu.
    addAction(action);
  }
  return action;
}

BOOL CFrameWnd::OnCommand(UINT id) {
  if (m_bHelpMode) {
    ExitHelpMode();
    AfxWinHelp(static_cast<DWORD>(HID_BASE_COMMAND + id));
    return TRUE;
  }
  // A command that has become disabled since its item was last updated is
  // not executed.
  CTestCmdUI state;
  state.m_nID = id;
  OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
  if (!state.m_bEnabled) return TRUE;
  const BOOL taken = OnCmdMsg(id, CN_COMMAND);
  // The prompt of the item or key that issued it has served its purpose.
  SetMessageText(IDS_IDLE_MESSAGE);
  return taken;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* cmdUI, BOOL probeOnly) {
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, cmdUI, probeOnly)) {
    return TRUE;
  }
  if (CWnd::OnCmdMsg(id, code, cmdUI, probeOnly)) return TRUE;
  AppServices* app = AfxGetAppServices();
  return app && app->RouteAppCommand(id, code, cmdUI, probeOnly);
}

void CFrameWnd::OnInitMenuPopup(QMenu* menu) {
  WatchMenuForHelp(menu);
  // The handlers may change the menu (the recent-file list does): walk a copy.
  const QList<QAction*> items = menu->actions();
  for (qsizetype i = 0; i < items.size(); ++i) {
    QAction* action = items[i];
    if (action->isSeparator() || action->menu() || !action->data().isValid()) continue;
    if (!menu->actions().contains(action)) continue;
    CCmdUI ui;
    ui.m_nID = action->data().toUInt();
    ui.m_pMenu = menu;
    ui.m_pAction = action;
    ui.DoUpdate(this, TRUE);
  }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  for (auto [id, action] : m_actions) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_pAction = action;
    ui.DoUpdate(this, TRUE);
  }
  for (CControlBar* bar : ControlBars()) {
    if (!bar->GetWidget()->isHidden()) bar->OnUpdateCmdUI(this);
  }
}

BOOL CFrameWnd::LoadAccelTable(UINT resourceId) {
  const AcceleratorTable* table = FindAcceleratorTable(resourceId);
  if (!table) return FALSE;
  for (size_t i = 0; i < table->count; ++i) {
    const AcceleratorResource& entry = table->entries[i];
    const QKeySequence keys(QString::fromLatin1(entry.keys), QKeySequence::PortableText);
    QAction* action = GetCommandAction(entry.cmd);
    QList<QKeySequence> shortcuts = action->shortcuts();
    if (!shortcuts.contains(keys)) shortcuts.append(keys);
    action->setShortcuts(shortcuts);
  }
  return TRUE;
}
