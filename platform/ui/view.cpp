/*
 * Ties a Qt scroll area to a document and lets the same calls drive two kinds of scroll bar.
 * Create joins the document before OnCreate runs; DetachFromDocument undoes that, in the
 * destructor at the latest. Commands the window does not take go on to the document's template.
 * Range and position calls pass through Bar, which prefers a supplied control to the view's own
 * bar; in both bar arrays index 0 is horizontal and 1 vertical.
 */
#include "platform/ui/view.h"

#include <cassert>

#include "platform/ui/app_services.h"
#include "platform/ui/frame_services.h"
#include "platform/ui/help.h"

CView::CView(QWidget* parent) : QAbstractScrollArea(parent), CWnd(this) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Qt does not clear the viewport before a paint, so OnEraseBkgnd and OnDraw must cover the
  // exposed region between them.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  // Without tracking, Qt reports moves only while a button is held, and the cursor would not
  // follow a plain move.
  viewport()->setMouseTracking(true);
  viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
  m_ownBars[0] = new CScrollBar(Qt::Horizontal, this);
  m_ownBars[1] = new CScrollBar(Qt::Vertical, this);
  setHorizontalScrollBar(m_ownBars[0]);
  setVerticalScrollBar(m_ownBars[1]);
  // The view's own bars report with no bar, as a window's bars do.
  m_ownBars[0]->SetNotify(
      [this](UINT code, UINT pos, CScrollBar*) { OnHScroll(code, pos, nullptr); });
  m_ownBars[1]->SetNotify(
      [this](UINT code, UINT pos, CScrollBar*) { OnVScroll(code, pos, nullptr); });
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CView::~CView() { DetachFromDocument(); }

BOOL CView::Create(UINT id, CCreateContext* context, DWORD style) {
  SetDlgCtrlID(id);
  CREATESTRUCT cs;
  cs.lpCreateParams = context;
  // Joined first, so that an OnCreate override can already use GetDocument. Without a context or a
  // document the view is still created, with a null document.
  if (context && context->m_pCurrentDoc) {
    m_pDocument = context->m_pCurrentDoc;
    m_pDocument->AddView(this);
  }
  if (OnCreate(&cs) == -1) {
    DetachFromDocument();
    return FALSE;
  }
  if (style & WS_VISIBLE) show();
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT) { return 0; }

void CView::DetachFromDocument() {
  // Makes a repeated call harmless: the destructor comes here again after the frame has detached
  // the view.
  if (!m_pDocument) return;
  m_pDocument->RemoveView(this);
  m_pDocument = nullptr;
}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI* cmdUI, BOOL probeOnly) {
  if (CWnd::OnCmdMsg(id, code, cmdUI, probeOnly)) return TRUE;
  if (!m_pDocument) return FALSE;
  TemplateServices* docTemplate = TemplateOf(m_pDocument);
  return docTemplate && docTemplate->RouteDocumentCommand(m_pDocument, id, code, cmdUI, probeOnly);
}

void CView::OnUpdate(CDocumentView*, intptr_t) { Invalidate(TRUE); }

void CView::OnDocumentTitleChanged() {
  if (FrameServices* frame = GetParentFrameServices()) frame->OnUpdateFrameTitle(TRUE);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnActivateView(BOOL activate, CView* activateView, CView*) {
  // The focus moves only when this very view is the one becoming active, not when it is told of
  // its deactivation.
  if (activate && activateView == this) SetFocus();
}

CScrollBar* CView::Bar(int nBar) const {
  if (CScrollBar* supplied = GetScrollBarCtrl(nBar)) return supplied;
  return OwnBar(nBar);
}

void CView::SetScrollRange(int nBar, int minPos, int maxPos, BOOL redraw) {
  Bar(nBar)->SetScrollRange(minPos, maxPos, redraw);
}

int CView::SetScrollPos(int nBar, int pos, BOOL redraw) {
  return Bar(nBar)->SetScrollPos(pos, redraw);
}

int CView::GetScrollPos(int nBar) const { return Bar(nBar)->GetScrollPos(); }

void CView::ShowOwnBar(int nBar, bool show) {
  const auto policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (nBar == SB_HORZ) {
    setHorizontalScrollBarPolicy(policy);
  } else {
    setVerticalScrollBarPolicy(policy);
  }
}

void CView::EnableScrollBarCtrl(int nBar, BOOL enable) {
  if (CScrollBar* supplied = GetScrollBarCtrl(nBar)) {
    supplied->setEnabled(enable);
  } else {
    ShowOwnBar(nBar, enable);
  }
}

CScrollBar* CView::GetScrollBarCtrl(int nBar) const {
  return m_suppliedBars[nBar == SB_VERT ? 1 : 0];
}

void CView::SetScrollBarCtrl(int nBar, CScrollBar* bar) {
  m_suppliedBars[nBar == SB_VERT ? 1 : 0] = bar;
  // The own bar gives way to the supplied control, so that the two do not show side by side.
  if (bar) ShowOwnBar(nBar, false);
}

DWORD CView::GetStyle() const {
  DWORD style = CWnd::GetStyle();
  // The policy doubles as the record of whether the own bar is shown: ShowOwnBar sets nothing but
  // AlwaysOn and AlwaysOff.
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) style |= WS_HSCROLL;
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) style |= WS_VSCROLL;
  return style;
}
