#pragma once
// The left button on a real view: presses, moves with the button held and
// releases, placed in cells of the view's fixed-pitch font.

#include <memory>
#include <ostream>
#include <string>

#include "tests/view/view_fixture.h"

inline void PrintTo(const DisplayPos& p, std::ostream* os) {
  *os << "(" << p.column << ", " << p.line << ")";
}

// A place in the window: a display column (fractions of a cell allowed,
// counted from column 0 of the text, not from the first visible one) or
// the margin, and a window row, at the middle of the row.
constexpr double kMarginColumn = -1;
struct Spot {
  double column;
  int row;
};

// The middle of the margin beside a window row.
inline QPoint MarginPixel(const CTextView& view, int row) {
  return QPoint(CTextView::TextMargin / 2, row * view.GetLineHeight() + view.GetLineHeight() / 2);
}

inline QPoint PixelOf(const CTextView& view, Spot s) {
  if (s.column == kMarginColumn) return MarginPixel(view, s.row);
  const double cells = s.column - view.GetScrollPosition().x;
  return QPoint(CTextView::TextMargin + static_cast<int>(cells * view.GetCharWidth()),
                s.row * view.GetLineHeight() + view.GetLineHeight() / 2);
}

// Pages of kPageColumns columns.
constexpr int kPageColumns = 20;
// The column that stands for the point after everything on a line.
constexpr int kPageEnd = kPageColumns + 1;

class MouseTest : public ViewTest {
 protected:
  MouseTest() {
    host.settings.WrapColumns.value = kPageColumns;
    doc.LoadLayoutSettings();
  }
  std::unique_ptr<TestView> Show(const std::string& text, int width = 400, int height = 300) {
    Load(doc, text);
    return MakeView(doc, width, height);
  }
  static void Press(TestView& view, QPoint p, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, keys, p);
  }
  static void Move(TestView& view, QPoint p) { QTest::mouseMove(view.viewport(), p); }
  static void Release(TestView& view, QPoint p) {
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, p);
  }
  // The pointer standing at `p`, where the auto-scroll timer reads it.
  static void HoldPointerAt(TestView& view, QPoint p) {
    QCursor::setPos(view.viewport()->mapToGlobal(p));
  }
  // A whole drag: press at `from`, move to `to`, release there.
  static void Drag(TestView& view, QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    Press(view, from, keys);
    Move(view, to);
    Release(view, to);
  }
  TextPos From(const CNomikaView& view) const {
    TextPos from = 0;
    view.GetSelectionTextRange(&from, nullptr);
    return from;
  }
  TextPos To(const CNomikaView& view) const {
    TextPos to = 0;
    view.GetSelectionTextRange(nullptr, &to);
    return to;
  }
};
