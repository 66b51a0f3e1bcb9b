#include "app/my_single_doc_template.h"

#include "app/temporary_directory.h"
#include "document/document_host.h"
#include "platform/ui/frame_wnd.h"

MyCSingleDocTemplate::MyCSingleDocTemplate(UINT resourceId, DocumentFactory document,
                                           FrameFactory frame, ViewFactory view,
                                           const DocumentHost& host)
    : CSingleDocTemplate(resourceId, std::move(document), std::move(frame), std::move(view)),
      m_host(host) {}

bool MyCSingleDocTemplate::EntersRecentFileList(const std::string& path) const {
  // Mail attachments and the like, named on the command line, are not files
  // the user will look for again.
  return m_host.GetOpenRequest().origin != kOriginCommandLine ||
         !IsInTemporaryDirectory(path, TemporaryDirectory());
}

void MyCSingleDocTemplate::OnOpenFailed(CFrameWnd* frame, CDocument* doc, bool wasModified,
                                        BOOL makeVisible) {
  if (!doc->IsModified()) {
    CSingleDocTemplate::OnOpenFailed(frame, doc, wasModified, makeVisible);
    return;
  }
  // The old text is gone: show an empty document rather than a wreck.
  SetDefaultTitle(doc);
  if (doc->OnNewDocument()) frame->InitialUpdateFrame(doc, makeVisible);
}
