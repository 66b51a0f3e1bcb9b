/*
 * Builds QMenus from flat resource arrays in which a popup's items follow the popup itself and
 * MF_END closes a level. LoadMenu starts Build, which calls itself for each popup with one shared
 * index. The loaded CMenu owns the top QMenu, the popups are its Qt children, and m_subMenus holds
 * wrappers that own nothing. Commands and status texts go back to the FrameServices owner.
 */
#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>
#include <cassert>

#include "platform/ui/frame_services.h"
#include "platform/ui/modal_scope.h"
#include "res/menus.h"
#include "res/string_ids.h"

namespace {

constexpr char16_t kLatinMnemonic = u'\x1E';
constexpr char16_t kKanaMnemonic = u'\x1F';

}  // namespace

// Each mark consumes the character after it: "(", 0x1E, "O", 0x1F, kana, ")" comes out as "(&O)".
// A mark at the very end of the text adds nothing.
QString MenuTextToQt(const std::string& resourceText) {
  const QString text = QString::fromStdString(resourceText);
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'&') {
      out += u"&&";
    } else if (c == kLatinMnemonic || c == kKanaMnemonic) {
      // The kana letter has no place in the toolkit's menus.
      if (++i < text.size() && c == kLatinMnemonic) out += u'&' + text[i];
    } else {
      out += c;
    }
  }
  return out;
}

CMenu::CMenu() = default;
CMenu::CMenu(QMenu* popup) : m_menu(popup) {}
CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::LoadMenu(UINT resourceId, FrameServices* owner) {
  // The old menu goes first, so a failed load leaves the object empty.
  DestroyMenu();
  const MenuResource* resource = FindMenuResource(resourceId);
  if (!resource || !owner) return FALSE;
  m_menu = new QMenu();
  m_owned = true;
  size_t index = 0;
  Build(m_menu, resource->items, resource->count, index, owner);
  return TRUE;
}

// `index` is a reference so that the parent level resumes where a popup's items ended. For popup
// A, x (MF_END), y (MF_END): the inner call takes x and returns, then the outer loop goes on with
// y.
void CMenu::Build(QMenu* menu, const MenuItemResource* items, size_t count, size_t& index,
                  FrameServices* owner) {
  // The frame's own widget keeps the connections from outliving it.
  QWidget* frame = owner->GetFrameWidget();
  QObject::connect(menu, &QMenu::aboutToShow, frame,
                   [owner, menu] { owner->OnInitMenuPopup(menu); });
  QObject::connect(menu, &QMenu::aboutToHide, frame,
                   [owner] { owner->SetMessageText(IDS_IDLE_MESSAGE); });
  while (index < count) {
    const MenuItemResource& item = items[index++];
    const QString text = MenuTextToQt(item.text);
    if (item.flags & MF_SEPARATOR) {
      menu->addSeparator();
    } else if (item.flags & MF_POPUP) {
      auto* popup = new QMenu(text, menu);
      menu->addMenu(popup);
      m_subMenus.push_back(std::unique_ptr<CMenu>(new CMenu(popup)));
      m_subMenus.back()->Build(popup, items, count, index, owner);
    } else {
      QAction* action = owner->GetCommandAction(item.id);
      // The first menu to use a command without a text names its shared action; later menus
      // compare their own text with that.
      if (action->text().isEmpty()) action->setText(text);
      if (action->text() != text) {
        // Same command, other text: an action of this menu's own.
        action = new QAction(text, menu);
        action->setData(item.id);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, frame, [owner, id] { owner->OnCommand(id); });
        QObject::connect(action, &QAction::hovered, frame,
                         [owner, id] { owner->SetMessageText(id); });
      }
      // On a shared action these states show everywhere the command appears, not just in this
      // menu.
      if (item.flags & MF_GRAYED) action->setEnabled(false);
      if (item.flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
      }
      menu->addAction(action);
    }
    // Tested after the item is added, so a popup that is last in its level is filled before the
    // level closes.
    if (item.flags & MF_END) return;
  }
}

BOOL CMenu::DestroyMenu() {
  if (!m_menu) return FALSE;
  // The wrappers go before the delete, which takes the popups they point to along as children.
  m_subMenus.clear();
  if (m_owned) delete m_menu;
  m_menu = nullptr;
  m_owned = false;
  return TRUE;
}

// `pos` counts separators and plain items too. A plain item has a null popup, which matches no
// wrapper, so the result is null.
CMenu* CMenu::GetSubMenu(int pos) const {
  if (!m_menu || pos < 0 || pos >= m_menu->actions().size()) return nullptr;
  const QMenu* popup = m_menu->actions()[pos]->menu();
  for (const auto& sub : m_subMenus) {
    if (sub->m_menu == popup) return sub.get();
  }
  return nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd*, const CRect*) {
  if (!m_menu) return FALSE;
  const ModalScope modal;
  m_menu->exec(QPoint(x, y));
  return TRUE;
}
