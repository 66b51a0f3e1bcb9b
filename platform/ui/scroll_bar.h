#pragma once
// CScrollBar: a scroll bar that reports to its owner as the scroll-bar
// messages do (SB_ codes with a 16-bit position) and moves only when told:
// clicks on the arrows and the page areas leave the thumb where it is until
// the owner sets a position; a dragged thumb follows the pointer
// (SB_THUMBTRACK) and reports SB_THUMBPOSITION when released. Every button
// release ends with SB_ENDSCROLL. The wheel over the bar gives line steps.

#include <QScrollBar>
#include <functional>

#include "platform/ui/wnd.h"

class CScrollBar : public QScrollBar, public CWnd {
 public:
  // code, position, the bar itself
  using Notify = std::function<void(UINT, UINT, CScrollBar*)>;

  CScrollBar(Qt::Orientation orientation, QWidget* parent);
  void SetNotify(Notify notify) { m_notify = std::move(notify); }

  // Ranges and positions are clamped to 16-bit signed values.
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
  // Returns the previous position.
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  int GetScrollPos() const { return value(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void OnAction(int action);
  void Send(UINT code, int pos);

  Notify m_notify;
  int m_wheelRemainder = 0;
};

// Line steps per notch of the wheel (of 120 units).
constexpr int kWheelLines = 3;
constexpr int kWheelNotch = 120;
// Adds the wheel's `delta` to `remainder` and takes the whole notches out of
// it: positive away from the user (up or left).
int TakeWheelNotches(int& remainder, int delta);
