#include "app/pending_dialogs.h"

namespace {

constexpr int kInquiryCancelled = -1;

}  // namespace

int RunEncodingInquiry(int, const uint8_t*, uint32_t) { return kInquiryCancelled; }

bool RunSaveFileDialog(std::string&, uint32_t, int16_t, SaveOptions&) { return false; }
