#pragma once
// MyCSingleDocTemplate: the viewer's one document with its frame and view.
// Through the base's hooks its open differs from the class library's in two
// points:
//  - a file opened from the command line out of the temporary directory
//    (temporary_directory.h) stays out of the recent-file list;
//  - a failed open that has already discarded the shown text leaves an
//    empty, freshly laid-out "無題" document in every view, scrolled to the
//    top; a failure that did not touch the document keeps it as it was,
//    modified flag included.

#include "platform/ui/doc_template.h"

class DocumentHost;

class MyCSingleDocTemplate : public CSingleDocTemplate {
 public:
  // `host` answers where the open comes from (its OpenRequest).
  MyCSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                       ViewFactory view, const DocumentHost& host);

 protected:
  bool EntersRecentFileList(const std::string& path) const override;
  void OnOpenFailed(CFrameWnd* frame, CDocument* doc, bool wasModified, BOOL makeVisible) override;

 private:
  const DocumentHost& m_host;
};
