#pragma once
// Between the window layer's geometry and Qt's: a CRect's right and bottom
// are exclusive, a QRect's inclusive.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/ui/win_types.h"

inline QRect ToQRect(const CRect& r) {
  return QRect(QPoint(r.left, r.top), QSize(r.Width(), r.Height()));
}
inline CRect ToCRect(const QRect& r) {
  return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
inline QPoint ToQPoint(CPoint p) { return QPoint(p.x, p.y); }
inline CPoint ToCPoint(QPoint p) { return CPoint(p.x(), p.y()); }
