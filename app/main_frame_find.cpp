// CMainFrame: what it does for its views: the modeless find dialog and its
// signals, and a paste's open request.

#include <new>

#include "app/main_frame.h"
#include "app/nomika_app.h"
#include "view/find_request.h"
#include "view/nomika_view.h"

BOOL CMainFrame::ShowFindDialog(const std::string& seed) {
  if (m_pFindDialog) {
    // The dialog keeps what the user set in it; the seed is not used.
    m_pFindDialog->activateWindow();
    m_pFindDialog->raise();
    return TRUE;
  }
  auto* dialog = new (std::nothrow) CFindReplaceDialog;
  if (!dialog) return FALSE;
  connect(dialog, &CFindReplaceDialog::findNext, this, &CMainFrame::OnFindNext);
  // The dialog deletes itself.
  connect(dialog, &CFindReplaceDialog::terminated, this, [this] { m_pFindDialog = nullptr; });
  // No explicit parent: the main window owns the dialog.
  if (!dialog->Create(FindOptions{seed, true, false, false}, nullptr)) {
    delete dialog;
    return FALSE;
  }
  m_pFindDialog = dialog;
  return TRUE;
}

void CMainFrame::OnFindNext(const FindOptions& options) {
  auto* view = dynamic_cast<CNomikaView*>(GetActiveView());
  if (!view) return;
  view->DoFind(FindRequest{options.what, options.down, options.matchCase, options.wholeWord});
}

void CMainFrame::SetOpenRequest(int16_t origin, int16_t encodingMode) {
  if (CNomikaApp* app = GetNomikaApp()) app->SetOpenRequest(origin, encodingMode);
}
