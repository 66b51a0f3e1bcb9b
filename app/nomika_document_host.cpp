#include "app/nomika_document_host.h"

#include <QCoreApplication>
#include <QTimer>
#include <string>

#include "app/main_frame.h"
#include "app/nomika_app.h"
#include "app/pending_dialogs.h"
#include "res/string_table.h"
#include "view/text_view.h"

Settings& NomikaDocumentHost::GetSettings() { return m_app.m_settings; }

const OpenRequest& NomikaDocumentHost::GetOpenRequest() const { return m_app.m_openRequest; }

const SaveOptions& NomikaDocumentHost::GetSaveOptions() const { return m_app.m_saveOptions; }

void NomikaDocumentHost::SetSavePurpose(int16_t purpose) { m_app.SetSavePurpose(purpose); }

int NomikaDocumentHost::AskEncoding(int preselected, const uint8_t* text, uint32_t length) {
  return RunEncodingInquiry(preselected, text, length);
}

bool NomikaDocumentHost::PromptSaveFileName(std::string& name, uint32_t titleId) {
  return RunSaveFileDialog(name, titleId, m_app.m_savePurpose, m_app.m_saveDialogMemory,
                           m_app.m_saveOptions);
}

bool NomikaDocumentHost::GetActiveSelection(DisplayPos& anchor, DisplayPos& end) {
  CMainFrame* frame = m_app.GetMainFrame();
  auto* view = frame ? dynamic_cast<CTextView*>(frame->GetActiveView()) : nullptr;
  if (!view || !view->HasSelection()) return false;
  anchor = view->GetAnchor();
  end = view->GetEnd();
  return true;
}

void NomikaDocumentHost::ShowEncoding(int16_t kind) {
  if (CMainFrame* frame = m_app.GetMainFrame()) frame->SetEncodingPane(kind);
}

void NomikaDocumentHost::ShowReplacedCharacters(uint32_t count) {
  const std::string text = FormatMessage1(IDS_REPLACED_CHARACTERS, std::to_string(count));
  if (CMainFrame* frame = m_app.GetMainFrame()) frame->SetMessageText(text);
  // The command that opened the file puts the idle message back once it
  // returns, and a file named on the command line is opened before the
  // frame is the main window: the note is given again once the loop runs.
  QTimer::singleShot(0, qApp, [this, text] {
    if (CMainFrame* frame = m_app.GetMainFrame()) frame->SetMessageText(text);
  });
}

void NomikaDocumentHost::ShowLineEnd(int16_t kind) {
  if (CMainFrame* frame = m_app.GetMainFrame()) frame->SetLineEndPane(kind);
}
