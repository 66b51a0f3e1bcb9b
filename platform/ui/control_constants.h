#pragma once
// The notification codes that dialog controls give their dialog's OnCommand
// (low word of wParam the control's id, high word the code), and the check
// states of buttons.

#include "platform/ui/win_types.h"

enum ControlNotification : WORD {
  BN_CLICKED = 0,
  CBN_SELCHANGE = 1,
  EN_CHANGE = 0x0300,
};

enum ButtonCheck : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };
