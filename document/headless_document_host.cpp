/*
 * Replies come from public fields as they stand at the call, so set them beforehand.
 */
#include "document/headless_document_host.h"

int HeadlessDocumentHost::AskEncoding(int preselected, const uint8_t*, uint32_t) {
  encodingQuestions.push_back(preselected);
  return encodingAnswer;
}

bool HeadlessDocumentHost::PromptSaveFileName(std::string& name, uint32_t titleId) {
  // Logged before `name` is overwritten, so the proposal is kept, even for a cancelled prompt.
  saveQuestions.emplace_back(name, titleId);
  if (!saveName) return false;
  name = *saveName;
  return true;
}

bool HeadlessDocumentHost::GetActiveSelection(DisplayPos& anchor, DisplayPos& end) {
  // With no selection, both outputs keep the caller's values.
  if (!selection) return false;
  anchor = selection->first;
  end = selection->second;
  return true;
}
