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
// Painting is the renderer's (text_renderer.h): OnDraw and EraseOutsidePage
// hand it the page.
//
// Only the frame's active view (m_active) drives the horizontal bar, which a
// splitter may share between panes, and reacts to horizontal scroll requests.
//
// Life cycle: construction, OnCreate (through CView::Create), then for each
// document the derived class's OnInitialUpdate, OnUpdate on every change of
// the document, OnActivateView whenever the frame's active view changes.
//
// The mouse selects (text_view_selection.cpp, text_view_mouse.cpp): a press
// in the text starts a character selection, in the margin a line selection,
// Ctrl in the margin selects everything, Shift extends; while the button is
// held a timer keeps stepping, so that a pointer outside the text scrolls
// one line or column per step. Hit testing (text_view_hit_test.cpp) uses the
// real widths of the view font. A change of the selection invalidates only
// the text runs whose highlight changes. The keys only scroll
// (text_view_keys.cpp): there is no caret.
//
// The selection runs from the smaller to the larger of m_anchor and m_end
// (display_pos_order.h), end exclusive; a column may be 0 .. m_textExtent.x,
// where m_textExtent.x stands for the point after everything on its line and
// (0, m_textExtent.y) for the end of the text.

#include <cstdint>

#include "document/text_pos.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/view.h"
#include "view/grid_point.h"
#include "view/line_hit.h"
#include "view/scroll_arithmetic.h"
#include "view/text_renderer.h"

class CTextView : public CView {
 public:
  // Width of the left margin in pixels; the search uses it too when it
  // scrolls a match into view.
  static constexpr int TextMargin = TextRenderer::Margin;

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

  // Selection. SetSelection invalidates what changes and repaints at once;
  // SelectAll is (0, 0) to the end of the text and never scrolls.
  void SetSelection(DisplayPos anchor, DisplayPos end);
  void SelectAll();
  // The ordered ends: [start, end) is what is selected.
  DisplayPos GetSelectionStart() const;
  DisplayPos GetSelectionEnd() const;
  BOOL IsTracking() const { return m_tracking; }

  // Hit testing. `client` is the client rectangle (0, 0, right, bottom).
  PointHit HitTestPoint(CPoint point, const CRect& client) const;
  // The character of `text` (with its boundary map `map`) under pixel
  // offset `x`, measured in the font selected into `ic`; TRUE when
  // 0 <= x < the width of the whole text. Beyond the text the hit is the
  // empty character after it.
  static BOOL HitTestLine(const CDC& ic, const char* text, const uint8_t* map, int x, LineHit& hit);
  // The frame's context help: 1 in the margin, 0 over the text.
  LRESULT OnHelpHitTest(CPoint point) override;

  // Read access for the frame, the search and the tests.
  GridPoint GetScrollPosition() const { return m_scrollPos; }
  GridPoint GetTextExtent() const { return m_textExtent; }
  int GetCharWidth() const { return m_charWidth; }
  int GetLineHeight() const { return m_lineHeight; }
  DisplayPos GetAnchor() const { return m_anchor; }
  DisplayPos GetEnd() const { return m_end; }
  BOOL IsActive() const { return m_active; }
  const CFont& GetTextFont() const { return m_font; }
  // The page as it is now, and a renderer of it that asks GetLineText for
  // the rows (text_renderer.h); valid while the view lives.
  TextPage GetTextPage() const;
  TextRenderer MakeRenderer();

  // CView.
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnHScroll(UINT code, UINT thumb, CScrollBar* bar) override;
  void OnVScroll(UINT code, UINT thumb, CScrollBar* bar) override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnTimer(UINT id) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

 protected:
  // The timer that keeps a held button stepping.
  static constexpr UINT AutoScrollTimer = 1;

  // One step of a drag to `point`: with `newAnchor` the selection starts
  // there, otherwise its moving end follows. Scrolls at most one line (and,
  // for characters, one column) when the point is outside the text area.
  void TrackCharSelection(CPoint point, BOOL newAnchor);
  void TrackLineSelection(CPoint point, BOOL newAnchor);
  // An information context with the view font, for the measuring calls.
  void CreateMeasuringContext(CDC& ic);
  // Marks the text between `a` and `b` (either order) for repainting, only
  // on the rows in view. Never erases: only text changes colour.
  void InvalidateRange(CDC& ic, DisplayPos a, DisplayPos b);
  void InvalidateLinePart(CDC& ic, int32_t line, int32_t from, int32_t to, BOOL erase);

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

  // Selection steps (text_view_selection.cpp).
  // Sets both ends, invalidating only what changes colour.
  void MoveSelection(CDC& ic, DisplayPos anchor, DisplayPos end);
  // The display line under a classified point, clamped to 0 .. the line
  // count; moves `scroll` one line up or down where the point asks for it.
  int32_t PointLine(const PointHit& where, GridPoint& scroll) const;
  // Repaints, then scrolls to `scroll` once clamped.
  void FinishTrackingStep(GridPoint scroll);
  // The display line of the last whole or partly visible row.
  int32_t LastRowLine() const;
  // The step of the current drag (text_view_mouse.cpp).
  void TrackSelection(CPoint point);
};
