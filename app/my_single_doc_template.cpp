#include "app/my_single_doc_template.h"

#include "app/temporary_directory.h"
#include "document/document_host.h"
#include "platform/core/user_interface.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/win_app.h"
#include "res/string_ids.h"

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

CDocument* MyCSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
  CDocument* doc = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool documentCreated = false;
  if (doc) {
    if (!doc->SaveModified()) return nullptr;
    frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  } else {
    doc = CreateNewDocument();
    documentCreated = true;
  }
  if (!doc) {
    AfxMessageBox(IDS_CREATE_DOCUMENT_FAILED);
    return nullptr;
  }

  bool frameCreated = false;
  if (!frame) {
    // The frame's failure must not take the document with it.
    const bool autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = false;
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      AfxMessageBox(IDS_CREATE_DOCUMENT_FAILED);
      if (documentCreated) CloseDocument(doc);
      return nullptr;
    }
    frameCreated = true;
  }

  if (!path) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      if (frameCreated) frame->DestroyWindow();
      return nullptr;
    }
  } else {
    CWaitCursor wait;
    const bool wasModified = doc->IsModified();
    doc->SetModifiedFlag(false);
    if (!doc->OnOpenDocument(path)) {
      if (frameCreated) {
        frame->DestroyWindow();
      } else if (!doc->IsModified()) {
        // The load gave up before touching the document.
        doc->SetModifiedFlag(wasModified);
      } else {
        // The old text is gone: show an empty document rather than a wreck.
        SetDefaultTitle(doc);
        if (doc->OnNewDocument()) InitialUpdateFrame(frame, doc, makeVisible);
      }
      return nullptr;
    }
    doc->SetPathName(path, EntersRecentFileList(path));
  }

  CWinApp* app = AfxGetApp();
  if (frameCreated && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}
