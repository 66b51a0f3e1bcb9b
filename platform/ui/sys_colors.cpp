#include "platform/ui/sys_colors.h"

#include <QApplication>
#include <QPalette>

namespace {

struct ColorRole {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The window colour is that of text areas (Base), the workspace a darker
// shade, so that a page and the area around it differ.
constexpr ColorRole kRoles[] = {
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_APPWORKSPACE, QPalette::Active, QPalette::Dark},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
};

}  // namespace

COLORREF GetSysColor(int index) {
  const QPalette palette = QApplication::palette();
  for (const ColorRole& r : kRoles) {
    if (r.index != index) continue;
    const QColor c = palette.color(r.group, r.role).toRgb();
    return RGB(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()),
               static_cast<unsigned>(c.blue()));
  }
  return RGB(0, 0, 0);
}

QColor ColorRefToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
