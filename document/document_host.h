#pragma once
// What the document needs of the application around it: the settings and
// records, the questions only the user can answer, and the frame's
// indicators. The Qt application implements it; the command-line tool and the
// tests implement it headlessly.

#include <cstdint>
#include <string>

#include "document/app_records.h"
#include "document/text_pos.h"

class Settings;

class DocumentHost {
 public:
  virtual Settings& GetSettings() = 0;
  virtual const OpenRequest& GetOpenRequest() const = 0;
  virtual const SaveOptions& GetSaveOptions() const = 0;
  virtual void SetSavePurpose(int16_t purpose) = 0;

  // The encoding inquiry over the raw bytes (left unchanged), `preselected`
  // checked; the chosen EncodingKind, or -1 when the user cancelled.
  virtual int AskEncoding(int preselected, const uint8_t* text, uint32_t length) = 0;
  // The save dialog: `name` proposed in and chosen out, `titleId` its title;
  // fills SaveOptions by the save purpose. False when cancelled.
  virtual bool PromptSaveFileName(std::string& name, uint32_t titleId) = 0;
  // The selection of the main window's active view as its two ends, in either
  // order; false when there is no view or nothing is selected.
  virtual bool GetActiveSelection(DisplayPos& anchor, DisplayPos& end) = 0;

  // The frame's encoding and line-end indicators.
  virtual void ShowEncoding(int16_t kind) = 0;
  virtual void ShowLineEnd(int16_t kind) = 0;
  // After a load whose Unicode source held `count` characters that code page
  // 932 lacks (now 〓); the message pane says so.
  virtual void ShowReplacedCharacters(uint32_t count) { (void)count; }

 protected:
  ~DocumentHost() = default;
};
