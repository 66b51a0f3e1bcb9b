#pragma once
// What the main view reports to the status bar of its frame. The frame that
// holds the views implements this interface (it derives from CFrameWnd and
// from StatusIndicators); a view finds it as its parent frame, and reports
// nothing when its frame does not implement it.
//
// Who calls what, and when:
//   SetLineEndPane, SetEncodingPane  CNomikaView::OnUpdate, before the extent
//                                    changes: the document's LineEndKind and
//                                    EncodingKind. Shown whichever view calls.
//   SetSplitPane                     CNomikaView::OnActivateView on activation:
//                                    "↑" for the splitter's row 0, "↓" for
//                                    row 1, empty otherwise.
//   SetLinePane, SetColumnPane       CNomikaView::ScrollToPosition (also when
//                                    the position did not change), after each
//                                    new extent, and OnIntlChange: the top
//                                    display line + 1 and the first visible
//                                    column + 1, with repaintNow TRUE.
// The last three show the value only when `view` is the frame's active view;
// the frame formats it (the whole line grouped, right-aligned in thirteen
// characters; the column modulo 1000 in "%3d") and with repaintNow repaints
// the status bar at once.

#include <cstdint>

#include "platform/ui/win_types.h"

class CView;

class StatusIndicators {
 public:
  // LineEndKind: 0 CR+LF "WIN", 1 LF "UX", 2 CR "MAC", other values empty.
  virtual void SetLineEndPane(int16_t kind) = 0;
  // EncodingKind: 1 "JIS", 2 "EUC", any other "SJIS".
  virtual void SetEncodingPane(int16_t kind) = 0;
  virtual void SetSplitPane(CView* view) = 0;
  // line: 1-based display line, 32-bit.
  virtual void SetLinePane(CView* view, int32_t line, BOOL repaintNow) = 0;
  // column: 1-based first visible column.
  virtual void SetColumnPane(CView* view, int16_t column, BOOL repaintNow) = 0;

 protected:
  ~StatusIndicators() = default;
};
