/*
 * Each question is passed on to a dialog function together with the fixed parts its caller does
 * not give, such as the title or the must-exist flag. The name, memory and result records belong
 * to the caller and are handed through by reference.
 */
#include "app/pending_dialogs.h"

#include "dialogs/encoding_inquiry_dlg.h"
#include "dialogs/prompt_file_name.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/win_app.h"
#include "res/string_ids.h"

int RunEncodingInquiry(int preselected, const uint8_t* text, uint32_t length) {
  return AskEncoding(preselected, text, length);
}

bool RunOpenFileDialog(std::string& name, bool preferWindowsText, bool recognizeUnicode,
                       OpenDialogMemory& memory, OpenRequest& request) {
  return PromptFileName(name, IDS_OPEN_TITLE, OFN_FILEMUSTEXIST, nullptr, preferWindowsText,
                        recognizeUnicode, memory, request);
}

bool RunSaveFileDialog(std::string& name, uint32_t titleId, int16_t purpose,
                       SaveDialogMemory& memory, SaveOptions& options) {
  // The viewer's one template gives the first type and the default extension.
  const CDocTemplate* docTemplate = nullptr;
  if (CWinApp* app = AfxGetApp(); app && !app->GetDocTemplates().empty()) {
    // Borrowed from the application's list. Without an application or any template the pointer
    // stays null and the dialog is still asked for.
    docTemplate = app->GetDocTemplates().front().get();
  }
  return PromptFileName(name, titleId, OFN_PATHMUSTEXIST, docTemplate, purpose, memory, options);
}
