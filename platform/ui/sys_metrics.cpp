/*
 * Answers a few Win32 queries about metrics, keyboard speed and pointer from Qt, so the
 * QApplication must exist before a call.
 */
#include "platform/ui/sys_metrics.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kBorder = 1;
// The repeat speeds 0 and 31 stand for about 2.5 and 30 repeats a second.
constexpr double kSlowestRate = 2.5;
constexpr double kFastestRate = 30.0;
constexpr int kFastestSpeed = 31;

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    default: return 0;
  }
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETKEYBOARDSPEED || !value) return FALSE;
  const double rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  // Maps the rate linearly onto 0 to 31: 25 repeats a second give 22.5 * 31 / 27.5 = 25.4, stored
  // as 25. The clamp comes before the cast to UINT, so a rate below the slowest gives 0 instead of
  // wrapping to a huge number.
  const double speed = (rate - kSlowestRate) * kFastestSpeed / (kFastestRate - kSlowestRate);
  *static_cast<UINT*>(value) =
      static_cast<UINT>(std::clamp(static_cast<int>(std::lround(speed)), 0, kFastestSpeed));
  return TRUE;
}

BOOL GetCursorPos(CPoint* point) {
  if (!point) return FALSE;
  const QPoint p = QCursor::pos();
  *point = CPoint(p.x(), p.y());
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}
