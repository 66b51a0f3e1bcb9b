#pragma once
// Dialog templates as data: the dialog's caption, size and font, then its
// controls in resource order, which is also the order the Tab key visits
// them. Positions and sizes are dialog units: a quarter of the dialog font's
// average character width horizontally, an eighth of its height vertically.
// Texts are UTF-8 and keep the resource's mnemonic pairs: "(" 0x1E, a Latin
// letter, 0x1F, a half-width katakana letter, ")".
//
// A radio group runs from a control with WS_GROUP to the next control with
// WS_GROUP; only its radio buttons belong to it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/win_constants.h"

// The kind of window a control is made as.
enum class DialogControl : uint8_t {
  PushButton,
  DefPushButton,  // the button Enter presses
  CheckBox,       // automatic: a click toggles it
  RadioButton,    // automatic: a click checks it and clears the rest of its group
  Edit,
  Static,
  GroupBox,
  ComboBox,  // a drop-down list: choosing only, no typing
  HorizontalLine,
  Icon,
};

// Styles of controls beside the window styles of win_constants.h.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;  // the text is shown as it is, without a mnemonic

// The id of controls that code never asks for.
constexpr uint32_t IDC_STATIC = 0xFFFF;

struct DialogItemTemplate {
  DialogControl control;
  uint32_t id;
  DWORD style;  // WS_TABSTOP, WS_GROUP, WS_BORDER, ES_..., SS_...
  int16_t x, y, cx, cy;
  const char* text;
  uint32_t iconId = 0;  // DialogControl::Icon: the icon resource shown
};

struct DialogTemplate {
  uint32_t id;
  const char* caption;
  int16_t cx, cy;        // the client area
  const char* fontName;  // "System" is the program's Japanese system font
  uint16_t fontPointSize;
  const DialogItemTemplate* items;
  size_t count;
};

// The template with resource id `id`, or null.
const DialogTemplate* FindDialogTemplate(uint32_t id);
// Every template of the resources, in resource order.
std::span<const DialogTemplate> DialogTemplates();

// The texts of the About box (dialog IDD_ABOUTBOX of resource_ids.h).
constexpr uint32_t IDC_ABOUT_MODE = 111;
constexpr uint32_t IDC_ABOUT_MEMORY = 112;
constexpr uint32_t IDC_ABOUT_RESOURCES = 113;

// The find dialog of the class library and the ids of its controls.
constexpr uint32_t IDD_FIND = 1540;
constexpr uint32_t IDC_FIND_WHAT = 1152;
constexpr uint32_t IDC_FIND_WHOLE_WORD = 1040;
constexpr uint32_t IDC_FIND_MATCH_CASE = 1041;
constexpr uint32_t IDC_FIND_UP = 1056;
constexpr uint32_t IDC_FIND_DOWN = 1057;
constexpr uint32_t IDC_FIND_DIRECTION = 1072;
constexpr uint32_t IDC_FIND_HELP = 1038;

// The encoding inquiry and its controls.
constexpr uint32_t IDD_ENCODING_INQUIRY = 103;
constexpr uint32_t IDC_INQUIRY_PREVIEW = 1013;
constexpr uint32_t IDC_INQUIRY_SJIS = 1015;  // first of the radio group, EncodingKind order
constexpr uint32_t IDC_INQUIRY_JIS = 1016;
constexpr uint32_t IDC_INQUIRY_EUC = 1017;
constexpr uint32_t IDC_INQUIRY_UTF8 = 1018;
constexpr uint32_t IDC_INQUIRY_UTF16 = 1019;  // last of the group: both byte orders

// The display settings and their controls.
constexpr uint32_t IDD_DISPLAY_SETTINGS = 102;
constexpr uint32_t IDC_WRAP_COLUMNS = 101;
constexpr uint32_t IDC_TAB_WIDTH = 107;
constexpr uint32_t IDC_SET_AS_DEFAULT = 127;  // also the result of the dialog it ends
constexpr uint32_t IDC_CHOOSE_FONT = 132;
constexpr uint32_t IDC_FONT_FACE = 133;
constexpr uint32_t IDC_FONT_STYLE_NAME = 134;
constexpr uint32_t IDC_FONT_POINT_SIZE = 135;
constexpr uint32_t IDC_PAINT_BKGND = 136;

// The open settings and their controls.
constexpr uint32_t IDD_OPEN_SETTINGS = 107;
constexpr uint32_t IDC_INQUIRE_WHEN_STRAYED = 1028;
constexpr uint32_t IDC_PREFER_WIN_TEXT = 1029;  // first of the radio group
constexpr uint32_t IDC_PREFER_NET_TEXT = 1030;
constexpr uint32_t IDC_RECOGNIZE_UNICODE = 1031;

// The miscellaneous settings and their controls.
constexpr uint32_t IDD_ETC_SETTINGS = 108;
constexpr uint32_t IDC_RESEMBLE_LESS = 1032;
constexpr uint32_t IDC_SAVE_FRAME_STATUS = 1033;
constexpr uint32_t IDC_INQUIRE_WHEN_PASTE = 1040;

// The external editor settings and their controls.
constexpr uint32_t IDD_EDITOR_SETTINGS = 111;
constexpr uint32_t IDC_EDITOR_PATH = 137;
constexpr uint32_t IDC_BROWSE_EDITOR = 138;
constexpr uint32_t IDC_VIA_FILE = 1035;
constexpr uint32_t IDC_VIA_CLIPBOARD = 1036;  // first of the radio group
constexpr uint32_t IDC_ARGUMENTS = 1037;
constexpr uint32_t IDC_ARGUMENTS_LABEL = 1039;

// The help id of the font dialog (Qt's, made without a template).
constexpr uint32_t IDD_FONT = 1543;
