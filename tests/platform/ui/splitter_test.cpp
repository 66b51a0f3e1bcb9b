// The dynamic splitter in a frame: splitting by the box, moving and removing
// the split bar, the minimum pane size, the bars each pane gets, keyboard
// tracking, next and previous pane, the scroll relay, and the window under a
// point.

#include <gtest/gtest.h>

#include <QCursor>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "platform/ui/cursors.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/splitter_wnd.h"
#include "platform/ui/sys_metrics.h"
#include "test_application.h"

namespace {

constexpr int kMinPane = 10;
// The tests aim at the middle of the split bar, so a pointer at y stands for a first row of y -
// kHalfBar pixels.
constexpr int kHalfBar = CSplitterWnd::SplitBarSize / 2;

class Doc : public CDocument {};

// Records what reaches it; moves the bar it is told about by 10.
class PaneView : public CView {
 public:
  explicit PaneView(QWidget* parent) : CView(parent) {}
  void OnDraw(CDC*) override {}
  // Does not call CView's version; the count shows that a pane made by a split is initialised
  // exactly once.
  void OnInitialUpdate() override { ++initialUpdates; }
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
    // Counts activations only; deactivations go on to CView uncounted.
    if (activate) ++activations;
    CView::OnActivateView(activate, activated, deactivated);
  }
  void OnHScroll(UINT code, UINT, CScrollBar* bar) override { Record(code, bar); }
  void OnVScroll(UINT code, UINT, CScrollBar* bar) override { Record(code, bar); }

  struct Scroll {
    UINT code;
    UINT barId;
    // The bar's position when the message arrived, before Record moves it.
    int thumbSeen;
  };
  std::vector<Scroll> scrolls;
  int initialUpdates = 0;
  int activations = 0;

 private:
  // Both directions go into one list, so a message from the wrong bar shows up as an extra entry.
  void Record(UINT code, CScrollBar* bar) {
    ASSERT_NE(bar, nullptr);
    scrolls.push_back({code, bar->GetDlgCtrlID(), bar->GetScrollPos()});
    bar->SetScrollPos(bar->GetScrollPos() + 10);
  }
};

class Frame : public CFrameWnd {
 public:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    // At most two rows and one column, with kMinPane as the smallest pane either way. The context
    // carries the view class and the document for the panes.
    return m_splitter.Create(this, 2, 1, CSize(kMinPane, kMinPane), context);
  }
  CSplitterWnd m_splitter;
};

class SplitterTest : public testing::Test {
 protected:
  // The table tests call MakeFrame again for each row, so that no row starts from the split the
  // last one left.
  void SetUp() override { MakeFrame(); }

  // A new frame, 400 x 300, shown with one pane on the document.
  void MakeFrame() {
    // The new frame is built before the assignment destroys the old one, so for a moment both
    // exist.
    m_frame = std::make_unique<Frame>();
    // The document is a member of the fixture and must not delete itself when its last view goes,
    // as happens each time a frame is replaced.
    m_doc.m_bAutoDelete = false;
    CCreateContext context;
    context.m_pNewViewClass = MakeViewFactory<PaneView>();
    context.m_pCurrentDoc = &m_doc;
    ASSERT_TRUE(m_frame->LoadFrame(2, WS_OVERLAPPEDWINDOW, &context));
    m_frame->resize(400, 300);
    m_frame->InitialUpdateFrame(&m_doc, TRUE);
    // The drags and clicks depend on real geometry, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    QCoreApplication::processEvents();
  }

  CSplitterWnd& Splitter() { return m_frame->m_splitter; }
  // Null when the pane there is no PaneView.
  PaneView* Pane(int row) { return dynamic_cast<PaneView*>(Splitter().GetPane(row)); }
  // The y at which the panes end: the horizontal bar takes the strip below.
  int PaneBottom() { return Splitter().height() - GetSystemMetrics(SM_CYHSCROLL); }
  int FirstRowHeight() { return Pane(0)->height(); }
  // Where the split box is, in splitter coordinates.
  QPoint SplitBox() {
    // The box sits at the top of the vertical bar's column and is as high as a split bar, so this
    // is its middle.
    return QPoint(Splitter().width() - GetSystemMetrics(SM_CXVSCROLL) / 2, kHalfBar);
  }
  // A mouse drag on the splitter.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&Splitter(), Qt::LeftButton, Qt::NoModifier, from);
    // A move half way lets the splitter follow the drag before the drop, as it would with a real
    // mouse.
    QTest::mouseMove(&Splitter(), (from + to) / 2);
    QTest::mouseRelease(&Splitter(), Qt::LeftButton, Qt::NoModifier, to);
  }
  // Splits with the box so that the first row is `height` pixels high.
  void SplitAt(int height) {
    // The pointer starts kHalfBar down and ends kHalfBar below the wanted height, so it travels
    // exactly that height.
    Drag(SplitBox(), QPoint(SplitBox().x(), height + kHalfBar));
    ASSERT_EQ(Splitter().GetRowCount(), 2);
    ASSERT_EQ(FirstRowHeight(), height);
  }
  QPoint SplitBar() { return QPoint(Splitter().width() / 2, FirstRowHeight() + kHalfBar); }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  Doc m_doc;
  // Declared last and so destroyed first: the views go while their document still exists.
  std::unique_ptr<Frame> m_frame;
};

TEST_F(SplitterTest, OnePaneWithTheFirstPanesIdAndTheSplittersBars) {
  // The splitter and its first pane have the same id. They don't clash, because each is looked up
  // in a different parent.
  EXPECT_EQ(m_frame->GetDlgItem(AFX_IDW_PANE_FIRST), &Splitter());
  PaneView* pane = Pane(0);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(m_frame->GetActiveView(), pane);
  EXPECT_EQ(pane->GetScrollBarCtrl(SB_VERT)->GetDlgCtrlID(), AFX_IDW_VSCROLL_FIRST);
  EXPECT_EQ(pane->GetScrollBarCtrl(SB_HORZ)->GetDlgCtrlID(), AFX_IDW_HSCROLL_FIRST);
  // The bars belong to the splitter; the view must not have a second pair of its own.
  EXPECT_FALSE(pane->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
  // The box above the bar; the pointer over it shows the row-split cursor.
  QTest::mouseMove(&Splitter(), SplitBox());
  EXPECT_EQ(GetCursor(), LoadCursorResource(AFX_IDC_VSPLITBAR));
}

TEST_F(SplitterTest, DraggingTheBoxSplitsWhereBothPanesKeepTheMinimum) {
  struct Row {
    const char* name;
    int top;  // where the tracker is dropped; -1: the lowest place left
    bool splits;
  };
  const Row rows[] = {
      {"half way", 120, true},
      {"one pixel short of the minimum", kMinPane - 1, false},
      {"exactly the minimum", kMinPane, true},
      {"back onto the box", 0, false},
      {"lower pane too small", -1, false},
  };
  for (const Row& r : rows) {
    MakeFrame();
    // The first place that is too low. The lower pane gets PaneBottom() - top - SplitBarSize
    // pixels, which here comes to kMinPane - 1, or 9.
    const int lowest = PaneBottom() - CSplitterWnd::SplitBarSize - kMinPane + 1;
    const int top = r.top >= 0 ? r.top : lowest;
    Drag(SplitBox(), QPoint(SplitBox().x(), top + kHalfBar));
    EXPECT_FALSE(Splitter().IsTracking()) << r.name;
    ASSERT_EQ(Splitter().GetRowCount(), r.splits ? 2 : 1) << r.name;
    if (!r.splits) continue;
    EXPECT_EQ(FirstRowHeight(), top) << r.name;
    PaneView* lower = Pane(1);
    ASSERT_NE(lower, nullptr) << r.name;
    // Ids of panes in successive rows lie 16 apart, while the vertical bars' ids below go up by
    // one.
    EXPECT_EQ(lower->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16) << r.name;
    EXPECT_EQ(lower->GetDocument(), &m_doc) << r.name;
    EXPECT_EQ(lower->initialUpdates, 1) << r.name;
    EXPECT_EQ(lower->GetScrollBarCtrl(SB_VERT)->GetDlgCtrlID(), AFX_IDW_VSCROLL_FIRST + 1);
    // With a single column, both rows share one horizontal bar.
    EXPECT_EQ(lower->GetScrollBarCtrl(SB_HORZ), Pane(0)->GetScrollBarCtrl(SB_HORZ)) << r.name;
    EXPECT_EQ(lower->geometry().top(), top + CSplitterWnd::SplitBarSize) << r.name;
    // Each pane has its bar beside it; the box has gone.
    for (int row = 0; row < 2; ++row) {
      const QRect bar = Pane(row)->GetScrollBarCtrl(SB_VERT)->geometry();
      EXPECT_EQ(bar.bottom(), Pane(row)->geometry().bottom()) << r.name << row;
    }
    // With both rows in use no box is shown, so the upper bar starts at the very top.
    EXPECT_EQ(Pane(0)->GetScrollBarCtrl(SB_VERT)->geometry().top(), 0) << r.name;
    EXPECT_EQ(m_frame->GetActiveView(), Pane(0)) << r.name;
  }
}

TEST_F(SplitterTest, DroppingTheBarAtAnEdgeRemovesThePaneThere) {
  struct Row {
    const char* name;
    int activeRow;
    int top;  // -1: the lowest place
    int rowsAfter;
    // Indexes panes and bars as they were before the drag; -1 where both rows stay and it is not
    // used.
    int survivorWas;  // the row of the pane left, or the row moved to
  };
  const Row rows[] = {
      {"moved down", 0, 150, 2, -1},
      {"top edge, lower active", 1, 0, 1, 1},
      {"top edge, upper active", 0, 0, 1, 1},
      {"just under the minimum at the top", 0, kMinPane - 1, 1, 1},
      {"bottom edge, lower active", 1, -1, 1, 0},
      {"bottom edge, upper active", 0, -1, 1, 0},
  };
  for (const Row& r : rows) {
    MakeFrame();
    SplitAt(100);
    // Kept from before the drag, since afterwards Pane(0) may be what used to be the lower pane.
    PaneView* panes[] = {Pane(0), Pane(1)};
    CScrollBar* bars[] = {panes[0]->GetScrollBarCtrl(SB_VERT), panes[1]->GetScrollBarCtrl(SB_VERT)};
    m_frame->SetActiveView(panes[r.activeRow]);
    // Read after SetActiveView, so the activation made by the test itself is not counted.
    const int activationsBefore = panes[1]->activations;
    // Dropping at the panes' lower end leaves the lower one no room, which removes it.
    const int top = r.top >= 0 ? r.top : PaneBottom();
    Drag(SplitBar(), QPoint(SplitBar().x(), top + kHalfBar));
    ASSERT_EQ(Splitter().GetRowCount(), r.rowsAfter) << r.name;
    if (r.rowsAfter == 2) {
      EXPECT_EQ(FirstRowHeight(), 150) << r.name;
      continue;
    }
    PaneView* survivor = panes[r.survivorWas];
    EXPECT_EQ(Pane(0), survivor) << r.name;
    EXPECT_EQ(survivor->GetDlgCtrlID(), AFX_IDW_PANE_FIRST) << r.name;
    // The pane keeps its own bar, which now has the first row's id.
    EXPECT_EQ(survivor->GetScrollBarCtrl(SB_VERT), bars[r.survivorWas]) << r.name;
    EXPECT_EQ(bars[r.survivorWas]->GetDlgCtrlID(), AFX_IDW_VSCROLL_FIRST) << r.name;
    EXPECT_EQ(m_frame->GetActiveView(), survivor) << r.name;
    // Whether it was active or not, the lower pane that moved up hears so.
    if (r.survivorWas == 1) {
      EXPECT_GT(survivor->activations, activationsBefore) << r.name;
    }
    // The removed view must also have left the document's list.
    EXPECT_EQ(m_doc.GetViews().size(), 1u) << r.name;
    EXPECT_EQ(survivor->geometry().height(), PaneBottom()) << r.name;
    // The box is back above the bar.
    EXPECT_EQ(survivor->GetScrollBarCtrl(SB_VERT)->geometry().top(), CSplitterWnd::SplitBarSize);
  }
}

TEST_F(SplitterTest, KeyboardTrackingFollowsArrowsAndEndsWithEnterOrEscape) {
  struct Row {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    int rows;
    // Worked out from the keys: up and then ctrl with down gives -KeyboardStep + 1.
    int shift;  // of the first row's height from the pointer's place
  };
  const Row rows[] = {
      {"enter at once", {{Qt::Key_Return, Qt::NoModifier}}, 2, 0},
      {"two down",
       {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Enter, {}}},
       2,
       2 * CSplitterWnd::KeyboardStep},
      {"up, then one pixel with ctrl",
       {{Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Return, {}}},
       2,
       1 - CSplitterWnd::KeyboardStep},
      {"escape", {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}}, 1, 0},
  };
  for (const Row& r : rows) {
    MakeFrame();
    const QPoint pointer(100, 120);
    // Tracking by keyboard starts from where the pointer is, so it has to be placed first.
    QCursor::setPos(Splitter().mapToGlobal(pointer));
    QCoreApplication::processEvents();
    Splitter().StartTracking(SplitterHit::RowSplitBox);
    EXPECT_TRUE(Splitter().IsTracking()) << r.name;
    EXPECT_EQ(QWidget::keyboardGrabber(), &Splitter()) << r.name;
    EXPECT_EQ(QWidget::mouseGrabber(), &Splitter()) << r.name;
    for (auto [key, modifiers] : r.keys) {
      // Sent to the frame's window rather than to the splitter, so the key reaches the splitter
      // only through its keyboard grab.
      QTest::keyClick(m_frame->windowHandle(), key, modifiers);
      QCoreApplication::processEvents();
    }
    // Enter and Escape alike must end the tracking and give back both grabs; a grab left behind
    // would keep input from the other widgets.
    EXPECT_FALSE(Splitter().IsTracking()) << r.name;
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << r.name;
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << r.name;
    ASSERT_EQ(Splitter().GetRowCount(), r.rows) << r.name;
    if (r.rows == 2) {
      // The pointer marks the middle of the bar: at y 120 with no arrow keys, the row is 120 -
      // kHalfBar high.
      EXPECT_EQ(FirstRowHeight(), pointer.y() - kHalfBar + r.shift) << r.name;
    }
  }
}

TEST_F(SplitterTest, KeyboardTrackingOfTheBarEndsWithAClick) {
  SplitAt(100);
  QCursor::setPos(Splitter().mapToGlobal(QPoint(100, 50)));
  QCoreApplication::processEvents();
  Splitter().StartTracking(SplitterHit::RowSplitBar);
  QTest::keyClick(m_frame->windowHandle(), Qt::Key_Down);
  // The place of the click decides and the arrow key before it adds nothing: the pointer goes from
  // 50 to 90, so the bar moves by 40, from 100 to 140.
  QTest::mouseClick(&Splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50 + 40));
  EXPECT_FALSE(Splitter().IsTracking());
  // The bar moves by as much as the pointer does.
  EXPECT_EQ(FirstRowHeight(), 140);
}

TEST_F(SplitterTest, HidingTheSplitterCancelsTrackingAndItsGrabs) {
  Splitter().StartTracking(SplitterHit::RowSplitBox);
  // Hidden in the middle of tracking, the splitter must behave as if cancelled: no grab is left
  // and no split is made.
  Splitter().hide();
  EXPECT_FALSE(Splitter().IsTracking());
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(Splitter().GetRowCount(), 1);
}

TEST_F(SplitterTest, NextAndPreviousPaneGoRoundTheTwoRows) {
  // With a single pane there is nowhere to go.
  EXPECT_FALSE(Splitter().CanActivateNext(FALSE));
  SplitAt(100);
  EXPECT_TRUE(Splitter().CanActivateNext(FALSE));
  EXPECT_TRUE(Splitter().CanActivateNext(TRUE));
  // With two rows, next and previous both lead to the other row; the list goes past the end in
  // each direction.
  const struct {
    BOOL prev;
    int activeAfter;
  } steps[] = {{FALSE, 1}, {FALSE, 0}, {TRUE, 1}, {TRUE, 0}};
  for (const auto& step : steps) {
    Splitter().ActivateNext(step.prev);
    EXPECT_EQ(m_frame->GetActiveView(), Pane(step.activeAfter));
    // Starts at a value no row has, so the check below shows that GetActivePane filled it in.
    int row = -1;
    EXPECT_EQ(Splitter().GetActivePane(&row), Pane(step.activeAfter));
    EXPECT_EQ(row, step.activeAfter);
  }
}

TEST_F(SplitterTest, AVerticalBarReachesThePaneOfItsRowAndTheSharedBarNone) {
  SplitAt(120);
  CScrollBar* horz = Pane(0)->GetScrollBarCtrl(SB_HORZ);
  CScrollBar* vert = Pane(1)->GetScrollBarCtrl(SB_VERT);
  // Clicks on the arrows at the far ends of the bars.
  QTest::mouseClick(horz, Qt::LeftButton, Qt::NoModifier, QPoint(horz->width() - 3, 3));
  QTest::mouseClick(vert, Qt::LeftButton, Qt::NoModifier, QPoint(3, vert->height() - 3));
  EXPECT_TRUE(Pane(0)->scrolls.empty());
  std::vector<UINT> codes, ids;
  for (const auto& s : Pane(1)->scrolls) {
    codes.push_back(s.code);
    ids.push_back(s.barId);
  }
  // One click on an arrow gives two messages, the step and the end of scrolling. The click on the
  // shared horizontal bar has added nothing.
  EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(ids, (std::vector<UINT>(2, AFX_IDW_VSCROLL_FIRST + 1)));
}

TEST_F(SplitterTest, ChildWindowAtAPoint) {
  const int right = Splitter().width(), bottom = Splitter().height();
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  struct Row {
    const char* name;
    CPoint point;
    CWnd* window;
  };
  const Row rows[] = {
      {"split box", CPoint(right - barWidth / 2, 2), &Splitter()},
      {"vertical bar", CPoint(right - barWidth / 2, 100), Pane(0)->GetScrollBarCtrl(SB_VERT)},
      {"horizontal bar", CPoint(100, bottom - barHeight / 2), Pane(0)->GetScrollBarCtrl(SB_HORZ)},
      {"size box", CPoint(right - 2, bottom - 2), Splitter().GetDlgItem(AFX_IDW_SIZE_BOX)},
      {"pane", CPoint(50, 50), Pane(0)},
      {"outside", CPoint(right + 5, 50), nullptr},
  };
  for (const Row& r : rows) {
    // Makes sure that only the outside row expects null. A bar or size box that wasn't found would
    // otherwise match a failed lookup and pass.
    ASSERT_NE(r.window == nullptr, std::string(r.name) != "outside") << r.name;
    EXPECT_EQ(Splitter().ChildWindowFromPoint(r.point), r.window) << r.name;
  }
  EXPECT_NE(dynamic_cast<CSizeBox*>(Splitter().GetDlgItem(AFX_IDW_SIZE_BOX)), nullptr);
  // The class library's splitter has no help topics of its own.
  EXPECT_EQ(Splitter().OnHelpHitTest(CPoint(2, 2)), 0);
}

}  // namespace
