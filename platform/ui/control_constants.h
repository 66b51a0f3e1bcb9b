#pragma once
// Messages that dialog controls take through SendMessage, the notification
// codes they send their parent in WM_COMMAND (low word the control's id,
// high word the code, lParam the control), and their answers.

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
enum ButtonCheck : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };

enum ControlMessage : UINT {
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,     // wParam start, lParam end (characters; 0, -1 selects all)
  EM_LIMITTEXT = 0x00C5,  // wParam the most code page 932 bytes; 0 no limit
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  BM_CLICK = 0x00F5,
  CB_ADDSTRING = 0x0143,  // lParam a UTF-8 const char*
  CB_DELETESTRING = 0x0144,
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_INSERTSTRING = 0x014A,
  CB_RESETCONTENT = 0x014B,
  CB_SETCURSEL = 0x014E,
  LB_ADDSTRING = 0x0180,  // lParam a UTF-8 const char*
  LB_INSERTSTRING = 0x0181,
  LB_DELETESTRING = 0x0182,
  LB_RESETCONTENT = 0x0184,
  LB_SETCURSEL = 0x0186,
  LB_GETCURSEL = 0x0188,
  LB_GETCOUNT = 0x018B,
};

// The error answer of list and combo boxes.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;
