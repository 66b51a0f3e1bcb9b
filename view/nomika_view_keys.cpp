// CNomikaView: the single-letter commands of the pager less.

#include <algorithm>
#include <iterator>

#include "document/nomika_doc.h"
#include "platform/ui/frame_wnd.h"
#include "settings/settings.h"
#include "view/nomika_view.h"

namespace {

struct LetterStep {
  UINT letter;
  bool forward;
  ScrollUnit unit;
};

// Letters are compared by exact character code, so case matters: 'g' goes to the top and 'G' to
// the end. A character missing from the table moves nothing here.
constexpr LetterStep kLetterSteps[] = {
    {' ', true, UnitPage}, {'f', true, UnitPage},  {'b', false, UnitPage}, {'e', true, UnitStep},
    {'j', true, UnitStep}, {'y', false, UnitStep}, {'k', false, UnitStep}, {'g', false, UnitEnd},
    {'<', false, UnitEnd}, {'G', true, UnitEnd},   {'>', true, UnitEnd},
};
constexpr UINT kQuitLetter = 'q';
constexpr UINT kEditorLetter = 'v';

}  // namespace

void CNomikaView::OnChar(UINT ch, UINT repeat, UINT flags) {
  const Settings* settings = GetSettings();
  if (settings && settings->ResembleLess.value != 0) {
    if (ch == kQuitLetter) {
      // As the frame's own close: queued, so the view is not deleted under
      // this handler.
      if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);
    } else if (ch == kEditorLetter) {
      const CNomikaDoc* doc = GetDocument();
      if (doc && doc->GetLineCount() > 0) LaunchEditor();
    } else {
      const auto step = std::find_if(std::begin(kLetterSteps), std::end(kLetterSteps),
                                     [ch](const LetterStep& s) { return s.letter == ch; });
      // ScrollVertically clamps the result, so a letter pressed at either end needs no check here.
      // With 30 rows in the window, 'f' moves 29 lines.
      if (step != std::end(kLetterSteps)) ScrollVertically(step->forward, step->unit);
    }
  }
  // The base class gets the character whether or not a command used it, and also when the setting
  // is off. After 'q' this still works because the close is only posted.
  CTextView::OnChar(ch, repeat, flags);
}

void CNomikaView::LaunchEditor() {}
