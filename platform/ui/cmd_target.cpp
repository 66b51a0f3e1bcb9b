/*
 * Searches a target's command table from the newest entry to the oldest, to run a command, to
 * probe for a handler or to update an item. DoUpdate makes up to two such searches: one for an
 * update handler and, if none called Enable, a probe whose answer enables or disables the item.
 */
#include "platform/ui/cmd_target.h"

#include <QAction>

void CCmdUI::Enable(BOOL on) {
  if (m_pAction && m_pAction->isEnabled() != static_cast<bool>(on)) m_pAction->setEnabled(on);
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (!m_pAction) return;
  if (!m_pAction->isCheckable()) m_pAction->setCheckable(true);
  const bool checked = check != 0;
  if (m_pAction->isChecked() != checked) m_pAction->setChecked(checked);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  m_bEnableChanged = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  if (disableIfNoHandler && !m_bEnableChanged) {
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, TRUE));
  }
  return handled;
}

void CCmdTarget::AddCommandRange(UINT first, UINT last, HandlerEx handler, UpdateHandler update) {
  m_commands.push_back({first, last, std::move(handler), std::move(update)});
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* cmdUI, BOOL probeOnly) {
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
    if (id < it->first || id > it->last) continue;
    if (code == CN_UPDATE_COMMAND_UI) {
      if (!it->update || !cmdUI) continue;
      // Cleared for each handler, so that a pass by one entry does not count for the next.
      cmdUI->m_bContinueRouting = FALSE;
      it->update(cmdUI);
      if (!cmdUI->m_bContinueRouting) return TRUE;
      // The handler passed: later (base) entries and other targets may answer.
      continue;
    }
    if (code != CN_COMMAND || !it->handler) continue;
    if (probeOnly) return TRUE;
    // FALSE from a handler sends the search on to older entries.
    if (it->handler(id)) return TRUE;
  }
  return FALSE;
}
