#pragma once
// A span that work from outside the program must not enter: one of the
// program's modal loops (a message box, a dialog, a popup menu) or an open,
// which may run such loops and must finish first. The shell's open requests
// wait while any span lasts and are told when the last one ends; otherwise a
// request would run inside the loop of whatever box is showing, on a
// document that is half loaded.

#include <functional>

class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  // The spans lasting now, nested ones each counted.
  static int Depth();

  // `listener` runs each time the last span has ended, still inside that
  // span's end: it must only note or post work, never run it. The id takes
  // the listener away again.
  static int AddEndListener(std::function<void()> listener);
  static void RemoveEndListener(int id);
};

class QDialog;

// Runs `dialog` modally inside a ModalScope, with the normal cursor over it
// even while a wait cursor is pending; answers exec's result.
int ExecModal(QDialog& dialog);
