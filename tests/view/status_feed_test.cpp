// What the views report to a frame's status bar: the document's line end and
// encoding, the active pane, the top line and first column.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/frame_wnd.h"
#include "tests/platform/ui/client_view.h"
#include "tests/view/view_fixture.h"

namespace {

// A frame that keeps what its views report, in order.
class IndicatorFrame : public CFrameWnd, public StatusIndicators {
 public:
  // The kind is written as its plain number, so the expected lists below show the raw values a
  // view passes, such as "line end 1".
  void SetLineEndPane(int16_t kind) override { Record("line end " + std::to_string(kind)); }
  void SetEncodingPane(int16_t kind) override { Record("encoding " + std::to_string(kind)); }
  void SetSplitPane(CView* view) override { Record(NameOf(view) + " active pane"); }
  void SetLinePane(CView* view, int32_t line, BOOL repaintNow) override {
    Record(NameOf(view) + " line " + std::to_string(line) + (repaintNow ? " now" : ""));
  }
  void SetColumnPane(CView* view, int16_t column, BOOL repaintNow) override {
    Record(NameOf(view) + " column " + std::to_string(column) + (repaintNow ? " now" : ""));
  }

  // Hands over the reports and leaves the list empty, so a test that calls it first compares only
  // what its own action causes.
  std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }
  // Filled in the order the panes are created, because a view's index here is the name it gets in
  // the records.
  std::vector<CView*> panes;

 private:
  void Record(std::string call) { m_calls.push_back(std::move(call)); }
  // A view is known only once it stands in `panes`. A report made while it is still being created
  // would be recorded as "other view" and fail the comparisons.
  std::string NameOf(CView* view) const {
    for (size_t i = 0; i < panes.size(); ++i) {
      if (panes[i] == view) return "pane " + std::to_string(i);
    }
    return "other view";
  }
  std::vector<std::string> m_calls;
};

using Calls = std::vector<std::string>;

// Two panes over one document of 500 lines, in a frame that is already shown. The constructor
// leaves its own reports in the frame, so the tests drop them with TakeCalls before they act,
// except the one that checks them.
class StatusFeedTest : public ViewTest {
 protected:
  StatusFeedTest() {
    // Set before Load, since the document takes its encoding while loading. The tests expect this
    // mode to be reported as "encoding 2".
    host.openRequest.encodingMode = kEucJp;
    Load(doc, NumberedLines(500));
    CCreateContext context;
    context.m_pNewViewClass = MakeViewFactory<CNomikaView>();
    context.m_pCurrentDoc = &doc;
    frame->panes.push_back(CreateClientView(frame.get(), &context));
    // The second pane needs an ID of its own, as the frame tells its panes apart by ID.
    frame->panes.push_back(CreateClientView(frame.get(), &context, AFX_IDW_PANE_FIRST + 1));
    frame->resize(400, 300);
    frame->InitialUpdateFrame(&doc, TRUE);
    // Waiting here lets the reports caused by showing and sizing the window arrive before any test
    // empties the list.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    upper = static_cast<CNomikaView*>(frame->panes[0]);
    lower = static_cast<CNomikaView*>(frame->panes[1]);
  }

  // Declared in the derived fixture, so it is destroyed before the document and the host in the
  // base class, which its views use.
  std::unique_ptr<IndicatorFrame> frame = std::make_unique<IndicatorFrame>();
  CNomikaView* upper = nullptr;
  CNomikaView* lower = nullptr;
};

TEST_F(StatusFeedTest, AFirstShowReportsTheDocumentAndThePosition) {
  const Calls calls = frame->TakeCalls();
  // Eight reports from two initial updates and one activation make nine. It is an assertion
  // because the range built below would run past the end of a shorter list.
  ASSERT_GE(calls.size(), 9u);
  // Each pane's initial update; then the sizes of the shown window, which
  // report the position again; last the activation of the first pane.
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 8),
            (Calls{"line end 1", "encoding 2", "pane 0 line 1 now", "pane 0 column 1 now",
                   "line end 1", "encoding 2", "pane 1 line 1 now", "pane 1 column 1 now"}));
  EXPECT_EQ(calls.back(), "pane 0 active pane");
}

TEST_F(StatusFeedTest, ScrollingReportsTheTopLineAndTheFirstColumn) {
  frame->TakeCalls();
  upper->OnVScroll(SB_PAGEDOWN, 0, nullptr);
  // How far a page goes depends on the font and the window height, so the new top is read back
  // instead of being written as a number.
  const int32_t top = upper->GetScrollPosition().y;
  ASSERT_GT(top, 0);
  upper->OnHScroll(SB_LINERIGHT, 0, nullptr);
  const std::string line = "pane 0 line " + std::to_string(top + 1) + " now";
  // Each scroll reports both line and column, even the one that did not change. Both are counted
  // from 1: scroll column 1 is reported as "column 2".
  EXPECT_EQ(frame->TakeCalls(), (Calls{line, "pane 0 column 1 now", line, "pane 0 column 2 now"}));
}

TEST_F(StatusFeedTest, AScrollThatDoesNotMoveStillReports) {
  frame->TakeCalls();
  upper->OnVScroll(SB_LINEUP, 0, nullptr);
  EXPECT_EQ(frame->TakeCalls(), (Calls{"pane 0 line 1 now", "pane 0 column 1 now"}));
}

TEST_F(StatusFeedTest, AVerticalScrollActivatesItsPane) {
  frame->TakeCalls();
  // The lower pane is inactive here, as showing the frame activated the first one.
  lower->OnVScroll(SB_LINEDOWN, 0, nullptr);
  EXPECT_EQ(frame->GetActiveView(), lower);
  EXPECT_TRUE(lower->IsActive());
  EXPECT_FALSE(upper->IsActive());
  EXPECT_EQ(frame->TakeCalls(),
            (Calls{"pane 1 active pane", "pane 1 line 2 now", "pane 1 column 1 now"}));
}

TEST_F(StatusFeedTest, ANewDocumentReportsItsTopLineAgain) {
  // Moves away from the top first, so that ending at {0, 0} shows a real reset.
  upper->ScrollToPosition({0, 40});
  doc.DeleteContents();
  host.openRequest.encodingMode = kShiftJis;
  Load(doc, "crlf\r\n");
  // Drops what scrolling and reloading reported, leaving only the calls of OnInitialUpdate to
  // compare.
  frame->TakeCalls();
  upper->OnInitialUpdate();
  EXPECT_EQ(upper->GetScrollPosition(), (GridPoint{0, 0}));
  // The CR LF text gives line end 0, where the LF text of the fixture gave 1.
  EXPECT_EQ(frame->TakeCalls(),
            (Calls{"line end 0", "encoding 0", "pane 0 line 1 now", "pane 0 column 1 now"}));
}

struct IntlCase {
  const char* name;
  const char* section;
  bool reports;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of its bytes.
void PrintTo(const IntlCase& c, std::ostream* os) { *os << c.name; }

class IntlChangeTest : public StatusFeedTest, public testing::WithParamInterface<IntlCase> {};

TEST_P(IntlChangeTest, ReportsTheLineForTheInternationalSection) {
  const IntlCase& c = GetParam();
  upper->ScrollToPosition({0, 12});
  frame->TakeCalls();
  upper->OnIntlChange(c.section);
  EXPECT_EQ(frame->TakeCalls(), c.reports ? Calls{"pane 0 line 13 now"} : Calls{});
}

// A null section counts as a match, and the name is compared as a whole without regard to case, so
// "intl2" does not pass for "intl".
INSTANTIATE_TEST_SUITE_P(Cases, IntlChangeTest,
                         testing::Values(IntlCase{"NoSection", nullptr, true},
                                         IntlCase{"Intl", "intl", true},
                                         IntlCase{"IntlInCapitals", "INTL", true},
                                         IntlCase{"OtherSection", "windows", false},
                                         IntlCase{"LongerName", "intl2", false}),
                         [](const auto& info) { return info.param.name; });

// A view in a frame without indicators reports nothing and works alike.
TEST_F(ViewTest, AFrameWithoutIndicatorsGetsNoReports) {
  Load(doc, NumberedLines(100));
  CFrameWnd frame;
  CCreateContext context;
  context.m_pNewViewClass = MakeViewFactory<CNomikaView>();
  context.m_pCurrentDoc = &doc;
  auto* view = static_cast<CNomikaView*>(CreateClientView(&frame, &context));
  frame.resize(300, 200);
  frame.InitialUpdateFrame(&doc, TRUE);
  // Confirms the premise first: a plain CFrameWnd offers no indicators. The step below must then
  // still move the top line from 0 to 1.
  EXPECT_EQ(view->GetStatusIndicators(), nullptr);
  view->OnVScroll(SB_LINEDOWN, 0, nullptr);
  EXPECT_EQ(view->GetScrollPosition().y, 1);
}

}  // namespace
