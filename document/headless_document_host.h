#pragma once
// A document host without a user: settings and records held here, questions
// answered from preset replies. The command-line tool and the tests use it.

#include <optional>
#include <string>
#include <vector>

#include "document/document_host.h"
#include "settings/settings.h"

class HeadlessDocumentHost : public DocumentHost {
 public:
  Settings& GetSettings() override { return settings; }
  const OpenRequest& GetOpenRequest() const override { return openRequest; }
  const SaveOptions& GetSaveOptions() const override { return saveOptions; }
  void SetSavePurpose(int16_t purpose) override { savePurpose = purpose; }

  // Records the question and answers `encodingAnswer` (-1: cancelled).
  int AskEncoding(int preselected, const uint8_t* text, uint32_t length) override;
  // Records the proposal; answers with `saveName` when set, else cancels.
  bool PromptSaveFileName(std::string& name, uint32_t titleId) override;
  bool GetActiveSelection(DisplayPos& anchor, DisplayPos& end) override;

  void ShowEncoding(int16_t kind) override { shownEncoding = kind; }
  void ShowLineEnd(int16_t kind) override { shownLineEnd = kind; }
  void ShowReplacedCharacters(uint32_t count) override { replacedShown.push_back(count); }

  Settings settings;
  OpenRequest openRequest;
  SaveOptions saveOptions;
  int16_t savePurpose = 0;

  int encodingAnswer = -1;
  std::vector<int> encodingQuestions;  // the preselected kind of each question

  std::optional<std::string> saveName;
  std::vector<std::pair<std::string, uint32_t>> saveQuestions;  // proposal, title id

  std::optional<std::pair<DisplayPos, DisplayPos>> selection;
  int16_t shownEncoding = -1, shownLineEnd = -2;
  std::vector<uint32_t> replacedShown;
};
