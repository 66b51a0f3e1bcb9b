/*
 * Two document commands are bound to their ids here, each as a pair of handler and update handler
 * that forwards straight to the document, which also decides whether the command is enabled. The
 * factory picks the table by the document's dynamic type. A table keeps only a reference, so its
 * document must outlive it.
 */
#include "app/nomika_doc_commands.h"

#include "document/nomika_doc.h"
#include "res/resource_ids.h"

CNomikaDocCommands::CNomikaDocCommands(CNomikaDoc& doc) : m_doc(doc) {
  AddCommand(ID_FILE_SAVE_AS, &CNomikaDocCommands::OnFileSaveAs,
             &CNomikaDocCommands::OnUpdateFileSaveAs);
  AddCommand(ID_FILE_COPY_TO_FILE, &CNomikaDocCommands::OnCopyToFile,
             &CNomikaDocCommands::OnUpdateCopyToFile);
}

void CNomikaDocCommands::OnFileSaveAs() { m_doc.OnFileSaveAs(); }

void CNomikaDocCommands::OnUpdateFileSaveAs(CCmdUI* cmdUI) { cmdUI->Enable(m_doc.CanSaveAs()); }

void CNomikaDocCommands::OnCopyToFile() { m_doc.OnCopyToFile(); }

void CNomikaDocCommands::OnUpdateCopyToFile(CCmdUI* cmdUI) { cmdUI->Enable(m_doc.CanCopyToFile()); }

std::unique_ptr<CCmdTarget> MakeNomikaDocCommands(CDocument& doc) {
  auto* nomikaDoc = dynamic_cast<CNomikaDoc*>(&doc);
  // The template calls every table it holds: another document gets an empty one.
  if (!nomikaDoc) return std::make_unique<CCmdTarget>();
  return std::make_unique<CNomikaDocCommands>(*nomikaDoc);
}
