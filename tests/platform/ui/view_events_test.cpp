// Qt's events reach a view as the handlers the view code expects: scroll-bar
// codes, keys and characters, mouse flags and points, timers, sizes,
// and painting that erases, then draws, only what is invalid.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "platform/ui/key_state.h"
#include "platform/ui/sys_metrics.h"
#include "platform/ui/view.h"
#include "test_application.h"

namespace {

// The view hands its handlers Qt key codes, so Qt itself can name them. Portable text does not
// follow the locale, which lets the expected strings hold names such as PgDown.
std::string KeyName(UINT key) {
  return QKeySequence(static_cast<int>(key)).toString(QKeySequence::PortableText).toStdString();
}

// Each overridden handler appends one line of text to calls, so a test can compare which handlers
// ran, in what order and with what arguments, in a single vector comparison.
class RecordingView : public CView {
 public:
  RecordingView() {
    resize(300, 200);
    show();
  }
  std::vector<std::string> calls;
  std::vector<CRect> paintBoxes;
  // When set, a line-down makes the view move its own thumb by 10, as a view that really scrolls
  // would. Otherwise no handler touches the bar and its position must stay put.
  bool moveBarOnScroll = false;

  void Record(const std::string& what) { calls.push_back(what); }
  static std::string Point(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

  // The suffix " ctl" marks a scroll that comes with a bar object. The expected strings have no
  // suffix, so scrolls from the view's own bars must arrive with a null pointer.
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override {
    Record("H " + std::to_string(code) + " " + std::to_string(pos) + (bar ? " ctl" : ""));
  }
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override {
    Record("V " + std::to_string(code) + " " + std::to_string(pos) + (bar ? " ctl" : ""));
    if (moveBarOnScroll && code == SB_LINEDOWN) SetScrollPos(SB_VERT, GetScrollPos(SB_VERT) + 10);
  }
  // The Control state is read inside the handler, because it must be right at the moment the key
  // is handled. GetKeyState gives a negative value while the key is down.
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
    Record("key " + KeyName(key) + " " + std::to_string(repeat) + " " + std::to_string(flags) +
           (GetKeyState(VK_CONTROL) < 0 ? " ctrl" : ""));
  }
  void OnChar(UINT ch, UINT, UINT) override { Record("char " + std::to_string(ch)); }
  void OnLButtonDown(UINT flags, CPoint p) override {
    Record("ldown " + std::to_string(flags) + " " + Point(p));
  }
  void OnLButtonUp(UINT flags, CPoint p) override {
    Record("lup " + std::to_string(flags) + " " + Point(p));
  }
  void OnRButtonDown(UINT flags, CPoint p) override {
    Record("rdown " + std::to_string(flags) + " " + Point(p));
  }
  void OnMouseMove(UINT flags, CPoint p) override {
    Record("move " + std::to_string(flags) + " " + Point(p));
  }
  // Records whether the window passed is the view itself, then the hit code and the message that
  // led to the question.
  BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) override {
    Record(std::string("cursor ") + (wnd == this ? "self " : "other ") + std::to_string(hit) + " " +
           std::to_string(message));
    // FALSE means that no cursor was set here, which leaves the choice to the default. The
    // mouse-move test then expects the arrow.
    return FALSE;
  }
  void OnTimer(UINT id) override { Record("timer " + std::to_string(id)); }
  void OnSize(UINT type, int cx, int cy) override {
    Record("size " + std::to_string(type) + " " + std::to_string(cx) + " " + std::to_string(cy));
  }
  // The clip box is kept apart from calls, so that tests can check the order of painting and the
  // painted area separately. TRUE reports the background as erased.
  BOOL OnEraseBkgnd(CDC* dc) override {
    CRect box;
    dc->GetClipBox(&box);
    paintBoxes.push_back(box);
    Record("erase");
    return TRUE;
  }
  void OnDraw(CDC*) override { Record("draw"); }
};

class ViewEventsTest : public testing::Test {
 protected:
  // The view must be exposed before events and painting can be relied on. Enabling and placing the
  // bar can itself cause calls, so pending events are processed first and the record is cleared
  // last; each test then starts with an empty record and the thumb at 100. If the wait fails, the
  // test body does not run.
  void SetUp() override {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    m_view.EnableScrollBarCtrl(SB_VERT);
    m_view.SetScrollRange(SB_VERT, 0, kScrollBarLimit);
    m_view.SetScrollPos(SB_VERT, 100);
    QCoreApplication::processEvents();
    m_view.calls.clear();
  }
  // Swapping empties the record, so each check sees only the calls made since the previous one.
  std::vector<std::string> Take() {
    std::vector<std::string> calls;
    calls.swap(m_view.calls);
    return calls;
  }
  // Leaves out the moves and cursor questions that can come along with clicks and resizes.
  // Searching with rfind from position 0 matches only a prefix.
  std::vector<std::string> TakeButMoves() {
    std::vector<std::string> calls;
    for (const std::string& c : Take()) {
      if (c.rfind("move", 0) != 0 && c.rfind("cursor", 0) != 0) calls.push_back(c);
    }
    return calls;
  }
  QScrollBar* VBar() { return m_view.verticalScrollBar(); }
  // Asks the bar's style where an arrow or the thumb lies, in the bar's own coordinates, so that
  // the clicks hit it whatever the style's metrics are. The option has to mirror the bar's range,
  // position and steps, because the thumb's place and length are computed from them.
  QRect SubControl(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    if (bar->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
  }

  WithTestApplication m_qt;
  RecordingView m_view;
};

using Calls = std::vector<std::string>;

// The toolkit would by itself move the slider on each of these actions. The view must only report
// the code together with the old position, and the thumb stays at 100 because this handler does
// not move it.
TEST_F(ViewEventsTest, ScrollBarActionsGiveCodesAndLeaveTheThumbToTheView) {
  const struct {
    QAbstractSlider::SliderAction action;
    const char* call;
  } cases[] = {
      {QAbstractSlider::SliderSingleStepAdd, "V 1 100"},
      {QAbstractSlider::SliderSingleStepSub, "V 0 100"},
      {QAbstractSlider::SliderPageStepAdd, "V 3 100"},
      {QAbstractSlider::SliderPageStepSub, "V 2 100"},
  };
  for (const auto& c : cases) {
    VBar()->triggerAction(c.action);
    EXPECT_EQ(Take(), Calls{c.call});
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 100);
  }
  // Now the handler moves the thumb from 100 to 110. The result must be exactly 110: the handler's
  // move is neither undone nor added to by the toolkit's own step.
  m_view.moveBarOnScroll = true;
  VBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 110);
}

// The press gives the line-down code 1 and the release gives the end code 8, both with the unmoved
// position 100. The rectangle is checked first, since a style without arrow buttons would leave
// nothing to click.
TEST_F(ViewEventsTest, ArrowClickStepsThenEndsTheScroll) {
  const QRect down = SubControl(VBar(), QStyle::SC_ScrollBarAddLine);
  ASSERT_FALSE(down.isEmpty());
  QTest::mouseClick(VBar(), Qt::LeftButton, Qt::NoModifier, down.center());
  EXPECT_EQ(Take(), (Calls{"V 1 100", "V 8 100"}));
}

// Expects code 5 with the tracked position while the thumb moves, then code 4 with the same
// position on release, and code 8 last. The thumb goes 40 pixels down, so the tracked position
// must exceed the starting 100.
TEST_F(ViewEventsTest, DraggingTheThumbTracksThenReportsItsPosition) {
  const QRect thumb = SubControl(VBar(), QStyle::SC_ScrollBarSlider);
  ASSERT_FALSE(thumb.isEmpty());
  QTest::mousePress(VBar(), Qt::LeftButton, Qt::NoModifier, thumb.center());
  QTest::mouseMove(VBar(), thumb.center() + QPoint(0, 40));
  QTest::mouseRelease(VBar(), Qt::LeftButton, Qt::NoModifier, thumb.center() + QPoint(0, 40));
  const Calls calls = Take();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].rfind("V 5 ", 0), 0u) << calls[0];
  // Skips the four characters "V 5 " and reads the position that follows.
  const int tracked = std::stoi(calls[0].substr(4));
  EXPECT_GT(tracked, 100);
  EXPECT_EQ(calls[calls.size() - 2], "V 4 " + std::to_string(tracked));
  EXPECT_EQ(calls.back().rfind("V 8 ", 0), 0u);
}

// An angle of -120 is one notch towards the user. It becomes three separate line-down calls, and
// since the handler leaves the thumb alone, all three carry 100.
TEST_F(ViewEventsTest, WheelGivesThreeLinesPerNotch) {
  QWheelEvent wheel(QPointF(10, 10), m_view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(m_view.viewport(), &wheel);
  EXPECT_EQ(Take(), (Calls{"V 1 100", "V 1 100", "V 1 100"}));
}

// Each press gives its key code first and then one OnChar per byte of its text; releases add
// nothing. J gives key J but character 106, the lower-case letter, as Shift is not held. The two
// kana arrive as Shift-JIS bytes: 130 and 160 (0x82 0xA0) for the full-width one and 177 (0xB1)
// for the half-width one, with no key call because their key is unknown.
TEST_F(ViewEventsTest, KeysGiveKeysThenCharacters) {
  QTest::keyClick(&m_view, Qt::Key_PageDown);
  QTest::keyClick(&m_view, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&m_view, Qt::Key_J, Qt::NoModifier);
  QTest::keyClick(&m_view, Qt::Key_Tab);
  QTest::keyClick(&m_view, Qt::Key_X, Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Press, &m_view, Qt::Key_unknown, QString::fromUtf8("あｱ"),
                      Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Press, &m_view, Qt::Key_Down, QString(), Qt::NoModifier, 0);
  // Marked as an auto-repeat, which shows up as 16384 (bit 14) in the flags, while the first press
  // of the same key has 0. The repeat count stays 1.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(&m_view, &repeat);
  // The modifier keys come as keys of their own first; Alt keys not at all.
  EXPECT_EQ(Take(), (Calls{"key PgDown 1 0", "key Control 1 0 ctrl", "key Home 1 0 ctrl",
                           "key J 1 0", "char 106", "key Tab 1 0", "char 9", "char 130", "char 160",
                           "char 177", "key Down 1 0", "key Down 1 16384"}));
  // Outside a key handler, GetKeyState must agree with what the toolkit reports, so the Control
  // seen during the Home key must not stick.
  EXPECT_EQ(GetKeyState(VK_CONTROL) < 0,
            QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
}

// Points are relative to the viewport, and a release reports its own point: the press at 30,40
// ends at 31,41. The right button's release leaves no line because RecordingView has no handler
// for it.
TEST_F(ViewEventsTest, MouseButtonsGiveFlagsAndClientPoints) {
  QWidget* client = m_view.viewport();
  QTest::mousePress(client, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
  QTest::mouseRelease(client, Qt::LeftButton, Qt::ShiftModifier, QPoint(31, 41));
  // A double click as the toolkit delivers it: press, release, press, double click, release.
  QTest::mousePress(client, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
  QTest::mouseRelease(client, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
  QTest::mousePress(client, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 6), client->mapToGlobal(QPointF(5, 6)),
                  Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  QCoreApplication::sendEvent(client, &dbl);
  QTest::mouseRelease(client, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
  QTest::mousePress(client, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
  QTest::mouseRelease(client, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
  // The double click itself adds nothing to its second press.
  // The flags carry the modifiers (MK_SHIFT, MK_CONTROL), not the buttons.
  EXPECT_EQ(TakeButMoves(), (Calls{"ldown 4 30,40", "lup 4 31,41", "ldown 8 5,6", "lup 8 5,6",
                                   "ldown 8 5,6", "lup 8 5,6", "rdown 0 7,8"}));
}

// One move gives exactly two calls. The cursor question must come first, and it carries hit code 1
// (client area) and message 512 (the mouse move that caused it).
TEST_F(ViewEventsTest, MovingTheMouseAsksForTheCursorFirst) {
  QTest::mouseMove(m_view.viewport(), QPoint(12, 13));
  const Calls calls = Take();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "cursor self 1 512");
  EXPECT_EQ(calls[1], "move 0 12,13");
  EXPECT_EQ(m_view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// SetTimer returns the id it was given, and a second KillTimer fails because the timer is already
// gone. What was pending after the kill is processed and thrown away first, so the 30 ms wait, six
// intervals of 5 ms, must then bring no call at all.
TEST_F(ViewEventsTest, TimersCallOnTimerWithTheirIdsUntilKilled) {
  EXPECT_EQ(m_view.SetTimer(7, 5), 7u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view.calls.empty(); }, 1000));
  EXPECT_EQ(m_view.calls.front(), "timer 7");
  EXPECT_TRUE(m_view.KillTimer(7));
  EXPECT_FALSE(m_view.KillTimer(7));
  QCoreApplication::processEvents();
  Take();
  QTest::qWait(30);
  EXPECT_EQ(Take(), Calls{});
}

// The vertical bar takes its width off the client area but leaves the full height of 210, and the
// size call must precede any painting. Turning the bar off clears the style bit and brings a
// second size call with the full width of 320. That call is searched for, as others may surround
// it.
TEST_F(ViewEventsTest, SizeIsTheClientAreaAndFollowsTheBars) {
  m_view.resize(320, 210);
  QCoreApplication::processEvents();
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(Take().front(), "size 0 " + std::to_string(320 - bar) + " 210");
  EXPECT_TRUE(m_view.GetStyle() & WS_VSCROLL);
  m_view.EnableScrollBarCtrl(SB_VERT, FALSE);
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_view.GetStyle() & WS_VSCROLL);
  CRect client;
  m_view.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 320, 210));
  const Calls calls = TakeButMoves();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "size 0 320 210"), calls.end());
}

// Pending painting is flushed first so that it cannot mix with the rectangle under test.
// Invalidating alone paints nothing; UpdateWindow then paints before it returns. The erase comes
// even though InvalidateRect was passed FALSE, and the clip box is exactly the given rectangle.
TEST_F(ViewEventsTest, PaintingErasesThenDrawsTheInvalidPartAtOnce) {
  m_view.UpdateWindow();
  Take();
  m_view.paintBoxes.clear();
  const CRect part(10, 20, 60, 40);
  m_view.InvalidateRect(&part, FALSE);
  EXPECT_EQ(Take(), Calls{});
  m_view.UpdateWindow();
  EXPECT_EQ(Take(), (Calls{"erase", "draw"}));
  ASSERT_EQ(m_view.paintBoxes.size(), 1u);
  EXPECT_EQ(m_view.paintBoxes[0], part);
}

// Moving the content up by 16 uncovers 16 rows at the bottom. With a client height of 200, only
// rows 184 to 199 may be painted; a larger clip box would mean that the moved pixels were drawn
// again.
TEST_F(ViewEventsTest, ScrollWindowRepaintsOnlyTheUncoveredBand) {
  m_view.UpdateWindow();
  Take();
  m_view.paintBoxes.clear();
  CRect client;
  m_view.GetClientRect(&client);
  m_view.ScrollWindow(0, -16);
  m_view.UpdateWindow();
  ASSERT_EQ(m_view.paintBoxes.size(), 1u);
  EXPECT_EQ(m_view.paintBoxes[0], CRect(0, client.bottom - 16, client.right, client.bottom));
}

}  // namespace
