#include "res/dialog_templates.h"

#include <iterator>

#include "platform/core/user_interface.h"

namespace {

// A mnemonic pair in the resource form; the literals are separate so that a
// letter after an escape is not read as a further hex digit.
#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

using enum DialogControl;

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

constexpr DialogTemplate kTemplates[] = {
    {IDD_FIND, "検索", 274, 66, "System", 10, kFindItems, std::size(kFindItems)},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(uint32_t id) {
  for (const DialogTemplate& t : kTemplates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}
