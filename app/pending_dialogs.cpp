#include "app/pending_dialogs.h"

#include "dialogs/encoding_inquiry_dlg.h"

int RunEncodingInquiry(int preselected, const uint8_t* text, uint32_t length) {
  return AskEncoding(preselected, text, length);
}

bool RunSaveFileDialog(std::string&, uint32_t, int16_t, SaveOptions&) { return false; }
