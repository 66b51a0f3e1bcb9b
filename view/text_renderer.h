#pragma once
// TextRenderer: draws a page of display lines into a device context, apart
// from any widget, so that a window's paint, a test and a benchmark draw the
// same pixels (into a QImage, for the last two).
//
// A page is what a text view knows of its geometry: the client size, the
// scroll position, the extent, the cell, the selection ends (text_view.h
// gives their meaning). Column c of display line L starts at
// x = Margin + (c - scroll.x) * charWidth, y = (L - scroll.y) * lineHeight;
// the strip [0, Margin) never shows text.
//
// Each row is at most three opaque runs of its display text (tabs already
// expanded by the layout): the head, the selection, and the tail, which
// fills the row to the page's right edge. A line wholly inside the
// selection is highlighted over its text only. Rows the clip box misses are
// neither fetched nor drawn; rows below the text are not visited.

#include <cstdint>
#include <functional>

#include "document/text_pos.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/sys_colors.h"
#include "view/grid_point.h"

class QPaintDevice;

struct TextPage {
  CSize client;        // client pixels: (0, 0) to (cx, cy)
  GridPoint scroll;    // first visible column, top display line
  GridPoint extent;    // page columns + 1, display lines
  int charWidth = 1;   // pixels of one cell
  int lineHeight = 1;  // pixels of one display line
  DisplayPos anchor;   // the selection's ends, in either order
  DisplayPos end;
};

// The four colours of the text; System() reads them at the time of drawing.
struct TextColours {
  COLORREF text = 0;
  COLORREF back = 0;
  COLORREF highlightText = 0;
  COLORREF highlightBack = 0;
  static TextColours System();
};

class TextRenderer {
 public:
  static constexpr int Margin = 10;
  // The display text of a line (NUL-terminated, one byte per cell), valid
  // until the next call.
  using LineSource = std::function<const char*(int32_t line)>;

  TextRenderer(const CFont& font, const TextPage& page, LineSource lines,
               const TextColours& colours = TextColours::System());

  // Paints the rows the clip box of `dc` touches; `dc` is in client pixels
  // on entry and keeps the font, colours, origin and clip it is left with.
  void DrawRows(CDC* dc) const;
  // Fills the client area outside the page with `outside` and the margin
  // beside the text with the window colour (clip box only).
  void EraseOutsidePage(CDC* dc, const CBrush& outside) const;
  // A whole paint, as a window's: the outside, then the rows. `clip` in
  // device pixels, empty for the whole device. FALSE when `device` cannot
  // be painted on.
  BOOL Paint(QPaintDevice* device, const CBrush& outside, const QRegion& clip = QRegion()) const;

 private:
  // One row in logical coordinates, column 0 at x = 0. selFrom = selTo = 0
  // when nothing of the line is selected.
  struct Row {
    int top = 0;
    CRect clip;
    int32_t line = 0;
    int32_t selFrom = 0;
    int32_t selTo = 0;
  };

  void DrawLine(CDC* dc, const Row& row) const;
  // Draws `count` bytes at `p` opaquely over at least `minWidth` pixels,
  // only where the run meets `clip`. Returns the run's width.
  int DrawSegment(CDC* dc, CPoint p, int minWidth, const CRect& clip, const char* text,
                  int count) const;

  const CFont& m_font;
  TextPage m_page;
  LineSource m_lines;
  TextColours m_colours;
};
