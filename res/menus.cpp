/*
 * Holds the main menu and the context menu as flat constant arrays and finds them by resource id.
 * Nesting lives in the flags alone: a popup's items follow it up to the one marked MF_END, after
 * which the outer level goes on. The last top-level popup carries MF_POPUP | MF_END, yet its own
 * items still come after it. Whoever adds or moves the last item of a level has to move MF_END
 * with it.
 */
#include "res/menus.h"

#include <iterator>

#include "res/resource_ids.h"

namespace {

// A mnemonic pair in the resource form; the literals are separate so that a
// letter after an escape is not read as a further hex digit.
#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

// clang-format off
constexpr MenuItemResource kMainMenu[] = {
    {MF_POPUP, 0, "ﾌｧｲﾙ" MNEMONIC("F", "ﾌ")},
    {0, ID_FILE_OPEN, "開く" MNEMONIC("O", "ﾋ") "...\tCtrl+O"},
    {0, ID_FILE_SAVE_AS, "名前を付けて保存" MNEMONIC("A", "ﾅ") "..."},
    {MF_SEPARATOR, 0, ""},
    {0, ID_LAUNCH_EDITOR, "外部エディタの起動" MNEMONIC("E", "ｴ")},
    {MF_SEPARATOR, 0, ""},
    {MF_GRAYED, ID_FILE_MRU_FILE1, "最新のファイル"},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_APP_EXIT, "ノミカの終了" MNEMONIC("X", "ﾘ")},

    {MF_POPUP, 0, "編集" MNEMONIC("E", "ｴ")},
    {0, ID_EDIT_COPY, "コピー" MNEMONIC("C", "ｺ") "\tCtrl+C"},
    {0, ID_FILE_COPY_TO_FILE, "ファイルにコピー" MNEMONIC("I", "ﾌ") "..."},
    {0, ID_EDIT_PASTE, "貼り付け" MNEMONIC("P", "ﾊ") "\tCtrl+V"},
    {MF_SEPARATOR, 0, ""},
    {0, ID_EDIT_SELECT_ALL, "全体を選択" MNEMONIC("A", "ｾ")},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_EDIT_FIND, "文字列の検索" MNEMONIC("F", "ｹ") "..."},

    {MF_POPUP, 0, "表示" MNEMONIC("V", "ﾋ")},
    {0, ID_WINDOW_SPLIT, "分割" MNEMONIC("P", "ﾌ")},
    {0, ID_NEXT_PANE, "切り替え" MNEMONIC("C", "ｷ") "\tF6"},
    {MF_SEPARATOR, 0, ""},
    {0, ID_VIEW_TOOLBAR, "ツールバー" MNEMONIC("T", "ﾂ")},
    {MF_END, ID_VIEW_STATUS_BAR, "ステータス バー" MNEMONIC("S", "ｽ")},

    {MF_POPUP, 0, "ｵﾌﾟｼｮﾝ" MNEMONIC("O", "ｵ")},
    {0, ID_OPTION_OPEN, "開く" MNEMONIC("P", "ﾋ") "..."},
    {0, ID_OPTION_DISPLAY, "表示" MNEMONIC("V", "ｼ") "..."},
    {0, ID_OPTION_EDITOR, "外部エディタ" MNEMONIC("E", "ｴ") "..."},
    {MF_END, ID_OPTION_ETC, "その他" MNEMONIC("T", "ｿ") "..."},

    {MF_POPUP | MF_END, 0, "ﾍﾙﾌﾟ" MNEMONIC("H", "ﾍ")},
    {0, ID_HELP_INDEX, "索引" MNEMONIC("I", "ｻ")},
    {0, ID_HELP_USING, "ヘルプの使い方" MNEMONIC("U", "ﾍ")},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_APP_ABOUT, "バージョン情報" MNEMONIC("A", "ﾊ") "..."},
};

// One popup; the views track it, so it has no mnemonics.
constexpr MenuItemResource kContextMenu[] = {
    {MF_POPUP | MF_END, 0, "ｺﾝﾃｷｽﾄ"},
    {0, ID_EDIT_COPY, "コピー"},
    {0, ID_FILE_COPY_TO_FILE, "ファイルにコピー..."},
    {MF_SEPARATOR, 0, ""},
    {0, ID_EDIT_SELECT_ALL, "全体を選択"},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_EDIT_FIND, "文字列の検索..."},
};

// clang-format on

#undef MNEMONIC

// The counts take in popup and separator entries: the context menu counts 7, of which 4 are
// commands. Taking them with std::size keeps them right when an item is added.
constexpr MenuResource kMenus[] = {
    {IDR_MAINFRAME, kMainMenu, std::size(kMainMenu)},
    {IDR_CONTEXT_MENU, kContextMenu, std::size(kContextMenu)},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not to be
// freed. Only menus are searched: 110 gives the context menu here, although IDC_MARGIN has the
// same number.
const MenuResource* FindMenuResource(uint32_t id) {
  for (const MenuResource& menu : kMenus) {
    if (menu.id == id) return &menu;
  }
  return nullptr;
}
