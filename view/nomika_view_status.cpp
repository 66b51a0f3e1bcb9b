// CNomikaView: what the view reports to its frame's status bar.

#include <strings.h>

#include "document/nomika_doc.h"
#include "platform/ui/frame_wnd.h"
#include "view/nomika_view.h"

namespace {

constexpr char kIntlSection[] = "intl";

}  // namespace

StatusIndicators* CNomikaView::GetStatusIndicators() const {
  return dynamic_cast<StatusIndicators*>(GetParentFrame());
}

void CNomikaView::ReportPosition() {
  StatusIndicators* status = GetStatusIndicators();
  if (!status) return;
  status->SetLinePane(this, static_cast<int32_t>(int64_t{m_scrollPos.y} + 1), TRUE);
  status->SetColumnPane(this, static_cast<int16_t>(m_scrollPos.x + 1), TRUE);
}

void CNomikaView::OnUpdate(CDocumentView*, intptr_t) {
  // The base class's invalidation is not needed: SetTextExtent repaints.
  CNomikaDoc* doc = GetDocument();
  if (!doc) {
    SetTextExtent(0, 0);
    return;
  }
  if (StatusIndicators* status = GetStatusIndicators()) {
    status->SetLineEndPane(doc->m_lineEnd);
    status->SetEncodingPane(doc->m_encoding);
  }
  const DisplayPos extent = doc->GetExtent();
  SetTextExtent(extent.column, extent.line);
  // The extent may have moved the top line without a scroll (a new document
  // starts at the top): the panes must not keep the old position.
  ReportPosition();
}

void CNomikaView::ScrollToPosition(GridPoint pos) {
  CTextView::ScrollToPosition(pos);
  ReportPosition();
}

void CNomikaView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  CTextView::OnActivateView(activate, activateView, deactiveView);
  if (!activate) return;
  if (StatusIndicators* status = GetStatusIndicators()) status->SetSplitPane(this);
}

void CNomikaView::OnIntlChange(const char* section) {
  if (section && *section && strcasecmp(section, kIntlSection) != 0) return;
  StatusIndicators* status = GetStatusIndicators();
  if (status) status->SetLinePane(this, static_cast<int32_t>(int64_t{m_scrollPos.y} + 1), TRUE);
}
