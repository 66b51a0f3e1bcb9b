#pragma once
// The document's commands as the window layer routes them: the views pass
// what they do not take to this table (doc_template.h). Save As (57604) and
// copying the selection to a file (32780), each with its update rule.

#include <memory>

#include "platform/ui/cmd_target.h"

class CDocument;
class CNomikaDoc;

class CNomikaDocCommands : public CCmdTarget {
 public:
  explicit CNomikaDocCommands(CNomikaDoc& doc);

 private:
  void OnFileSaveAs();
  void OnUpdateFileSaveAs(CCmdUI* cmdUI);
  void OnCopyToFile();
  void OnUpdateCopyToFile(CCmdUI* cmdUI);

  CNomikaDoc& m_doc;
};

// The table of a CNomikaDoc; an empty table for any other document.
std::unique_ptr<CCmdTarget> MakeNomikaDocCommands(CDocument& doc);
