#pragma once
// MyCSplitterWnd: the main frame's client area, one text view or two above
// each other with their own vertical bars and a shared horizontal bar. It
// differs from the class library's splitter in three points:
//
// - The split command chooses its tracking from the current and maximum
//   numbers of rows and columns (ChooseKeyboardSplit), shows the matching
//   cursor and moves the pointer to the middle of the splitter before the
//   tracking starts.
// - A horizontal bar's notification goes to every pane of its column as it
//   is, without touching the bar: each view decides what to do with it (the
//   text views move only while active, and the active one moves the bar).
// - Context help: the split bars and boxes have the split command's topic,
//   the scroll bars and the size box the topics of those window parts.

#include "platform/ui/cursors.h"
#include "platform/ui/help.h"
#include "platform/ui/splitter_wnd.h"

// The tracking the split command starts, and its cursor resource (0 with
// SplitterHit::None: the splitter cannot split).
struct KeyboardSplit {
  SplitterHit hit;
  UINT cursorId;
};
KeyboardSplit ChooseKeyboardSplit(int rows, int cols, int maxRows, int maxCols);

class MyCSplitterWnd : public CSplitterWnd {
 public:
  BOOL DoKeyboardSplit();
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
  // 0 outside and over a view; the split command's topic over the splitter's
  // own parts; the vertical-bar, size-box or horizontal-bar topic over a
  // scroll bar.
  LRESULT OnHelpHitTest(CPoint point) override;
};
