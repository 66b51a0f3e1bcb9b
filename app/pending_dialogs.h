#pragma once
// The questions that belong to the file dialogs and the encoding inquiry,
// as the document host asks them.

#include <cstdint>
#include <string>

#include "document/app_records.h"

// The encoding inquiry over the raw bytes: the chosen EncodingKind, or -1
// (cancelled; the document then keeps the kind it preselected).
int RunEncodingInquiry(int preselected, const uint8_t* text, uint32_t length);

// The save dialog for `purpose`, `name` proposed in and chosen out; fills
// `options` when confirmed. False: cancelled, nothing is written. What the
// dialog remembers lasts for the program's run.
bool RunSaveFileDialog(std::string& name, uint32_t titleId, int16_t purpose, SaveOptions& options);

// The save dialog's memory as at the program's start (for a new run in the
// same process, as the tests make).
void ForgetSaveDialogMemory();
