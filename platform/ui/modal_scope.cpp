/*
 * Counts nested modal spans and calls the listeners when the outermost one ends; ExecModal wraps a
 * dialog's loop in such a span.
 */
#include "platform/ui/modal_scope.h"

#include <QApplication>
#include <QDialog>
#include <cassert>
#include <map>

namespace {

int g_depth = 0;

std::map<int, std::function<void()>>& Listeners() {
  static std::map<int, std::function<void()>> listeners;
  return listeners;
}

}  // namespace

ModalScope::ModalScope() { ++g_depth; }

ModalScope::~ModalScope() {
  assert(g_depth > 0);
  if (--g_depth > 0) return;
  // A copy: a listener may take itself away.
  const std::map<int, std::function<void()>> listeners = Listeners();
  // Runs in order of registration, with the depth already 0. A listener removed during this pass
  // is still called from the copy.
  for (const auto& [id, listener] : listeners) listener();
}

int ModalScope::Depth() { return g_depth; }

int ModalScope::AddEndListener(std::function<void()> listener) {
  static int nextId = 0;
  Listeners().emplace(++nextId, std::move(listener));
  return nextId;
}

void ModalScope::RemoveEndListener(int id) { Listeners().erase(id); }

int ExecModal(QDialog& dialog) {
  const bool cursorOverridden = QApplication::overrideCursor() != nullptr;
  // Override cursors stack, so this arrow needs exactly one restore, which uncovers the wait
  // cursor again.
  if (cursorOverridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
  int result = 0;
  {
    const ModalScope modal;
    result = dialog.exec();
  }
  if (cursorOverridden) QApplication::restoreOverrideCursor();
  return result;
}
