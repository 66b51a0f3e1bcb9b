#pragma once
// What frames, views and document templates ask of the application and of a
// document's template. CWinApp and CDocTemplate implement these interfaces;
// the others reach them through the accessors below, so none of them
// includes win_app.h or doc_template.h.

#include "platform/ui/win_types.h"

class CCmdUI;
class CDocument;
class CWnd;

class AppServices {
 public:
  virtual CWnd* GetMainWnd() const = 0;
  virtual void SetMainWnd(CWnd* wnd) = 0;
  // The show command for the main window's first showing; -1 from then on.
  virtual int TakeShowCommand() = 0;
  virtual CDocument* OpenDocumentFile(const char* path) = 0;
  virtual void CloseAllDocuments(BOOL endSession) = 0;
  // The application's own command table, last in the route.
  virtual BOOL RouteAppCommand(UINT id, int code, CCmdUI* cmdUI, BOOL probeOnly) = 0;

 protected:
  ~AppServices() = default;
};

class TemplateServices {
 public:
  // The document's own command table, then the template's.
  virtual BOOL RouteDocumentCommand(CDocument* doc, UINT id, int code, CCmdUI* cmdUI,
                                    BOOL probeOnly) = 0;
  // Removes and deletes the document, with its frames.
  virtual void CloseDocument(CDocument* doc) = 0;

 protected:
  ~TemplateServices() = default;
};

// The application object (the latest constructed), or null.
AppServices* AfxGetAppServices();
CWnd* AfxGetMainWnd();
// The template that made `doc`, or null.
TemplateServices* TemplateOf(const CDocument* doc);
