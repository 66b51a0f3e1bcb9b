// CTextView: the navigation keys scroll; there is no caret.

#include <algorithm>
#include <iterator>

#include "platform/ui/key_mapping.h"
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
    {VK_PRIOR, false, true, false, UnitPage}, {VK_PRIOR, true, false, false, UnitPage},
    {VK_NEXT, false, true, true, UnitPage},   {VK_NEXT, true, false, true, UnitPage},
    {VK_END, false, false, true, UnitEnd},    {VK_END, true, true, true, UnitEnd},
    {VK_HOME, false, false, false, UnitEnd},  {VK_HOME, true, true, false, UnitEnd},
    {VK_LEFT, false, false, false, UnitStep}, {VK_LEFT, true, false, false, UnitJump},
    {VK_RIGHT, false, false, true, UnitStep}, {VK_RIGHT, true, false, true, UnitJump},
    {VK_UP, false, true, false, UnitStep},    {VK_DOWN, false, true, true, UnitStep},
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
