#pragma once
// The notification codes that dialog controls send their dialog in
// WM_COMMAND (low word the control's id, high word the code), and the check
// states of buttons.

#include "platform/ui/win_types.h"

// Notification codes.
enum ControlNotification : WORD {
  BN_CLICKED = 0,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  CBN_SELCHANGE = 1,
  EN_CHANGE = 0x0300,
};

// Check states of buttons.
enum ButtonCheck : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };
