// CNomikaApp: the external editor launch and its update handler.

#include <cstdint>
#include <string>

#include "app/detached_process.h"
#include "app/editor_command.h"
#include "app/main_frame.h"
#include "app/nomika_app.h"
#include "document/nomika_doc.h"
#include "platform/core/user_interface.h"
#include "res/string_ids.h"
#include "view/nomika_view.h"

namespace {

// The editor gets the Windows form of the text; anything else is saved as
// such a copy first (a text without a path has no file at all).
bool NeedsEditorCopy(const CNomikaDoc& doc) {
  return doc.m_encoding != kShiftJis || doc.m_lineEnd != kLineEndCrLf || doc.GetPathName().empty();
}

}  // namespace

void CNomikaApp::LaunchEditor() {
  CMainFrame* frame = GetMainFrame();
  auto* view = frame ? dynamic_cast<CNomikaView*>(frame->GetActiveView()) : nullptr;
  if (!view) return;
  const bool viaClipboard = m_settings.ViaClipboard.value != 0;
  std::string fileName, lineText;
  if (viaClipboard) {
    // A failed copy has told the user; the editor starts anyway.
    view->CopyAllToClipboard();
  } else {
    CNomikaDoc* doc = view->GetDocument();
    if (!doc) return;
    if (NeedsEditorCopy(*doc)) {
      SetSavePurpose(kSavePurposeEditorCopy);
      // Cancelled or failed: the save has said so, and there is no file.
      if (!doc->DoSave({}, true)) return;
    }
    fileName = doc->GetPathName();
    lineText = std::to_string(static_cast<int64_t>(view->GetScrollPosition().y) + 1);
  }
  const auto words = EditorCommand(m_settings.Path.value, m_settings.Arguments.value, viaClipboard,
                                   fileName, lineText);
  if (!words || !StartDetachedProcess(*words)) {
    MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(IDS_EDITOR_LAUNCH_FAILED, MB_OK);
  }
}

void CNomikaApp::OnUpdateLaunchEditor(CCmdUI* cmdUI) {
  CMainFrame* frame = GetMainFrame();
  const auto* doc = frame ? dynamic_cast<const CNomikaDoc*>(frame->GetActiveDocument()) : nullptr;
  cmdUI->Enable(doc && doc->GetLineCount() > 0);
}
