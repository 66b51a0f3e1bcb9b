#pragma once
// Driving modal dialogs: what the user does in a dialog is queued before the
// call that runs it, and happens once the dialog's loop runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_controls.h"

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

// Clicks the button `id` of `dialog` as the user would; a dialog without
// that button is cancelled, so that the test goes on.
inline void ClickButton(CDialog& dialog, UINT id) {
  auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id));
  if (!button) {
    ADD_FAILURE() << "no button " << id;
    dialog.EndDialog(IDCANCEL);
    return;
  }
  button->Click();
}
