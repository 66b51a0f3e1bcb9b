#pragma once
// Driving modal dialogs: what the user does in a dialog is queued before the
// call that runs it, and happens once the dialog's loop runs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>

#include "platform/ui/dialog.h"

// Runs `act` on the modal dialog of type `Dialog` that shows next; `act`
// must end it.
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no such dialog is showing";
      return;
    }
    act(*dialog);
  });
}

// As WhenModal, for a dialog that shows only after the one showing now has
// ended: looks for it every 10 ms, for about five seconds.
template <class Dialog>
void WhenModalLater(std::function<void(Dialog&)> act, int attempts = 500) {
  QTimer::singleShot(10, [act, attempts] {
    if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
      act(*dialog);
    } else if (attempts == 0) {
      ADD_FAILURE() << "no such dialog showed";
    } else {
      WhenModalLater<Dialog>(act, attempts - 1);
    }
  });
}

// Clicks the button `id` of `dialog` (if enabled) as the user would; a
// dialog without that button is cancelled, so that the test goes on.
inline void ClickButton(CDialog& dialog, UINT id) {
  auto* button = dialog.DlgItem<QAbstractButton>(static_cast<int>(id));
  if (!button) {
    ADD_FAILURE() << "no button " << id;
    dialog.EndDialog(IDCANCEL);
    return;
  }
  if (button->isEnabled()) button->click();
}

// The id of the dialog control that has the focus, 0 for none.
inline UINT FocusedId(const CDialog& dialog) {
  for (const QWidget* w = dialog.focusWidget(); w && w != &dialog; w = w->parentWidget()) {
    if (w->parentWidget() == &dialog) return w->objectName().toUInt();
  }
  return 0;
}
