/*
 * Keeps one current shape for the whole program and applies it to one window at a time. SetCursor
 * records the shape; Show passes it to the window at once, or when the last DeferredCursor ends,
 * and skips the call if the window already has it.
 */
#include "platform/ui/cursors.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "res/images.h"

namespace {

QPointer<QWidget> g_cursorWindow;
HCURSOR g_current = nullptr;  // what SetCursor was last given
HCURSOR g_shown = nullptr;    // what the window shows, when g_shownKnown
// A separate flag, because null is itself a shape: the hidden pointer.
bool g_shownKnown = false;
int g_deferred = 0;

void Show() {
  if (!g_cursorWindow || (g_shownKnown && g_shown == g_current)) return;
  g_shown = g_current;
  g_shownKnown = true;
  g_cursorWindow->setCursor(g_current ? *g_current : QCursor(Qt::BlankCursor));
}

}  // namespace

HCURSOR LoadCursorResource(UINT id) {
  static std::map<UINT, std::unique_ptr<QCursor>> loaded;
  std::unique_ptr<QCursor>& cursor = loaded[id];
  if (!cursor) {
    const ImageResource* image = FindCursorResource(id);
    if (!image) return nullptr;
    cursor = std::make_unique<QCursor>(QPixmap(image->xpm), image->hotX, image->hotY);
  }
  return cursor.get();
}

HCURSOR LoadStandardCursor(UINT id) {
  static const QCursor arrow(Qt::ArrowCursor), ibeam(Qt::IBeamCursor);
  return id == IDC_IBEAM ? &ibeam : &arrow;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = g_current;
  g_current = cursor;
  if (g_deferred == 0) Show();
  return previous;
}

HCURSOR GetCursor() { return g_current; }

void SetCursorWindow(QWidget* widget) {
  if (g_cursorWindow == widget) return;
  g_cursorWindow = widget;
  // What the new window shows is unknown, so the next Show must set even an unchanged shape.
  g_shownKnown = false;
}

DeferredCursor::DeferredCursor() { ++g_deferred; }

DeferredCursor::~DeferredCursor() {
  if (--g_deferred == 0) Show();
}
