#include "app/pending_dialogs.h"

#include "dialogs/encoding_inquiry_dlg.h"
#include "dialogs/prompt_file_name.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/win_app.h"

namespace {

// Kept for the program's run only, never written to the profile.
SaveDialogMemory g_saveDialogMemory;

}  // namespace

int RunEncodingInquiry(int preselected, const uint8_t* text, uint32_t length) {
  return AskEncoding(preselected, text, length);
}

bool RunSaveFileDialog(std::string& name, uint32_t titleId, int16_t purpose, SaveOptions& options) {
  // The viewer's one template gives the first type and the default extension.
  const CDocTemplate* docTemplate = nullptr;
  if (CWinApp* app = AfxGetApp(); app && !app->GetDocTemplates().empty()) {
    docTemplate = app->GetDocTemplates().front().get();
  }
  return PromptFileName(name, titleId, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, docTemplate, purpose,
                        g_saveDialogMemory, options);
}

void ForgetSaveDialogMemory() { g_saveDialogMemory = SaveDialogMemory{}; }
