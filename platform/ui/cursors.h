#pragma once
// Cursors: the program's cursor resources, the standard shapes, and the
// current cursor of the window under the mouse. A cursor handle stays valid
// for the whole run.

#include <QCursor>

#include "platform/ui/win_types.h"

class QWidget;

using HCURSOR = const QCursor*;

enum StandardCursor : UINT { IDC_ARROW = 32512, IDC_IBEAM = 32513 };

// A cursor of res/images (IDC_MARGIN, the split cursors), or null.
HCURSOR LoadCursorResource(UINT id);
// A standard shape; IDC_ARROW for an unknown id.
HCURSOR LoadStandardCursor(UINT id);

// Gives the window the mouse is over (or captured by) the shape; returns
// the previous one. A null cursor hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The window that SetCursor changes; the views set it on every mouse event.
void SetCursorWindow(QWidget* widget);

// While one exists, SetCursor only records the shape; the last one recorded
// is shown when it ends, so a handler that overrides the class cursor does
// not make the pointer flicker.
class DeferredCursor {
 public:
  DeferredCursor();
  ~DeferredCursor();
  DeferredCursor(const DeferredCursor&) = delete;
  DeferredCursor& operator=(const DeferredCursor&) = delete;
};
