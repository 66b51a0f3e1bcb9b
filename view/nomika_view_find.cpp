// CNomikaView: one search and its outcome on the screen.

#include <algorithm>
#include <cstring>

#include "document/nomika_doc.h"
#include "platform/core/user_interface.h"
#include "platform/ui/find_replace_dialog.h"
#include "res/string_ids.h"
#include "view/nomika_view.h"

namespace {

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

}  // namespace

void CNomikaView::DoFind(const FindRequest& request) {
  const CNomikaDoc* doc = GetDocument();
  if (!doc) return;
  CRect client;
  GetClientRect(&client);
  const int32_t rows = client.Height() / m_lineHeight;  // whole rows only
  const int64_t firstRow = m_scrollPos.y;
  const int64_t afterLastRow = firstRow + rows;

  // Where the search starts: Find Next goes on one byte past the start of the
  // current match (so overlapping matches are found), or one byte before it
  // upwards; without a selection in view, from what the window shows.
  TextPos pos = 0;
  bool searchable = true;
  const DisplayPos start = GetSelectionStart();
  if (HasSelection() && firstRow <= start.line && start.line < afterLastRow) {
    pos = ToTextPos(start);
    if (pos == 0 && !request.down) {
      searchable = false;  // nothing lies before the very start
    } else {
      pos = request.down ? pos + 1 : pos - 1;
    }
  } else if (request.down) {
    pos = ToTextPos(DisplayPos{0, m_scrollPos.y});
  } else {
    const int64_t lastLine = std::min<int64_t>(afterLastRow - 1, m_textExtent.y);
    pos = ToTextPos(DisplayPos{m_textExtent.x, ClampToInt32(lastLine)});
  }
  // A character that the internal text cannot hold is never found.
  if (request.what.find(kUnmatchableFindByte) != std::string::npos) searchable = false;
  bool found = false;
  if (searchable) {
    const CWaitCursor wait;
    found = doc->FindText(pos, request.what, request.down, request.matchCase, request.wholeWord);
  }
  if (!found) {
    MessageBeep(MB_ICONASTERISK);
    AfxMessageBox(IDS_NOT_FOUND, MB_ICONASTERISK | MB_OK);
    return;
  }
  ShowMatch(pos, static_cast<uint32_t>(request.what.size()), client);
}

void CNomikaView::ShowMatch(TextPos pos, uint32_t length, const CRect& client) {
  const CNomikaDoc* doc = GetDocument();
  const int32_t rows = client.Height() / m_lineHeight;
  CDC ic;
  CreateMeasuringContext(ic);
  InvalidateRange(ic, m_anchor, m_end);
  m_anchor = doc->TextPosToDisplayPos(pos);
  m_end = doc->TextPosToDisplayPos(pos + length);
  // A match that ends where a display line starts ends on the line before.
  if (m_end.column == 0) m_end = DisplayPos{m_textExtent.x, m_end.line - 1};
  InvalidateRange(ic, m_anchor, m_end);

  // The match's last line becomes the bottom row when it lies below; its
  // first line wins when the match is taller than the window.
  int64_t y = m_scrollPos.y;
  if (y + rows <= m_end.line) y = int64_t{m_end.line} - rows + 1;
  if (m_anchor.line < y) y = m_anchor.line;

  // The match's horizontal extent in pixels from column 0; a column past a
  // line's display text counts the whole text.
  const auto width = [this, &ic](int32_t line, int32_t from, int32_t to) -> int64_t {
    const char* text = GetLineText(line);
    const auto length = static_cast<int32_t>(std::strlen(text));
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    return to > from ? ic.GetTextExtent(text + from, to - from).cx : 0;
  };
  int64_t left = 0, right = 0;
  if (m_anchor.line == m_end.line) {
    left = width(m_anchor.line, 0, m_anchor.column);
    right = left + width(m_anchor.line, m_anchor.column, m_end.column);
  } else {
    for (int32_t line = m_anchor.line; line < m_end.line; ++line) {
      right = std::max(right, width(line, 0, m_textExtent.x));
    }
    right = std::max(right, width(m_end.line, 0, m_end.column));
  }

  // The right edge comes into view, then the left edge wins.
  const int64_t cw = m_charWidth;
  const int64_t visible = int64_t{client.Width()} - TextMargin;
  int64_t x = m_scrollPos.x;
  if (x * cw + visible < right) x = (right - visible + cw - 1) / cw;
  if (x * cw > left) x = left / cw;
  ic.DeleteDC();

  GridPoint target{ClampToInt32(x), ClampToInt32(y)};
  ClampPosition(target);
  ScrollToPosition(target);
}
