// CTextView: the navigation keys scroll; there is no caret.

#include <algorithm>
#include <iterator>

#include "platform/ui/key_state.h"
#include "view/text_view.h"

namespace {

struct KeyStep {
  UINT key;
  bool control;
  bool vertical;
  bool forward;
  ScrollUnit unit;
};

// Ctrl turns the page keys sideways and Home and End lengthwise; Ctrl with
// Up or Down does nothing.
constexpr KeyStep kKeySteps[] = {
    {Qt::Key_PageUp, false, true, false, UnitPage},
    {Qt::Key_PageUp, true, false, false, UnitPage},
    {Qt::Key_PageDown, false, true, true, UnitPage},
    {Qt::Key_PageDown, true, false, true, UnitPage},
    {Qt::Key_End, false, false, true, UnitEnd},
    {Qt::Key_End, true, true, true, UnitEnd},
    {Qt::Key_Home, false, false, false, UnitEnd},
    {Qt::Key_Home, true, true, false, UnitEnd},
    {Qt::Key_Left, false, false, false, UnitStep},
    {Qt::Key_Left, true, false, false, UnitJump},
    {Qt::Key_Right, false, false, true, UnitStep},
    {Qt::Key_Right, true, false, true, UnitJump},
    {Qt::Key_Up, false, true, false, UnitStep},
    {Qt::Key_Down, false, true, true, UnitStep},
};

}  // namespace

void CTextView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // One step per message: auto-repeat sends more messages.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const auto step = std::find_if(std::begin(kKeySteps), std::end(kKeySteps), [&](const KeyStep& s) {
    return s.key == key && s.control == control;
  });
  if (step != std::end(kKeySteps)) {
    if (step->vertical) {
      ScrollVertically(step->forward, step->unit);
    } else {
      ScrollHorizontally(step->forward, step->unit);
    }
  }
  CView::OnKeyDown(key, repeat, flags);
}
