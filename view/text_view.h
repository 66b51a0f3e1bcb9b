#pragma once
// CTextView: a generic scrolling viewer of display lines. It knows the text
// only through two per-line questions a derived class answers (GetLineText,
// GetLineMap) and through the extent the derived class sets. It owns the view
// font and the character cell, the scroll position, the extent, the selection
// record, and the mapping between 32-bit lines and columns and the 16-bit
// scroll bars (scroll_arithmetic.h).
//
// Geometry in client pixels: the strip x in [0, TextMargin) never shows text
// and never moves sideways. Column c of line L starts at
// x = TextMargin + (c - m_scrollPos.x) * m_charWidth and the line occupies
// y = (L - m_scrollPos.y) * m_lineHeight for m_lineHeight pixels. The page is
// m_textExtent.x - 1 columns (the wrap column) by m_textExtent.y lines.
//
// Invariants after every public operation: 0 <= m_scrollPos.x <=
// m_textExtent.x and 0 <= m_scrollPos.y <= m_textExtent.y, and a coordinate
// is 0 while its bar is absent or disabled. The top line may equal the line
// count: the view then shows no line at all.
//
// Only the frame's active view (m_active) drives the horizontal bar, which a
// splitter may share between panes, and reacts to horizontal scroll requests.
//
// Life cycle: construction, OnCreate (through CView::Create), then for each
// document the derived class's OnInitialUpdate, OnUpdate on every change of
// the document, OnActivateView whenever the frame's active view changes.
//
// Extension points for the mouse selection and the keys: the CView handlers
// OnLButtonDown/OnMouseMove/OnLButtonUp/OnTimer/OnSetCursor/OnKeyDown are
// virtual and not overridden here; m_anchor, m_end, m_tracking, m_lineMode,
// m_allSelected, m_timerId and the two cursors are the state they work on.
// ScrollHorizontally/ScrollVertically are the steps the keys map onto.

#include <cstdint>

#include "document/text_pos.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/view.h"
#include "view/grid_point.h"
#include "view/scroll_arithmetic.h"

class CTextView : public CView {
 public:
  // Width of the left margin in pixels; the search uses it too when it
  // scrolls a match into view.
  static constexpr int TextMargin = 10;

  explicit CTextView(QWidget* parent = nullptr);
  ~CTextView() override;

  // The display text of line 0 .. m_textExtent.y - 1, NUL-terminated, one
  // byte per cell (tabs expanded, control bytes and the LF shown as spaces);
  // empty for line m_textExtent.y. Valid until the next call.
  virtual const char* GetLineText(int32_t line) = 0;
  // One byte per cell of the same line: 0 where a character starts, k for
  // its k-th following cell; then a final 0. Valid until the next call.
  virtual const uint8_t* GetLineMap(int32_t line) = 0;
  // Fills the client area outside the text page with `brush`, the margin
  // beside the text with the window colour (client pixels, clip box only).
  virtual void EraseOutsidePage(CDC* dc, const CBrush& brush);
  // Moves the contents to `pos` (already clamped): scrolls the pixels, the
  // margin strip only vertically, and repaints the uncovered bands at once.
  virtual void ScrollToPosition(GridPoint pos);
  // Whether the selection is not empty (m_anchor != m_end here).
  virtual BOOL HasSelection() const;

  // Creates the view font from `lf` and measures the cell; the bars, the
  // position and the whole window follow.
  void SetTextFont(const LOGFONT& lf);
  // (columns of the page + 1, display lines). Clears the selection; keeps the
  // scroll position where it is still valid; repaints everything.
  void SetTextExtent(int32_t columns, int32_t lines);
  // One step of `unit` (used by the bars and the keys), then clamped.
  void ScrollHorizontally(BOOL forward, ScrollUnit unit);
  void ScrollVertically(BOOL forward, ScrollUnit unit);

  // Read access for the frame, the search and the tests.
  GridPoint GetScrollPosition() const { return m_scrollPos; }
  GridPoint GetTextExtent() const { return m_textExtent; }
  int GetCharWidth() const { return m_charWidth; }
  int GetLineHeight() const { return m_lineHeight; }
  DisplayPos GetAnchor() const { return m_anchor; }
  DisplayPos GetEnd() const { return m_end; }
  BOOL IsActive() const { return m_active; }
  const CFont& GetTextFont() const { return m_font; }

  // CView.
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnHScroll(UINT code, UINT thumb, CScrollBar* bar) override;
  void OnVScroll(UINT code, UINT thumb, CScrollBar* bar) override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
  void OnDraw(CDC* dc) override;

 protected:
  // What OnDraw hands DrawLine for one row; logical coordinates, column 0 at
  // x = 0. selFrom = selTo = 0 when nothing of the line is selected.
  struct LinePaintContext {
    int top = 0;
    CRect clip;
    int32_t line = 0;
    int32_t selFrom = 0;
    int32_t selTo = 0;
    COLORREF textColour = 0;
    COLORREF backColour = 0;
    COLORREF highlightText = 0;
    COLORREF highlightBack = 0;
  };

  // Client size without the view's own bars, and the size those bars take;
  // FALSE when no room is left beside them.
  BOOL GetTrueClientSize(CSize& size, CSize& barSize) const;
  // Ranges and visibility of the bars for the extent and the window.
  void UpdateBars();
  // bar: SB_HORZ or SB_VERT.
  BOOL IsBarEnabled(int bar) const;
  void ClampPosition(GridPoint& pos) const;
  // Thumbs for `pos`, set only where they differ.
  void SetScrollPositions(GridPoint pos);

  // Up to three runs (head, selection, tail); the tail fills the row to the
  // page's right edge.
  void DrawLine(CDC* dc, const LinePaintContext& context);
  // Draws `count` bytes at `p` opaquely over at least `minWidth` pixels,
  // only where the run meets `clip`. Returns the run's width.
  int DrawSegment(CDC* dc, CPoint p, int minWidth, const CRect& clip, const char* text, int count);

  GridPoint m_scrollPos;   // x first visible column, y top display line
  GridPoint m_textExtent;  // x page columns + 1, y display lines
  CFont m_font;
  int16_t m_charWidth = 1;   // pixels of one cell
  int16_t m_lineHeight = 1;  // pixels of one display line
  // Stops the size message that showing or hiding a bar sends from
  // re-entering UpdateBars.
  BOOL m_insideUpdate = FALSE;
  DisplayPos m_anchor;  // where the selection started
  DisplayPos m_end;     // the moving end of the selection
  BOOL m_tracking = FALSE;
  BOOL m_lineMode = FALSE;
  BOOL m_allSelected = FALSE;
  UINT m_timerId = 0;
  BOOL m_active = FALSE;
  HCURSOR m_ibeamCursor = nullptr;
  HCURSOR m_marginCursor = nullptr;

 private:
  // Rows and columns of the plain client rectangle, margin included.
  int32_t ClientColumns() const;
  int32_t ClientRows() const;
  void ScrollToThumb(int bar, UINT thumb);
};
