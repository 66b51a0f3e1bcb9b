// A change of the selection repaints exactly the text whose highlight
// changed: the paint regions the window receives are compared with the
// cells between the old and the new selection.

#include <QPaintEvent>
#include <ostream>
#include <vector>

#include "tests/view/mouse_fixture.h"

namespace {

// Collects the regions of the paint events of one widget.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

struct Cells {
  int row, from, to;
};

struct InvalidationCase {
  const char* name;
  Spot press;
  std::vector<Spot> moves;  // before the recording
  // Recorded: a move with the button held, or a new press after a release.
  Spot step;
  bool newPress;
  Qt::KeyboardModifiers keys;
  std::vector<Cells> repainted;
};
void PrintTo(const InvalidationCase& c, std::ostream* os) { *os << c.name; }

// Lines of 8, 8, 8 and 2 letters, each with its LF cell.
const char kText[] = "abcdefgh\nijklmnop\nqrstuvwx\nyz\n";
constexpr int kLineCells = 9;

class InvalidationTest : public MouseTest, public testing::WithParamInterface<InvalidationCase> {};

TEST_P(InvalidationTest, RepaintsOnlyTheChangedRuns) {
  const InvalidationCase& c = GetParam();
  auto view = Show(kText);
  QPoint at = PixelOf(*view, c.press);
  Press(*view, at, c.newPress ? Qt::KeyboardModifiers() : c.keys);
  for (const Spot& s : c.moves) Move(*view, at = PixelOf(*view, s));
  if (c.newPress) Release(*view, at);
  Flush(*view);

  PaintRecorder recorder(view->viewport());
  at = PixelOf(*view, c.step);
  if (c.newPress) {
    Press(*view, at, c.keys);
  } else {
    Move(*view, at);
  }
  Flush(*view);
  Release(*view, at);

  QRegion expected;
  const int cell = view->GetCharWidth(), line = view->GetLineHeight();
  for (const Cells& r : c.repainted) {
    expected +=
        QRect(CTextView::TextMargin + r.from * cell, r.row * line, (r.to - r.from) * cell, line);
  }
  EXPECT_EQ(recorder.painted, expected);
}

const Qt::KeyboardModifiers kNone = {};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidationTest,
    testing::Values(
        InvalidationCase{"ExtendingOnOneLine", {2.2, 0}, {}, {5.2, 0}, false, kNone,
                         {{0, 2, 5}}},
        InvalidationCase{"ShrinkingOnOneLine", {2.2, 0}, {{6.2, 0}}, {4.2, 0}, false, kNone,
                         {{0, 4, 6}}},
        InvalidationCase{"BackAcrossTheAnchor", {4.2, 0}, {{6.2, 0}}, {2.2, 0}, false, kNone,
                         {{0, 2, 6}}},
        InvalidationCase{"OntoTheNextLine", {2.2, 0}, {}, {3.2, 1}, false, kNone,
                         {{0, 2, kLineCells}, {1, 0, 3}}},
        InvalidationCase{"OverAWholeLine", {2.2, 0}, {{3.2, 0}}, {1.2, 2}, false, kNone,
                         {{0, 3, kLineCells}, {1, 0, kLineCells}, {2, 0, 1}}},
        InvalidationCase{"NotThePageBeyondTheText", {1.2, 3}, {}, {15, 3}, false, kNone,
                         {{3, 1, 3}}},
        InvalidationCase{"AStillPointerRepaintsNothing", {2.2, 0}, {{5.2, 0}}, {5.3, 0}, false,
                         kNone, {}},
        InvalidationCase{"MarginDragDownTwoLines", {kMarginColumn, 0}, {}, {kMarginColumn, 2},
                         false, kNone, {{1, 0, kLineCells}, {2, 0, kLineCells}}},
        InvalidationCase{"ANewPressRepaintsTheOldSelection", {1.2, 0}, {{3.2, 1}}, {5.2, 2}, true,
                         kNone, {{0, 1, kLineCells}, {1, 0, 3}}},
        InvalidationCase{"ANewPressOnAnEmptySelectionRepaintsNothing", {1.2, 0}, {}, {5.2, 2},
                         true, kNone, {}},
        InvalidationCase{"SelectingEverythingRepaintsWhatWasNotSelected", {1.2, 1}, {{3.2, 1}},
                         {kMarginColumn, 2}, true, Qt::ControlModifier,
                         {{0, 0, kLineCells}, {1, 0, 1}, {1, 3, kLineCells}, {2, 0, kLineCells},
                          {3, 0, 3}}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

// A selection far from the window costs no repainting at all.
TEST_F(MouseTest, ASelectionOutOfViewRepaintsNothing) {
  auto view = Show(NumberedLines(200), 400, 200);
  view->ScrollToPosition({0, 150});
  Flush(*view);
  PaintRecorder recorder(view->viewport());
  view->SetSelection({2, 3}, {4, 90});
  view->SetSelection({0, 0}, {0, 0});
  EXPECT_TRUE(recorder.painted.isEmpty());
}

}  // namespace
