#include "app/status_pane_text.h"

#include <cstdio>

#include "codec/encoding_kind.h"
#include "res/string_ids.h"
#include "settings/thousands_separator.h"

namespace {

// The panes show only the low digits: the widths are fixed.
constexpr int32_t kLineModulus = 100000;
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
  FormatGrouped(line % kLineModulus, separator, grouped);
  char text[16];
  std::snprintf(text, sizeof text, "%6s", grouped.c_str());
  return text;
}

std::string ColumnPaneText(int16_t column) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d", column % kColumnModulus);
  return text;
}
