#pragma once
// CMenu: a menu built from a menu resource. Items take the command actions
// of the frame that owns them, so a menu item, a toolbar button and an
// accelerator of one id are one QAction; an item whose text differs from
// the text the action already has (a context menu without mnemonics) gets
// an action of its own that issues the same command.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/win_types.h"

class QMenu;
class CWnd;
class FrameServices;

// A resource menu text in the toolkit's form: the mnemonic pair
// "(" 0x1E letter 0x1F kana ")" becomes "(&letter)", a literal "&" becomes
// "&&"; the TAB and the accelerator text after it stay.
QString MenuTextToQt(const std::string& resourceText);

class CMenu {
 public:
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // FALSE when there is no such resource or no owner.
  BOOL LoadMenu(UINT resourceId, FrameServices* owner);
  BOOL DestroyMenu();
  BOOL IsLoaded() const { return m_menu != nullptr; }

  // The popup at `pos`, or null.
  CMenu* GetSubMenu(int pos) const;
  // Shows the popup at the screen point and returns when it closes; a
  // chosen command has then been routed through the owner frame.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect* rect = nullptr);

  QMenu* GetQMenu() const { return m_menu; }

 private:
  explicit CMenu(QMenu* popup);  // a wrapper that does not own the popup
  void Build(QMenu* menu, const struct MenuItemResource* items, size_t count, size_t& index,
             FrameServices* owner);

  QMenu* m_menu = nullptr;
  bool m_owned = false;
  std::vector<std::unique_ptr<CMenu>> m_subMenus;  // parallel to the popups
};
