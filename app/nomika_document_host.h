#pragma once
// The document's window on the application: the settings and records of
// CNomikaApp, the main frame's indicators and its active view's selection,
// and the questions only the user can answer (pending_dialogs.h).

#include "document/document_host.h"

class CNomikaApp;

class NomikaDocumentHost final : public DocumentHost {
 public:
  explicit NomikaDocumentHost(CNomikaApp& app) : m_app(app) {}

  Settings& GetSettings() override;
  const OpenRequest& GetOpenRequest() const override;
  const SaveOptions& GetSaveOptions() const override;
  void SetSavePurpose(int16_t purpose) override;

  int AskEncoding(int preselected, const uint8_t* text, uint32_t length) override;
  bool PromptSaveFileName(std::string& name, uint32_t titleId) override;
  bool GetActiveSelection(DisplayPos& anchor, DisplayPos& end) override;

  // Nothing shows while there is no main frame.
  void ShowEncoding(int16_t kind) override;
  void ShowLineEnd(int16_t kind) override;
  void ShowReplacedCharacters(uint32_t count) override;

 private:
  CNomikaApp& m_app;
};
