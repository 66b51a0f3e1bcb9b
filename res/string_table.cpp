/*
 * Finds the program's texts by id and fills in their arguments. The constant table is checked for
 * order at compile time, because LoadString searches it by bisection; the position found then
 * selects the std::string made from that entry. The FormatMessage functions build new strings from
 * such a text, so the shared ones are never changed. ExtractDocStringField works on whatever
 * string it is given and does not touch the table.
 */
#include "res/string_table.h"

#include <algorithm>
#include <iterator>

namespace {

// A plain literal type, so that the whole table can be constexpr and checked by static_assert.
struct StringEntry {
  uint32_t id;
  // Must not be null, since Texts() builds a std::string from it; use "" for an empty text.
  const char* text;
};

// Sorted by id. Entries keyed by a command id are that command's prompt.
constexpr StringEntry kStringTable[] = {
    {IDS_DOCUMENT_STRING, "ノミカ\n無題\n\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt\nNOMIKA\nﾉﾐｶ ﾃｷｽﾄ"},
    {IDS_ENHANCED_MODE, "エンハンスド モード"},
    {IDS_STANDARD_MODE, "スタンダード モード"},
    {IDS_INDICATOR_ENCODING, "SJIS"},
    {IDS_INDICATOR_SPLIT, "↑"},
    {IDS_INDICATOR_LINE, "0,000,000,000"},
    {IDS_INDICATOR_COLUMN, "000"},
    {IDS_INDICATOR_SPACER, "*"},
    {IDS_PANE_UPPER, "↑"},
    {IDS_PANE_LOWER, "↓"},
    {IDS_ENCODING_SJIS, "SJIS"},
    {IDS_ENCODING_JIS, "JIS"},
    {IDS_ENCODING_EUC, "EUC"},
    {IDS_INDICATOR_LINE_END, "MAC"},
    {IDS_LINE_END_WIN, "WIN"},
    {IDS_LINE_END_UNIX, "UX"},
    {IDS_LINE_END_MAC, "MAC"},
    {IDS_ENCODING_UTF8, "UTF8"},
    {IDS_ENCODING_UTF16, "UTF16"},
    {IDS_EXTRA_FILTERS,
     "INI ﾌｧｲﾙ (*.ini)\n*.ini\nﾛｸﾞ ﾌｧｲﾙ (*.log)\n*.log\nHTML ﾌｧｲﾙ (*.htm)\n*.htm\n"
     "C ﾌｧｲﾙ (*.c;*.cpp;*.h)\n*.c;*.cpp;*.h\nTeX ﾌｧｲﾙ (*.tex)\n*.tex\nRTF ﾌｧｲﾙ (*.rtf)\n*.rtf"},
    {IDS_CUSTOM_FILTER_FORMAT, "ｶｽﾀﾑ (%s)"},
    {IDS_PROGRAM_FILTER, "ﾌﾟﾛｸﾞﾗﾑ ﾌｧｲﾙ|*|すべてのﾌｧｲﾙ (*.*)|*.*||"},
    {IDS_NOT_FOUND, "見つかりませんでした。"},
    {IDS_UNSUPPORTED_WINDOWS, "本プログラムはこのWindows上では動作しません。"},
    {IDS_FONT_NOT_KANJI,
     "指定したフォントでは漢字を表示できません。サンプルに漢字が表示されるフォントを選んでください"
     "。"},
    {IDS_FONT_VERTICAL,
     "指定したフォントは縦書き表示用です。フォント名の先頭文字が@でないフォントを選んでください。"},
    {IDS_EDITOR_LAUNCH_FAILED,
     "起動できませんでした。パスが正しく設定されているか確認してください。"},
    {IDS_CLIPBOARD_OPEN_FAILED, "クリップボードをオープンできませんでした。"},
    {IDS_ARGUMENTS_WITHOUT_FILE, "引数に $file が指定されていません。"},
    {IDS_ASK_REPLACE_TEXT, "現在のテキストと置き換わります。よろしいですか？"},
    {IDS_EDITOR_PATH_MISSING, "コマンドラインにエディタのパス名が指定されていません。"},
    {IDS_HELP_NOT_SHOWN,
     "%1\nこのﾍﾙﾌﾟ ﾌｧｲﾙを表示するﾌﾟﾛｸﾞﾗﾑを起動できませんでした。\n"
     "HTML ﾌｧｲﾙを表示するﾌﾞﾗｳｻﾞをｲﾝｽﾄｰﾙしてください。"},
    {IDS_REPLACED_CHARACTERS, "Shift_JIS で表せない %1 文字を〓に置き換えました。"},
    {IDS_ASK_SAVE_REPLACED,
     "このﾃｷｽﾄには Shift_JIS で表せない文字を置き換えた〓が %1 個あります。"
     "保存するﾌｧｲﾙでもそれらの文字は〓になります。保存しますか？"},
    {32771, "外部ｴﾃﾞｨﾀの起動"},
    {32772, "ﾌｧｲﾙの開き方を設定"},
    {32774, "その他の設定"},
    {32779, "ﾃｷｽﾄ表示方法の設定"},
    {32780, "選択範囲をファイルに保存"},
    {32781, "外部ｴﾃﾞｨﾀの設定"},
    {IDS_IDLE_MESSAGE, "ﾍﾙﾌﾟを表示するには [F1] を押してください。"},
    {57601, "既存のﾌｧｲﾙを開く"},
    {57604, "ﾃｷｽﾄ形式を変換し、名前をつけて保存"},
    {57616, "指定のﾌｧｲﾙを開く"},
    {57617, "指定のﾌｧｲﾙを開く"},
    {57618, "指定のﾌｧｲﾙを開く"},
    {57619, "指定のﾌｧｲﾙを開く"},
    {57634, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {57636, "指定した文字列の検索"},
    {57637, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け"},
    {57642, "ﾌｧｲﾙ全体を選択"},
    {57653, "ｳｨﾝﾄﾞｳをﾍﾟｲﾝに分割し、境界線を設定"},
    {57664, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"},
    {57665, "ﾉﾐｶを終了"},
    {57666, "ﾍﾙﾌﾟ ﾄﾋﾟｯｸの一覧"},
    {57667, "ﾍﾙﾌﾟの使い方を表示"},
    {57668, "ｸﾘｯｸされたﾎﾞﾀﾝ、ﾒﾆｭｰまたはｳｨﾝﾄﾞｳのﾍﾙﾌﾟを表示"},
    {57669, "現在のﾀｽｸまたはｺﾏﾝﾄﾞのﾍﾙﾌﾟを表示"},
    {57680, "ﾍﾟｲﾝを切り替える"},
    {59392, "ﾂｰﾙﾊﾞｰの表示/非表示"},
    {59393, "ｽﾃｰﾀｽﾊﾞｰの表示/非表示"},
    {IDS_OPEN_TITLE, "開く"},
    {IDS_SAVE_AS_TITLE, "名前を付けて保存"},
    {IDS_ALL_FILES_FILTER, "すべてのﾌｧｲﾙ (*.*)"},
    {IDS_UNTITLED, "Untitled"},
    {IDS_COPY_TO_FILE_TITLE, "ファイルにコピー"},
    {IDS_INVALID_FILENAME, "無効なﾌｧｲﾙ名です。"},
    {IDS_OPEN_FAILED, "ﾄﾞｷｭﾒﾝﾄのｵｰﾌﾟﾝに失敗しました。"},
    {IDS_SAVE_FAILED, "ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。"},
    {IDS_ASK_TO_SAVE, "%1 への変更を保存しますか？"},
    {IDS_CREATE_DOCUMENT_FAILED, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
    {IDS_OUT_OF_MEMORY, "実行するためのﾒﾓﾘが足りません。"},
    {IDS_PARSE_INTEGER, "整数を入力してください。"},
    {IDS_PARSE_INTEGER_RANGE, "%1 から %2 迄の整数を入力してください。"},
    {IDS_PARSE_STRING_SIZE, "%1 文字以内で入力してください。"},
    {IDS_FILE_NOT_FOUND,
     "%1\nこのﾌｧｲﾙが見つかりません。\n正しいﾃﾞｨﾚｸﾄﾘとﾌｧｲﾙ名を確認して入力してください。"},
    {IDS_DISK_FULL, "出力先のﾃﾞｨｽｸ ﾄﾞﾗｲﾌﾞがいっぱいです。"},
    {IDS_READ_ACCESS_DENIED, "%1 から読み込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。"},
    {IDS_WRITE_ACCESS_DENIED, "%1 に書き込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。"},
    {IDS_READ_FAILED, "%1 から読み込み中に予期しないエラーが発生しました。"},
    {IDS_WRITE_FAILED, "%1 へ書き込み中に予期しないエラーが発生しました。"},
};

constexpr bool IsSortedById() {
  for (size_t i = 1; i < std::size(kStringTable); ++i) {
    // ">=" refuses equal ids as well as descending ones; with a duplicate, lower_bound would only
    // ever reach the first of the two.
    if (kStringTable[i - 1].id >= kStringTable[i].id) return false;
  }
  return true;
}
static_assert(IsSortedById(), "string table must be sorted by id, without duplicates");

// The texts as strings, made once, parallel to kStringTable.
const std::string* Texts() {
  // The static initializer runs on the first call only, and C++ makes concurrent first callers
  // wait for it. The array is deliberately never deleted, so references handed out by LoadString
  // hold even while other statics are destroyed at exit.
  static const auto* const texts = [] {
    auto* made = new std::string[std::size(kStringTable)];
    for (size_t i = 0; i < std::size(kStringTable); ++i) made[i] = kStringTable[i].text;
    return made;
  }();
  return texts;
}

// Replaces in place, going on after each inserted value. `marker` must not be empty: find would
// then match at every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& marker, const std::string& value) {
  size_t at = 0;
  while ((at = text.find(marker, at)) != std::string::npos) {
    text.replace(at, marker.size(), value);
    at += value.size();  // an argument holding the marker is not expanded again
  }
}

}  // namespace

const std::string& LoadString(uint32_t id) {
  static const std::string kEmpty;
  const auto* end = std::end(kStringTable);
  const auto* it = std::lower_bound(std::begin(kStringTable), end, id,
                                    [](const StringEntry& e, uint32_t key) { return e.id < key; });
  // lower_bound gives the first entry whose id is not below the key, which may be a different one:
  // 57670 has no entry and lands on 57680, so the ids must be compared. Past the last entry there
  // is nothing to compare, hence the test for `end` first.
  if (it == end || it->id != id) return kEmpty;
  return Texts()[it - std::begin(kStringTable)];
}

// Works on a copy, as LoadString returns the shared text. An unknown id gives an empty result, and
// `arg` is then lost.
std::string FormatMessage1(uint32_t id, const std::string& arg) {
  std::string text = LoadString(id);
  ReplaceAll(text, "%1", arg);
  return text;
}

// With IDS_PARSE_INTEGER_RANGE, "1" and "20", the "%1" at the start becomes "1", the bytes up to
// "%2" are copied, "%2" becomes "20" and the rest follows. Going byte by byte is sound in UTF-8,
// where '%' cannot be part of a multi-byte character.
std::string FormatMessage2(uint32_t id, const std::string& arg1, const std::string& arg2) {
  // One pass so that an argument holding "%2" is left alone.
  const std::string& pattern = LoadString(id);
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The bounds test comes before the look at the next byte; a '%' at the very end is copied as
    // it is.
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      text += pattern[i + 1] == '1' ? arg1 : arg2;
      // Skips the digit of the marker; the loop's own increment passes the '%'.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// Skips `index` LFs, then takes the text up to the next one. For IDS_DOCUMENT_STRING, index 4
// gives ".txt", index 2 gives an empty field but still true, and index 7 gives false because there
// are only six LFs. `field` must not be the same object as `docString`, since it is cleared before
// the string is read.
bool ExtractDocStringField(const std::string& docString, int index, std::string& field) {
  field.clear();
  if (index < 0) return false;
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const size_t lf = docString.find('\n', start);
    if (lf == std::string::npos) return false;
    start = lf + 1;
  }
  const size_t lf = docString.find('\n', start);
  // The last field has no LF after it and runs to the end of the string.
  field = docString.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
  return true;
}
