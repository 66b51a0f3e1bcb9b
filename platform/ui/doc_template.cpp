/*
 * Creates, reuses and tears down a single document together with its frame and views. Opening
 * makes the document first, then a frame that is handed the document and the view factory; the
 * document then loads its file or starts empty before the frame's initial update. Closing makes
 * the template forget the document, destroys the frames, takes out the remaining views and deletes
 * the document last. m_pOnlyDoc decides whether an open reuses or creates, and m_documentTable is
 * dropped along with it.
 */
#include "platform/ui/doc_template.h"

#include <cassert>
#include <set>

#include "platform/core/user_interface.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"
#include "res/string_ids.h"
#include "res/string_table.h"

TemplateServices* TemplateOf(const CDocument* doc) { return doc ? doc->GetDocTemplate() : nullptr; }

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                           ViewFactory view)
    : m_nIDResource(resourceId),
      m_documentFactory(std::move(document)),
      m_frameFactory(std::move(frame)),
      m_viewFactory(std::move(view)) {}

CDocTemplate::~CDocTemplate() {
  if (m_pOnlyDoc) CloseDocument(m_pOnlyDoc);
}

BOOL CDocTemplate::RouteDocumentCommand(CDocument* doc, UINT id, int code, CCmdUI* cmdUI,
                                        BOOL probeOnly) {
  // The table was made for m_pOnlyDoc, so a command from another document goes straight to the
  // template's own handlers.
  if (doc == m_pOnlyDoc && m_documentTable &&
      m_documentTable->OnCmdMsg(id, code, cmdUI, probeOnly)) {
    return TRUE;
  }
  return OnCmdMsg(id, code, cmdUI, probeOnly);
}

BOOL CDocTemplate::GetDocString(std::string& text, int index) const {
  return ExtractDocStringField(LoadString(m_nIDResource), index, text);
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_documentFactory) return nullptr;
  CDocument* doc = m_documentFactory();
  if (!doc) return nullptr;
  assert(!m_pOnlyDoc);
  m_pOnlyDoc = doc;
  doc->SetDocTemplate(this);
  // Comes last, so that the factory gets a document that already knows its template.
  if (m_documentCommands) m_documentTable = m_documentCommands(*doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc) {
  if (!m_frameFactory) return nullptr;
  CCreateContext context;
  context.m_pCurrentDoc = doc;
  context.m_pNewViewClass = m_viewFactory;
  CFrameWnd* frame = m_frameFactory();
  if (!frame) return nullptr;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, &context)) {
    delete frame;
    return nullptr;
  }
  return frame;
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
  std::string title;
  if (!GetDocString(title, docName) || title.empty()) title = LoadString(IDS_UNTITLED);
  doc->SetTitle(title);
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  if (doc != m_pOnlyDoc) return;
  m_pOnlyDoc = nullptr;
  // The table was built from a reference to the document, so it goes while the document still
  // exists.
  m_documentTable.reset();
  doc->SetDocTemplate(nullptr);
}

void CDocTemplate::CloseDocument(CDocument* doc) {
  RemoveDocument(doc);
  // The frames must not close the document a second time.
  doc->m_bAutoDelete = false;
  // Views can share a frame; the set makes sure that each frame is destroyed once. The frames are
  // collected first because destroying one can change the view list being walked.
  std::set<CFrameWnd*> frames;
  for (CDocumentView* shown : doc->GetViews()) {
    if (auto* view = dynamic_cast<CView*>(shown)) {
      if (CFrameWnd* frame = view->GetParentFrame()) frames.insert(frame);
    }
  }
  for (CFrameWnd* frame : frames) frame->DestroyWindow();
  // Views of frames that were already going leave now.
  while (!doc->GetViews().empty()) {
    // Each pass must take the front view out of the list, or the loop would not end.
    CDocumentView* shown = doc->GetViews().front();
    if (auto* view = dynamic_cast<CView*>(shown)) {
      view->DetachFromDocument();
    } else {
      doc->RemoveView(shown);
    }
  }
  delete doc;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // GetDocuments returns its own vector, so clearing m_pOnlyDoc in CloseDocument does not disturb
  // the loop.
  for (CDocument* doc : GetDocuments()) CloseDocument(doc);
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const {
  return m_pOnlyDoc ? std::vector<CDocument*>{m_pOnlyDoc} : std::vector<CDocument*>{};
}

void CDocTemplate::OnOpenFailed(CFrameWnd*, CDocument* doc, bool wasModified, BOOL) {
  // OpenDocumentFile cleared the flag before loading, so one that is still clear gets its old
  // value back.
  if (!doc->IsModified()) doc->SetModifiedFlag(wasModified);
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
  CDocument* doc = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (doc) {
    // A refusal stops here, before the template has changed anything.
    if (!doc->SaveModified()) return nullptr;
    // Without a main window of this type, frame stays null and the existing document gets a new
    // frame below.
    frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  } else {
    doc = CreateNewDocument();
    created = true;
  }
  if (!doc) {
    AfxMessageBox(IDS_CREATE_DOCUMENT_FAILED);
    return nullptr;
  }
  bool frameCreated = false;
  if (!frame) {
    // A frame that fails to load can take its view with it. Auto-delete is off meanwhile, because
    // the document is still needed for the cleanup below.
    const bool autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = false;
    frame = CreateNewFrame(doc);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      AfxMessageBox(IDS_CREATE_DOCUMENT_FAILED);
      // A reused document stays open; only one made by this call is closed.
      if (created) CloseDocument(doc);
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
    // Cleared, so that a failed load shows whether it touched the document.
    const bool wasModified = doc->IsModified();
    doc->SetModifiedFlag(false);
    if (!doc->OnOpenDocument(path)) {
      if (frameCreated) {
        frame->DestroyWindow();
      } else {
        OnOpenFailed(frame, doc, wasModified, makeVisible);
      }
      return nullptr;
    }
    doc->SetPathName(path, EntersRecentFileList(path));
  }
  AppServices* app = AfxGetAppServices();
  // Just the first frame becomes the main window; later opens find it through AfxGetMainWnd and
  // reuse it.
  if (frameCreated && app && !app->GetMainWnd()) app->SetMainWnd(frame);
  frame->InitialUpdateFrame(doc, makeVisible);
  return doc;
}
