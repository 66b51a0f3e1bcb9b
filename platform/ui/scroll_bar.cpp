/*
 * A scroll bar that reports what the user does and leaves the position to its owner. Arrow, page
 * and wheel steps go out through Send without moving the thumb; the owner answers with
 * SetScrollPos. Dragging moves the thumb itself and reports each position, then the final one on
 * release.
 */
#include "platform/ui/scroll_bar.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMin16 = -32768;
constexpr int kMax16 = 32767;

int Clamp16(int v) { return std::clamp(v, kMin16, kMax16); }

}  // namespace

CScrollBar::CScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), CWnd(this) {
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // A page step of 1 keeps the thumb small: its size says nothing here.
  setPageStep(1);
  setSingleStep(1);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
  connect(this, &QAbstractSlider::sliderReleased, this,
          [this] { Send(SB_THUMBPOSITION, sliderPosition()); });
}

// Limits outside 16 bits are cut, so 40000 becomes 32767, and a maximum below the minimum gives a
// range of one position.
void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL) {
  minPos = Clamp16(minPos);
  maxPos = std::max(minPos, Clamp16(maxPos));
  setRange(minPos, maxPos);
}

int CScrollBar::SetScrollPos(int pos, BOOL) {
  const int previous = value();
  pos = std::clamp(Clamp16(pos), minimum(), maximum());
  setValue(pos);
  setSliderPosition(pos);
  return previous;
}

void CScrollBar::OnAction(int action) {
  UINT code;
  switch (action) {
    case SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case SliderSingleStepSub: code = SB_LINEUP; break;
    case SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case SliderPageStepSub: code = SB_PAGEUP; break;
    case SliderMove:
      // Moves that do not come from dragging the thumb are not reported.
      if (isSliderDown()) Send(SB_THUMBTRACK, sliderPosition());
      return;
    default: return;
  }
  // Undo the toolkit's own step: the owner decides where the thumb goes
  // (the toolkit applies the slider position after this returns).
  setSliderPosition(value());
  Send(code, value());
}

// The position travels as its low 16 bits, so -5 arrives as 0xFFFB and the receiver must read it
// as signed.
void CScrollBar::Send(UINT code, int pos) {
  if (m_notify) m_notify(code, static_cast<UINT>(pos) & 0xFFFF, this);
}

void CScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  // The base class emits sliderReleased in here, so SB_THUMBPOSITION goes out before SB_ENDSCROLL.
  QScrollBar::mouseReleaseEvent(event);
  Send(SB_ENDSCROLL, value());
}

void CScrollBar::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int notches = TakeWheelNotches(
      m_wheelRemainder, orientation() == Qt::Vertical || delta.x() == 0 ? delta.y() : delta.x());
  for (int i = 0; i < std::abs(notches) * kWheelLines; ++i) {
    // value() is read anew each time, since the owner may have moved the thumb after the previous
    // line.
    Send(notches > 0 ? SB_LINEUP : SB_LINEDOWN, value());
  }
  event->accept();
}

// The part below a whole notch stays in `remainder` with its sign: two half notches give 0, then
// 1, and two backward ones 0, then -1.
int TakeWheelNotches(int& remainder, int delta) {
  remainder += delta;
  const int notches = remainder / kWheelNotch;
  remainder -= notches * kWheelNotch;
  return notches;
}
