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
    {COLOR_SCROLLBAR, QPalette::Active, QPalette::Mid},
    {COLOR_BACKGROUND, QPalette::Active, QPalette::Dark},
    {COLOR_ACTIVECAPTION, QPalette::Active, QPalette::Highlight},
    {COLOR_INACTIVECAPTION, QPalette::Inactive, QPalette::Window},
    {COLOR_MENU, QPalette::Active, QPalette::Window},
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_WINDOWFRAME, QPalette::Active, QPalette::Shadow},
    {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_CAPTIONTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_ACTIVEBORDER, QPalette::Active, QPalette::Window},
    {COLOR_INACTIVEBORDER, QPalette::Inactive, QPalette::Window},
    {COLOR_APPWORKSPACE, QPalette::Active, QPalette::Dark},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    {COLOR_INACTIVECAPTIONTEXT, QPalette::Inactive, QPalette::WindowText},
    {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
};

}  // namespace

COLORREF GetSysColor(int index) {
  const QPalette palette = QApplication::palette();
  for (const ColorRole& r : kRoles) {
    if (r.index == index) return QColorToColorRef(palette.color(r.group, r.role));
  }
  return RGB(0, 0, 0);
}

QColor ColorRefToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF QColorToColorRef(const QColor& c) {
  const QColor rgb = c.toRgb();
  return RGB(static_cast<unsigned>(rgb.red()), static_cast<unsigned>(rgb.green()),
             static_cast<unsigned>(rgb.blue()));
}
