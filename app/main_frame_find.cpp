// CMainFrame: what it does for its views: the modeless find dialog and its
// notifications, and a paste's open request.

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
  // No explicit parent: the main window owns the dialog.
  if (!dialog->Create(TRUE, seed.c_str(), nullptr, FR_DOWN, nullptr)) {
    delete dialog;
    return FALSE;
  }
  m_pFindDialog = dialog;
  return TRUE;
}

LRESULT CMainFrame::OnFindReplace(WPARAM, LPARAM lParam) {
  const CFindReplaceDialog* dialog = CFindReplaceDialog::GetNotifier(lParam);
  if (!dialog) return 0;
  if (dialog->IsTerminating()) {
    // The dialog deletes itself.
    m_pFindDialog = nullptr;
    return 0;
  }
  auto* view = dynamic_cast<CNomikaView*>(GetActiveView());
  if (!view) return 0;
  // Anything but the end counts as Find Next.
  const FindRequest request{dialog->GetFindString(), dialog->SearchDown(), dialog->MatchCase(),
                            dialog->MatchWholeWord()};
  view->DoFind(request);
  return 0;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  static const UINT findMessage = RegisterWindowMessage(FINDMSGSTRING);
  if (message == findMessage) return OnFindReplace(wParam, lParam);
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::SetOpenRequest(int16_t origin, int16_t encodingMode) {
  if (CNomikaApp* app = GetNomikaApp()) app->SetOpenRequest(origin, encodingMode);
}
