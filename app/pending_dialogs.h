#pragma once
// The questions that belong to the file dialogs and the encoding inquiry,
// as the document host asks them.

#include <cstdint>
#include <string>

#include "dialogs/prompt_file_name.h"
#include "document/app_records.h"

// The encoding inquiry over the raw bytes: the chosen EncodingKind, or -1
// (cancelled; the document then keeps the kind it preselected).
int RunEncodingInquiry(int preselected, const uint8_t* text, uint32_t length);

// The open dialog ("開く", the file must exist, every type of the
// application), its preview detecting as the settings PreferWinText and
// RecognizeUnicode say; fills `request` when confirmed.
bool RunOpenFileDialog(std::string& name, bool preferWindowsText, bool recognizeUnicode,
                       OpenDialogMemory& memory, OpenRequest& request);

// The save dialog for `purpose`, `name` proposed in and chosen out; fills
// `options` when confirmed. False: cancelled, nothing is written.
bool RunSaveFileDialog(std::string& name, uint32_t titleId, int16_t purpose,
                       SaveDialogMemory& memory, SaveOptions& options);
