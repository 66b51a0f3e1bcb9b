/*
 * Describes the program's dialogs as constant tables and finds one by id. Each control array is
 * wrapped in a row of kTemplates together with its length, and DialogTemplates() and
 * FindDialogTemplate() both read that one table, so a new dialog needs an item array and a row
 * there. The order inside an item array carries meaning: it sets the Tab order and, through
 * WS_GROUP, the extent of each radio group. In the find dialog IDC_FIND_UP opens a group,
 * IDC_FIND_DOWN continues it and the WS_GROUP on IDOK ends it, so moving or dropping one flag
 * changes which buttons clear each other.
 */
#include "res/dialog_templates.h"

#include <iterator>

#include "platform/core/user_interface.h"
#include "res/resource_ids.h"

namespace {

// A mnemonic pair in the resource form; the literals are separate so that a
// letter after an escape is not read as a further hex digit.
#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

using enum DialogControl;

// The About box: the texts 111 to 113 are the program's to fill.
// clang-format off
constexpr DialogItemTemplate kAboutItems[] = {
    {Icon, IDC_STATIC, 0, 10, 10, 20, 20, "", IDR_MAINFRAME},
    {Static, IDC_STATIC, SS_LEFTNOWORDWRAP, 40, 10, 120, 8, "ノミカ (Win16)"},
    {Static, IDC_STATIC, SS_LEFTNOWORDWRAP, 40, 22, 120, 8, "Version 1.2a"},
    {DefPushButton, IDOK, WS_TABSTOP | WS_GROUP, 176, 8, 40, 14, "OK"},
    {HorizontalLine, IDC_STATIC, 0, 40, 36, 176, 2, ""},
    {Static, IDC_ABOUT_MODE, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 40, 42, 176, 8, ""},
    {Static, IDC_STATIC, SS_LEFTNOWORDWRAP, 40, 54, 80, 8, "メモリ:"},
    {Static, IDC_ABOUT_MEMORY, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 124, 54, 92, 8, ""},
    {Static, IDC_STATIC, SS_LEFTNOWORDWRAP, 40, 66, 80, 8, "システム リソース: "},
    {Static, IDC_ABOUT_RESOURCES, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 124, 66, 92, 8, ""},
};
// clang-format on

// The find dialog: find only, Find Next is IDOK. The help button shows only
// when the caller asks for it.
// clang-format off
constexpr DialogItemTemplate kFindItems[] = {
    {Static, IDC_STATIC, SS_LEFT, 6, 9, 76, 8, "検索する文字列" MNEMONIC("N", "ｹ") ":"},
    {Edit, IDC_FIND_WHAT, WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, 84, 7, 120, 12, ""},
    {CheckBox, IDC_FIND_WHOLE_WORD, WS_TABSTOP | WS_GROUP, 6, 26, 92, 10,
     "単語単位で探す" MNEMONIC("W", "ﾀ")},
    {CheckBox, IDC_FIND_MATCH_CASE, WS_TABSTOP, 6, 42, 128, 10,
     "大文字と小文字を区別する" MNEMONIC("C", "ｵ")},
    {GroupBox, IDC_FIND_DIRECTION, WS_GROUP, 140, 22, 64, 38, "方向"},
    {RadioButton, IDC_FIND_UP, WS_TABSTOP | WS_GROUP, 146, 33, 52, 10, "上へ" MNEMONIC("U", "ｳ")},
    {RadioButton, IDC_FIND_DOWN, 0, 146, 46, 52, 10, "下へ" MNEMONIC("D", "ｼ")},
    {DefPushButton, IDOK, WS_TABSTOP | WS_GROUP, 212, 6, 56, 14, "次を検索" MNEMONIC("F", "ﾂ")},
    {PushButton, IDCANCEL, WS_TABSTOP, 212, 24, 56, 14, "ｷｬﾝｾﾙ"},
    {PushButton, IDC_FIND_HELP, WS_TABSTOP, 212, 46, 56, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
};
// clang-format on

// The encoding inquiry: the radio buttons in EncodingKind order (a second row
// for UTF-8 and UTF-16, the latter for either byte order), the preview.
// clang-format off
constexpr DialogItemTemplate kEncodingInquiryItems[] = {
    {Static, IDC_STATIC, SS_LEFT, 37, 9, 44, 8, "ｴﾝｺｰﾃﾞｨﾝｸﾞ:"},
    {RadioButton, IDC_INQUIRY_SJIS, WS_TABSTOP | WS_GROUP, 85, 8, 48, 10,
     "ｼﾌﾄJIS" MNEMONIC("S", "ｼ")},
    {RadioButton, IDC_INQUIRY_JIS, 0, 137, 8, 36, 10, "JIS" MNEMONIC("J", "ｲ")},
    {RadioButton, IDC_INQUIRY_EUC, 0, 177, 8, 36, 10, "EUC" MNEMONIC("E", "ﾕ")},
    {RadioButton, IDC_INQUIRY_UTF8, 0, 85, 20, 48, 10, "UTF-8" MNEMONIC("U", "ｳ")},
    {RadioButton, IDC_INQUIRY_UTF16, 0, 137, 20, 52, 10, "UTF-16" MNEMONIC("F", "ﾌ")},
    {Edit, IDC_INQUIRY_PREVIEW,
     WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
         ES_AUTOVSCROLL | ES_AUTOHSCROLL,
     4, 32, 240, 60, ""},
    {Static, IDC_STATIC, SS_CENTER, 4, 96, 240, 12,
     "漢字が正しく表示されるようにｴﾝｺｰﾃﾞｨﾝｸﾞを選んでください。"},
    {DefPushButton, IDOK, WS_TABSTOP | WS_GROUP, 34, 113, 50, 14, "OK"},
    {PushButton, IDCANCEL, WS_TABSTOP, 100, 113, 50, 14, "ｷｬﾝｾﾙ"},
    {PushButton, ID_HELP, WS_TABSTOP, 166, 113, 50, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
};

// The display settings.
constexpr DialogItemTemplate kDisplaySettingsItems[] = {
    {Static, IDC_STATIC, SS_LEFTNOWORDWRAP, 10, 12, 55, 8, "折り返し桁" MNEMONIC("W", "ｵ") ":"},
    {Edit, IDC_WRAP_COLUMNS, WS_TABSTOP | WS_BORDER, 65, 10, 18, 12, ""},
    {Static, IDC_STATIC, SS_LEFTNOWORDWRAP, 10, 27, 55, 8, "タブの長さ" MNEMONIC("T", "ﾀ") ":"},
    {Edit, IDC_TAB_WIDTH, WS_TABSTOP | WS_BORDER, 65, 25, 13, 12, ""},
    {CheckBox, IDC_PAINT_BKGND, WS_TABSTOP, 10, 45, 51, 10, "背景を塗る"},
    {GroupBox, IDC_STATIC, 0, 5, 60, 105, 70, "フォント"},
    {Static, IDC_STATIC, SS_LEFT, 10, 75, 25, 8, "名称:"},
    {Static, IDC_FONT_FACE, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 35, 75, 70, 8, ""},
    {Static, IDC_STATIC, SS_LEFT, 10, 85, 25, 8, "ｽﾀｲﾙ:"},
    {Static, IDC_FONT_STYLE_NAME, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 35, 85, 70, 8, ""},
    {Static, IDC_STATIC, SS_LEFT, 10, 95, 25, 8, "ｻｲｽﾞ:"},
    {Static, IDC_FONT_POINT_SIZE, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 35, 95, 70, 8, ""},
    {PushButton, IDC_CHOOSE_FONT, WS_TABSTOP, 55, 110, 50, 14, "指定" MNEMONIC("F", "ﾌ") "..."},
    {DefPushButton, IDOK, WS_TABSTOP, 120, 5, 49, 14, "OK"},
    {PushButton, IDC_SET_AS_DEFAULT, WS_TABSTOP, 120, 22, 49, 14, "既定値" MNEMONIC("D", "ｷ")},
    {PushButton, IDCANCEL, WS_TABSTOP, 120, 39, 49, 14, "ｷｬﾝｾﾙ"},
    {PushButton, ID_HELP, WS_TABSTOP, 120, 61, 49, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
};

// The open settings: the preference matters only when the user is not asked.
constexpr DialogItemTemplate kOpenSettingsItems[] = {
    {CheckBox, IDC_INQUIRE_WHEN_STRAYED, WS_TABSTOP, 8, 8, 144, 10,
     "自動判定に迷ったら問い合わせる" MNEMONIC("A", "ﾄ")},
    {RadioButton, IDC_PREFER_WIN_TEXT, WS_GROUP, 16, 20, 104, 10,
     "Windowsテキスト優先" MNEMONIC("W", "ｳ")},
    {RadioButton, IDC_PREFER_NET_TEXT, 0, 16, 32, 124, 10,
     "インターネットテキスト優先" MNEMONIC("I", "ｲ")},
    {CheckBox, IDC_RECOGNIZE_UNICODE, WS_TABSTOP | WS_GROUP, 8, 48, 144, 10,
     "UTF-8とUTF-16を判別する" MNEMONIC("U", "ﾕ")},
    {DefPushButton, IDOK, WS_TABSTOP | WS_GROUP, 154, 6, 50, 14, "OK"},
    {PushButton, IDCANCEL, WS_TABSTOP, 154, 23, 50, 14, "ｷｬﾝｾﾙ"},
    {PushButton, ID_HELP, WS_TABSTOP, 154, 46, 50, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
};

// The miscellaneous settings; the paste switch came last and is visited last.
constexpr DialogItemTemplate kEtcSettingsItems[] = {
    {CheckBox, IDC_RESEMBLE_LESS, WS_TABSTOP, 8, 12, 120, 10,
     "lessに似たキー操作を採用" MNEMONIC("L", "ﾚ")},
    {CheckBox, IDC_SAVE_FRAME_STATUS, WS_TABSTOP, 8, 28, 120, 10,
     "ウィンドウ位置を保存" MNEMONIC("W", "ｳ")},
    {DefPushButton, IDOK, WS_TABSTOP, 140, 6, 50, 14, "OK"},
    {PushButton, IDCANCEL, WS_TABSTOP, 140, 23, 50, 14, "ｷｬﾝｾﾙ"},
    {PushButton, ID_HELP, WS_TABSTOP, 140, 46, 50, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
    {CheckBox, IDC_INQUIRE_WHEN_PASTE, WS_TABSTOP, 8, 44, 120, 10,
     "張り付け時に問い合わせる" MNEMONIC("P", "ﾊ")},
};

// The external editor settings.
constexpr DialogItemTemplate kEditorSettingsItems[] = {
    {Static, IDC_STATIC, SS_LEFT, 8, 10, 50, 8, "ｺﾏﾝﾄﾞﾗｲﾝ" MNEMONIC("C", "ｺ") ":"},
    {Edit, IDC_EDITOR_PATH, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 56, 8, 76, 12, ""},
    {GroupBox, IDC_STATIC, 0, 8, 28, 124, 52, "テキストの渡し方"},
    {RadioButton, IDC_VIA_CLIPBOARD, WS_GROUP, 16, 40, 104, 10,
     "クリップボード経由" MNEMONIC("L", "ｸ")},
    {RadioButton, IDC_VIA_FILE, 0, 16, 52, 104, 10, "ファイル経由" MNEMONIC("F", "ﾌ")},
    {Static, IDC_ARGUMENTS_LABEL, SS_LEFT | WS_GROUP, 24, 66, 32, 8, "引数" MNEMONIC("A", "ｱ") ":"},
    {Edit, IDC_ARGUMENTS, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 56, 64, 68, 12, ""},
    {DefPushButton, IDOK, WS_TABSTOP, 143, 6, 45, 14, "OK"},
    {PushButton, IDCANCEL, WS_TABSTOP, 143, 23, 45, 14, "ｷｬﾝｾﾙ"},
    {PushButton, IDC_BROWSE_EDITOR, WS_TABSTOP, 143, 46, 45, 14, "参照" MNEMONIC("B", "ｻ") "..."},
    {PushButton, ID_HELP, WS_TABSTOP, 143, 69, 45, 14, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
};
// clang-format on

constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "ノミカのバージョン情報", 226, 84, "System", 10, kAboutItems,
     std::size(kAboutItems)},
    {IDD_FIND, "検索", 274, 66, "System", 10, kFindItems, std::size(kFindItems)},
    {IDD_ENCODING_INQUIRY, "エンコーディングの問い合わせ", 250, 133, "System", 10,
     kEncodingInquiryItems, std::size(kEncodingInquiryItems)},
    {IDD_DISPLAY_SETTINGS, "テキスト表示方法の設定", 174, 135, "System", 10, kDisplaySettingsItems,
     std::size(kDisplaySettingsItems)},
    {IDD_OPEN_SETTINGS, "ファイルの開き方の設定", 210, 65, "system", 10, kOpenSettingsItems,
     std::size(kOpenSettingsItems)},
    {IDD_ETC_SETTINGS, "その他の設定", 196, 72, "system", 10, kEtcSettingsItems,
     std::size(kEtcSettingsItems)},
    {IDD_EDITOR_SETTINGS, "外部エディタの設定", 194, 89, "System", 10, kEditorSettingsItems,
     std::size(kEditorSettingsItems)},
};

}  // namespace

// The span covers the seven rows of kTemplates and takes its length from the array type, so it
// follows the table when a row is added or removed. It owns nothing: it refers to constants that
// live as long as the program, and so do the captions and item arrays the rows point to, which
// lets a caller keep the span or a row's address without copying. A caller walking the controls of
// a row must stop at its count, since an item array has no end mark: the About box has ten items,
// the open settings seven.
std::span<const DialogTemplate> DialogTemplates() { return kTemplates; }

// The id is that of the dialog, not of a control. The two kinds of number overlap: 107 is
// IDD_OPEN_SETTINGS but also IDC_TAB_WIDTH, and 111 is IDD_EDITOR_SETTINGS as well as
// IDC_ABOUT_MODE. Control ids in turn are told apart only within one dialog, as 1040 shows, which
// is the whole-word box of the find dialog and the paste switch of the miscellaneous settings. A
// control must therefore be looked up together with its dialog.
const DialogTemplate* FindDialogTemplate(uint32_t id) {
  // The rows are not sorted by id (1540 stands before 103 and 102), so the search has to go
  // through them one by one. Taking each row by reference matters: the address returned below has
  // to be that of the table's own row, and a copy made in the loop would be gone when the function
  // returns.
  for (const DialogTemplate& t : kTemplates) {
    // The first match ends the search, so if two rows had the same id the later one could be
    // reached only through DialogTemplates().
    if (t.id == id) return &t;
  }
  // No row has the id. A caller has to test for this before it reads the caption or the items.
  return nullptr;
}
