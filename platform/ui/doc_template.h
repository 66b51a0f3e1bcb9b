#pragma once
// The document template: what makes the document, its frame and its views
// for a resource id. It keeps one document at a time and reuses it (and its
// frame) for every open or new; a derived template changes what becomes of a
// failed load and which files enter the recent-file list through its two
// hooks.
//
// The core's documents take no commands, so a template can give each
// document a command table of the UI layer (a factory set with
// SetDocumentCommands); commands a view does not take go there, then to the
// template's own table.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/document.h"
#include "platform/ui/app_services.h"
#include "platform/ui/create_context.h"
#include "platform/ui/wnd.h"

class CFrameWnd;

using DocumentFactory = std::function<CDocument*()>;
using FrameFactory = std::function<CFrameWnd*()>;
// The command table of a document; it lives as long as the document.
using DocumentCommandsFactory = std::function<std::unique_ptr<CCmdTarget>(CDocument&)>;

template <class T>
FrameFactory MakeFrameFactory() {
  return [] { return new T(); };
}

class CDocTemplate : public CCmdTarget, public TemplateServices {
 public:
  CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
  ~CDocTemplate() override;

  void SetDocumentCommands(DocumentCommandsFactory factory) {
    m_documentCommands = std::move(factory);
  }
  BOOL RouteDocumentCommand(CDocument* doc, UINT id, int code, CCmdUI* cmdUI,
                            BOOL probeOnly) override;

  // Field `index` (DocStringIndex) of the resource's document string.
  BOOL GetDocString(std::string& text, int index) const;

  // With no path a new, empty document; else the file. None on failure, after
  // the document or the template has told the user.
  CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);

  std::vector<CDocument*> GetDocuments() const;
  void CloseDocument(CDocument* doc) override;
  void CloseAllDocuments(BOOL endSession);

 protected:
  // Whether the file just opened at `path` enters the recent-file list.
  virtual bool EntersRecentFileList(const std::string&) const { return true; }
  // A load into the document the frame already shows failed. The base keeps
  // a document the load did not touch as it was, modified flag included
  // (`wasModified`), and leaves one it did touch as the load left it.
  virtual void OnOpenFailed(CFrameWnd* frame, CDocument* doc, bool wasModified, BOOL makeVisible);

  CDocument* CreateNewDocument();
  // A frame for `doc` from the resource, with the document's view as its
  // client; none when it cannot be made (it is then already gone).
  CFrameWnd* CreateNewFrame(CDocument* doc);
  // The document name (field 1), else "Untitled".
  void SetDefaultTitle(CDocument* doc);

 private:
  void RemoveDocument(CDocument* doc);

  UINT m_nIDResource;
  DocumentFactory m_documentFactory;
  FrameFactory m_frameFactory;
  ViewFactory m_viewFactory;
  DocumentCommandsFactory m_documentCommands;
  CDocument* m_pOnlyDoc = nullptr;
  std::unique_ptr<CCmdTarget> m_documentTable;  // of m_pOnlyDoc
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
};
