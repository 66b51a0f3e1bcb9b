/*
 * Kinds become string ids, and line and column numbers become fixed-width text, so that the digits
 * keep their place in the pane as the values change.
 */
#include "app/status_pane_text.h"

#include <cstdio>

#include "codec/encoding_kind.h"
#include "res/string_ids.h"
#include "settings/thousands_separator.h"

namespace {

// The column pane shows only the low digits: no line is that wide.
constexpr int kColumnModulus = 1000;

}  // namespace

uint32_t LineEndPaneStringId(int16_t kind) {
  switch (kind) {
    case kLineEndCrLf: return IDS_LINE_END_WIN;
    case kLineEndLf: return IDS_LINE_END_UNIX;
    case kLineEndCr: return IDS_LINE_END_MAC;
    default: return 0;
  }
}

uint32_t EncodingPaneStringId(int16_t kind) {
  switch (kind) {
    case kJis: return IDS_ENCODING_JIS;
    case kEucJp: return IDS_ENCODING_EUC;
    case kUtf8: return IDS_ENCODING_UTF8;
    case kUtf16Le:
    case kUtf16Be: return IDS_ENCODING_UTF16;
    default: return IDS_ENCODING_SJIS;
  }
}

std::string LinePaneText(int32_t line, char separator) {
  std::string grouped;
  FormatGrouped(line, separator, grouped);
  // A text of 13 characters or more is returned uncut; the unsigned subtraction below would wrap
  // for a longer one.
  if (grouped.size() >= static_cast<size_t>(kLinePaneChars)) return grouped;
  // "6,256,214" has nine characters and gets four blanks in front.
  return std::string(static_cast<size_t>(kLinePaneChars) - grouped.size(), ' ') + grouped;
}

std::string ColumnPaneText(int16_t column) {
  char text[8];
  // Column 1005 shows as "  5". The remainder has at most three digits and a sign, so the buffer
  // holds it.
  std::snprintf(text, sizeof text, "%3d", column % kColumnModulus);
  return text;
}
