#pragma once
// The command ids of a menu's items in order: 0 for a separator,
// 0xFFFFFFFF for a popup.

#include <QAction>
#include <QMenu>
#include <vector>

#include "platform/ui/win_types.h"

inline std::vector<UINT> MenuItemIds(const QMenu* menu) {
  std::vector<UINT> ids;
  for (const QAction* item : menu->actions()) {
    ids.push_back(item->menu() ? 0xFFFFFFFF : item->isSeparator() ? 0 : item->data().toUInt());
  }
  return ids;
}
