#pragma once
// Ids of the resources (menus, accelerators, images, cursors) and of the
// commands. The class library's ids keep the values its callers expect:
// the frame's bars and panes are found by them, and a command's id is also
// the string-table id of its prompt.

#include <cstdint>

// Resource id 2 names the document string, the main menu, the accelerators,
// the toolbar bitmap and the main icon.
constexpr uint32_t IDR_MAINFRAME = 2;
constexpr uint32_t IDR_CONTEXT_MENU = 110;
constexpr uint32_t IDD_ABOUTBOX = 100;

// Cursors.
constexpr uint32_t IDC_MARGIN = 110;
constexpr uint32_t AFX_IDC_SMALLARROWS = 30979;  // four directions: both split bars
constexpr uint32_t AFX_IDC_HSPLITBAR = 30980;    // split between columns
constexpr uint32_t AFX_IDC_VSPLITBAR = 30981;    // split between rows

// Commands of the class library.
constexpr uint32_t ID_FILE_NEW = 57600;
constexpr uint32_t ID_FILE_OPEN = 57601;
constexpr uint32_t ID_FILE_SAVE_AS = 57604;
constexpr uint32_t ID_FILE_MRU_FILE1 = 57616;
constexpr uint32_t ID_FILE_MRU_FILE4 = 57619;
constexpr uint32_t ID_EDIT_COPY = 57634;
constexpr uint32_t ID_EDIT_FIND = 57636;
constexpr uint32_t ID_EDIT_PASTE = 57637;
constexpr uint32_t ID_EDIT_SELECT_ALL = 57642;
constexpr uint32_t ID_WINDOW_SPLIT = 57653;
constexpr uint32_t ID_APP_ABOUT = 57664;
constexpr uint32_t ID_APP_EXIT = 57665;
constexpr uint32_t ID_HELP_INDEX = 57666;
constexpr uint32_t ID_HELP_USING = 57667;
constexpr uint32_t ID_CONTEXT_HELP = 57668;
constexpr uint32_t ID_HELP = 57669;
constexpr uint32_t ID_DEFAULT_HELP = 57670;
constexpr uint32_t ID_NEXT_PANE = 57680;
constexpr uint32_t ID_PREV_PANE = 57681;
constexpr uint32_t ID_VIEW_TOOLBAR = 59392;
constexpr uint32_t ID_VIEW_STATUS_BAR = 59393;

// Commands of the program.
constexpr uint32_t ID_LAUNCH_EDITOR = 32771;
constexpr uint32_t ID_OPTION_OPEN = 32772;
constexpr uint32_t ID_OPTION_ETC = 32774;
constexpr uint32_t ID_OPTION_DISPLAY = 32779;
constexpr uint32_t ID_FILE_COPY_TO_FILE = 32780;
constexpr uint32_t ID_OPTION_EDITOR = 32781;

// Child-window ids of the class library.
constexpr uint32_t AFX_IDW_TOOLBAR = 59392;
constexpr uint32_t AFX_IDW_STATUS_BAR = 59393;
constexpr uint32_t AFX_IDW_PANE_FIRST = 59648;
constexpr uint32_t AFX_IDW_PANE_LAST = 59903;
constexpr uint32_t AFX_IDW_HSCROLL_FIRST = 59904;
constexpr uint32_t AFX_IDW_VSCROLL_FIRST = 59920;
constexpr uint32_t AFX_IDW_SIZE_BOX = 59936;

// The message-pane id and the separator of toolbars and indicator lists.
constexpr uint32_t ID_SEPARATOR = 0;
