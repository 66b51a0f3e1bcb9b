#pragma once
// A view of the context's class as a frame's pane, for the tests whose frame
// has no splitter.

#include "platform/ui/create_context.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"

// The view with `id` in `frame`, on the context's document; null when it
// cannot be made.
inline CView* CreateClientView(CFrameWnd* frame, CCreateContext* context,
                               UINT id = AFX_IDW_PANE_FIRST) {
  CView* view = context->m_pNewViewClass(frame);
  if (!view->Create(id, context)) {
    delete view;
    return nullptr;
  }
  frame->RecalcLayout();
  return view;
}

// A frame whose client pane is the context's view, when there is a context.
class ClientViewFrame : public CFrameWnd {
 public:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    return !context || CreateClientView(this, context) != nullptr;
  }
};
