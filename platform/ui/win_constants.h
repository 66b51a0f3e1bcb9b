#pragma once
// Constants of the window layer under the names the handlers use: messages,
// scroll-bar codes, mouse-key flags, styles, show commands, text-output
// options, bar and pane styles, system colours and metrics.

#include "platform/ui/win_types.h"

// Messages that SendMessage and PostMessage carry (others are virtual calls).
enum WindowMessage : UINT {
  WM_CLOSE = 0x0010,
  WM_MOUSEMOVE = 0x0200,
};

// Scroll-bar notification codes (OnHScroll, OnVScroll).
enum ScrollBarCode : UINT {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_ENDSCROLL = 8,
};

// Which scroll bar.
enum ScrollBarKind : int { SB_HORZ = 0, SB_VERT = 1 };

// Positions and ranges of scroll bars are 16-bit.
constexpr int kScrollBarLimit = 32767;

// Key state passed with mouse messages.
enum MouseKeyFlags : UINT { MK_SHIFT = 0x0004, MK_CONTROL = 0x0008 };

// Bit of a key message's flags: the key was already down (auto-repeat).
constexpr UINT KF_REPEAT = 0x4000;

// Window styles.
enum WindowStyle : DWORD {
  WS_TABSTOP = 0x00010000,
  WS_GROUP = 0x00020000,
  WS_HSCROLL = 0x00100000,
  WS_VSCROLL = 0x00200000,
  WS_BORDER = 0x00800000,
  WS_VISIBLE = 0x10000000,
  WS_CHILD = 0x40000000,
  WS_OVERLAPPEDWINDOW = 0x00CF0000,
};
// Frame style: the title carries the active document's name.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Window-creation position or size chosen by the system.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Show commands.
enum ShowCommand : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMAXIMIZED = 3,
  SW_SHOW = 5,
  SW_RESTORE = 9,
};

// OnSize types.
enum SizeType : UINT { SIZE_RESTORED = 0 };

// Window placement flags.
enum PlacementFlags : UINT { WPF_SETMINPOSITION = 1, WPF_RESTORETOMAXIMIZED = 2 };

struct WINDOWPLACEMENT {
  UINT flags = 0;
  CRect rcNormalPosition;
};

// ExtTextOut options.
enum TextOutOptions : UINT { ETO_OPAQUE = 0x0002 };

// Hit-test codes (OnSetCursor).
enum HitTestCode : UINT { HTCLIENT = 1, HTHSCROLL = 6, HTVSCROLL = 7, HTSIZE = 4 };

// Popup-menu tracking flags.
enum TrackPopupFlags : UINT { TPM_RIGHTBUTTON = 0x0002 };

// Status-bar pane styles.
enum PaneStyle : UINT {
  SBPS_NOBORDERS = 0x0100,
  SBPS_DISABLED = 0x0400,
  SBPS_STRETCH = 0x0800,
};

// System colours (GetSysColor).
enum SystemColor : int {
  COLOR_WINDOW = 5,
  COLOR_WINDOWTEXT = 8,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
};

// System metrics (GetSystemMetrics).
enum SystemMetric : int {
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
};

// SystemParametersInfo actions.
enum SystemParameter : UINT { SPI_GETKEYBOARDSPEED = 10 };
