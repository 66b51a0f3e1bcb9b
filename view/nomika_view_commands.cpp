// CNomikaView: the update handlers of its commands, select all, the find
// command and the context menu.

#include "document/nomika_doc.h"
#include "platform/core/user_interface.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "res/string_ids.h"
#include "view/nomika_view.h"

namespace {

// The popup of the context menu resource that the right button shows.
constexpr int kContextPopup = 0;

}  // namespace

MainFrameServices* CNomikaView::GetFrameServices() const {
  return dynamic_cast<MainFrameServices*>(GetParentFrame());
}

void CNomikaView::OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(HasSelection()); }

void CNomikaView::OnEditSelectAll() { SelectAll(); }

void CNomikaView::OnUpdateEditSelectAll(CCmdUI* cmdUI) { cmdUI->Enable(m_textExtent.y > 0); }

void CNomikaView::OnUpdateEditFind(CCmdUI* cmdUI) { cmdUI->Enable(m_textExtent.y > 0); }

void CNomikaView::OnEditFind() {
  const CNomikaDoc* doc = GetDocument();
  MainFrameServices* services = GetFrameServices();
  if (!doc || !services) return;
  TextPos from = 0, to = 0;
  GetSelectionTextRange(&from, &to);
  if (!services->ShowFindDialog(doc->GetFindSeed(from, to))) {
    MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(IDS_OUT_OF_MEMORY, MB_OK);
  }
}

void CNomikaView::OnRButtonDown(UINT flags, CPoint point) {
  MainFrameServices* services = GetFrameServices();
  CMenu* menu = services ? services->GetContextMenu() : nullptr;
  if (CMenu* popup = menu ? menu->GetSubMenu(kContextPopup) : nullptr) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // Owned by the frame: a chosen command is routed from there to the
    // active view, as from the main menu.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, GetParentFrame());
  }
  CTextView::OnRButtonDown(flags, point);
}
