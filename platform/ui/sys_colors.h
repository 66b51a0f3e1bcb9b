#pragma once
// System colours from the application's palette, and brushes.

#include <QColor>

#include "platform/ui/win_constants.h"

// The colour of `index` (COLOR_WINDOW, ...); black for an unknown index.
COLORREF GetSysColor(int index);

QColor ColorRefToQColor(COLORREF c);

// A solid brush.
class CBrush {
 public:
  explicit CBrush(COLORREF color) : m_color(color) {}
  COLORREF GetColor() const { return m_color; }

 private:
  COLORREF m_color;
};
