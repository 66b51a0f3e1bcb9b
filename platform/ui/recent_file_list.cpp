/*
 * Keeps a fixed number of path slots, the used ones in front and empty strings behind them. Add,
 * ReadList and WriteList all keep to that order, so GetCount is also the index of the first free
 * slot. UpdateMenu turns the slots into menu items each time it is called, borrowing the frame's
 * actions for the ids after the first.
 */
#include "platform/ui/recent_file_list.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <algorithm>
#include <cassert>

#include "platform/core/profile.h"
#include "platform/ui/frame_services.h"
#include "platform/ui/local_file_name.h"

// At least one slot is kept because Add uses the last and the first without a check.
CRecentFileList::CRecentFileList(UINT start, std::string section, std::string entryFormat, int size)
    : m_nStart(start),
      m_strSectionName(std::move(section)),
      m_strEntryFormat(std::move(entryFormat)),
      m_names(static_cast<size_t>(std::max(size, 1))) {}

int CRecentFileList::GetCount() const {
  return static_cast<int>(std::count_if(m_names.begin(), m_names.end(),
                                        [](const std::string& n) { return !n.empty(); }));
}

std::string CRecentFileList::EntryName(int index) const {
  std::string name = m_strEntryFormat;
  const size_t at = name.find("%d");
  if (at != std::string::npos) name.replace(at, 2, std::to_string(index + 1));
  return name;
}

// A new path takes over the last slot, which is empty or the oldest. With A, B, C, D, adding B
// rotates just the first two into B, A, C, D; adding E gives E, A, B, C.
void CRecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  auto it = std::find(m_names.begin(), m_names.end(), path);
  if (it == m_names.end()) it = m_names.end() - 1;
  std::rotate(m_names.begin(), it, it + 1);
  m_names.front() = path;
}

void CRecentFileList::ReadList(const std::string& profilePath) {
  PrivateProfile profile;
  profile.Load(profilePath);
  std::vector<std::string> names;
  for (int i = 0; i < GetSize(); ++i) {
    std::string name = profile.Find(m_strSectionName, EntryName(i)).value_or("");
    if (!name.empty()) names.push_back(std::move(name));
  }
  // Gaps were skipped above, so this only pads the end with empty slots.
  names.resize(m_names.size());
  m_names = std::move(names);
}

bool CRecentFileList::WriteList(const std::string& profilePath) const {
  PrivateProfile profile;
  if (!profile.Load(profilePath)) return false;
  // The other sections were loaded and are saved again. Removing this one first drops leftover
  // keys when the list has become shorter.
  profile.Remove(m_strSectionName);
  int written = 0;
  for (const std::string& name : m_names) {
    if (name.empty()) continue;
    profile.Write(m_strSectionName, EntryName(written++), name);
  }
  return profile.Save(profilePath);
}

QString CRecentFileList::GetMenuText(int index, const std::string& currentDirectory) const {
  std::string path = (*this)[index];
  const std::string prefix = currentDirectory.empty() || currentDirectory.back() == '/'
                                 ? currentDirectory
                                 : currentDirectory + "/";
  // The prefix ends in '/', so with "/home/a" as the folder "/home/ab/x" stays whole, while
  // "/home/a/x" becomes "x".
  if (!prefix.empty() && path.size() > prefix.size() &&
      path.compare(0, prefix.size(), prefix) == 0) {
    path.erase(0, prefix.size());
  }
  QString shown = DisplayFileName(path);
  shown.replace(u'&', QStringLiteral("&&"));
  // The name is appended after arg(), so a "%1" in a file name stays as it is.
  return QStringLiteral("&%1 ").arg(index + 1) + shown;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) {
  QAction* first = cmdUI->m_pAction;
  if (!first) return;
  auto* frame = dynamic_cast<FrameServices*>(first->parent());
  // Must be taken before the first setText below, which replaces the item's own text.
  if (m_strOriginal.isEmpty()) m_strOriginal = first->text();
  const int count = GetCount();
  const std::string cwd = QDir::currentPath().toStdString();
  if (count == 0) {
    first->setText(m_strOriginal);
    cmdUI->Enable(FALSE);
  } else {
    cmdUI->Enable(TRUE);
  }
  QAction* previous = first;
  for (int i = 0; i < GetSize(); ++i) {
    // If the first action's parent is no FrameServices, only the first entry can be shown.
    QAction* action = i == 0 ? first : (frame ? frame->GetCommandAction(m_nStart + i) : nullptr);
    if (!action) break;
    if (i >= count) {
      if (i > 0) action->setVisible(false);
      continue;
    }
    action->setText(GetMenuText(i, cwd));
    action->setVisible(true);
    if (i > 0) action->setEnabled(true);
    // An action stays in the menu once inserted, so later openings only change its text and
    // visibility. In a menu of first item, separator, Exit, the second entry goes before the
    // separator and the third after the second.
    if (cmdUI->m_pMenu && i > 0 && !cmdUI->m_pMenu->actions().contains(action)) {
      const QList<QAction*> items = cmdUI->m_pMenu->actions();
      const qsizetype at = items.indexOf(previous);
      QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
      cmdUI->m_pMenu->insertAction(before, action);
    }
    previous = action;
  }
}
