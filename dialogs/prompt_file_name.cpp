/*
 * Runs the open and save choosers and carries their results back to the caller. Both prompts take
 * the same path: MakeDialog creates the dialog, Prepare fills its record from the arguments and
 * the remembered file type, the prompt sets the dialog's own fields, and DoModal runs it. Only
 * after OK does StoreFilterMemory work out the type for next time and the prompt copy the
 * remaining choices into the memory and the caller's record. The filter list is built anew for
 * each dialog, and the remembered type is a position in it, so the order of its pairs matters.
 */
#include "dialogs/prompt_file_name.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "dialogs/open_file_dialog.h"
#include "dialogs/save_file_dialog.h"
#include "platform/core/user_interface.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/sjis_text.h"
#include "platform/ui/win_app.h"
#include "res/string_table.h"

namespace {

// String 55 is read into a buffer of this many code page 932 bytes.
constexpr size_t kExtraFiltersBufferSize = 256;
constexpr const char* kAllFilesPattern = "*.*";

// The NULs are data inside the string, so the list has to be handled by its size: read as a C
// string it would end after the first description.
void AddPair(std::string& list, const std::string& description, const std::string& pattern) {
  list += description;
  list += '\0';
  list += pattern;
  list += '\0';
}

// True when the template added its pair.
bool AddTemplatePair(std::string& list, const CDocTemplate& docTemplate, std::string* extension) {
  std::string description, ext;
  if (!docTemplate.GetDocString(description, filterName) || description.empty() ||
      !docTemplate.GetDocString(ext, filterExt) || ext.empty()) {
    return false;
  }
  AddPair(list, description, "*" + ext);
  // An extension of .txt gives the pattern *.txt and the default extension txt.
  if (extension) *extension = ext.front() == '.' ? ext.substr(1) : ext;
  return true;
}

std::string ExtraFilters() {
  // The limit counts code page 932 bytes, so the cut is made in that encoding, at 255 bytes to
  // leave one for a terminator, and the result is converted back.
  std::string bytes = Utf8ToCp932(LoadString(IDS_EXTRA_FILTERS));
  if (bytes.size() >= kExtraFiltersBufferSize) bytes.resize(kExtraFiltersBufferSize - 1);
  std::string list = Cp932ToUtf8(bytes);
  // Line feeds separate the descriptions and patterns in the resource; turned into NULs they take
  // the form AddPair writes, and the NUL appended below ends the last entry.
  std::replace(list.begin(), list.end(), '\n', '\0');
  list += '\0';
  return list;
}

// Only A to Z change; the bytes of multi-byte UTF-8 characters are all 0x80 or above and pass
// through untouched.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

template <class Dialog>
std::unique_ptr<Dialog> MakeDialog() {
  std::unique_ptr<Dialog> dialog(new (std::nothrow) Dialog(AfxGetMainWnd()));
  // The nothrow form yields null where plain new would throw. The user is told here, so a prompt
  // that gets null just returns false.
  if (!dialog) {
    MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(IDS_OUT_OF_MEMORY, MB_OK | MB_ICONEXCLAMATION);
  }
  return dialog;
}

// Title, flags, file types and name, then the remembered type.
void Prepare(CFileDialog& dialog, const std::string& name, UINT titleId, DWORD flags,
             const CDocTemplate* docTemplate, FileDialogMemory& memory) {
  OpenFileName& ofn = dialog.m_ofn;
  ofn.lpstrTitle = LoadString(titleId);
  ofn.Flags |= flags;
  std::string defaultExtension;
  ofn.lpstrFilter = BuildFilterList(docTemplate, &defaultExtension);
  ofn.lpstrDefExt = defaultExtension;
  ofn.lpstrFile = name;

  // The working copy is refreshed for each dialog, so nothing an earlier one left in it carries
  // over; savedCustomFilter itself changes only in StoreFilterMemory.
  std::memcpy(memory.customFilterBuffer, memory.savedCustomFilter, kCustomFilterSize);
  ofn.lpstrCustomFilter = memory.customFilterBuffer;
  ofn.nMaxCustFilter = kCustomFilterSize;
  ofn.nFilterIndex = memory.filterIndex;
}

}  // namespace

std::string BuildFilterList(const CDocTemplate* docTemplate, std::string* defaultExtension) {
  std::string list;
  if (docTemplate) {
    AddTemplatePair(list, *docTemplate, defaultExtension);
  } else if (CWinApp* app = AfxGetApp()) {
    // With several templates on offer none of them supplies the default extension.
    for (const auto& each : app->GetDocTemplates()) AddTemplatePair(list, *each, nullptr);
  }
  // The order fixes the numbers kept in filterIndex, counted from 1: after one template pair and
  // two extra pairs, all files is number 4.
  list += ExtraFilters();
  AddPair(list, LoadString(IDS_ALL_FILES_FILTER), kAllFilesPattern);
  return list;
}

void StoreFilterMemory(FileDialogMemory& memory, const std::string& filterList,
                       const std::string& typedPattern, uint32_t endedOnIndex) {
  const std::string typed = LowerAscii(typedPattern);
  if (typed.empty()) {
    memory.filterIndex = endedOnIndex;
    return;
  }
  // With the patterns *.txt, *.log and *.*, typing *.LOG looks for *.log, finds it at i = 1 and
  // stores 2.
  const auto pairs = SplitFilters(filterList);
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].second.find(typed) != std::string::npos) {
      memory.filterIndex = static_cast<uint32_t>(i + 1);
      return;
    }
  }
  memory.filterIndex = 0;
  std::string description = LoadString(IDS_CUSTOM_FILTER_FORMAT);
  const size_t slot = description.find("%s");
  if (slot != std::string::npos) description.replace(slot, 2, typed);
  // A pair that does not fit is not remembered; the old one stays.
  if (description.size() + 1 + typed.size() + 2 > kCustomFilterSize) return;
  // Description and pattern may take 47 bytes together: a NUL after each and one more to end the
  // list make 50. Clearing the buffer first supplies that last NUL.
  std::memset(memory.savedCustomFilter, 0, kCustomFilterSize);
  std::memcpy(memory.savedCustomFilter, description.c_str(), description.size() + 1);
  std::memcpy(memory.savedCustomFilter + description.size() + 1, typed.c_str(), typed.size() + 1);
}

bool PromptFileName(std::string& name, UINT titleId, DWORD flags, const CDocTemplate* docTemplate,
                    bool preferWindowsText, bool recognizeUnicode, OpenDialogMemory& memory,
                    OpenRequest& request) {
  std::unique_ptr<COpenFileDialog> dialog = MakeDialog<COpenFileDialog>();
  if (!dialog) return false;
  Prepare(*dialog, name, titleId, flags, docTemplate, memory);
  // A reference, so the reads after DoModal see what the dialog left in its record.
  const OpenFileName& ofn = dialog->m_ofn;
  dialog->m_preferWindowsText = preferWindowsText;
  dialog->m_recognizeUnicode = recognizeUnicode;
  dialog->m_previewShown = memory.previewShown ? 1 : 0;
  // The memory records the head and the dialog the tail, so the value is inverted here and again
  // after OK.
  dialog->m_tailSelected = memory.headSelected ? 0 : 1;
  dialog->m_notShownCorrectly = 0;

  const int result = dialog->DoModal();
  // The name goes back to the caller on cancel too; the memory and the request wait for OK.
  name = ofn.lpstrFile;
  if (result != IDOK) return false;

  StoreFilterMemory(memory, ofn.lpstrFilter, dialog->GetTypedPattern(), ofn.nFilterIndex);
  memory.headSelected = dialog->m_tailSelected == 0 ? 1 : 0;
  memory.previewShown = dialog->m_previewShown ? 1 : 0;
  request.origin = kOriginOpenDialog;
  request.encodingMode = dialog->m_previewShown && dialog->m_notShownCorrectly
                             ? kEncodingModeAsk
                             : kEncodingModeDetect;
  return true;
}

bool PromptFileName(std::string& name, UINT titleId, DWORD flags, const CDocTemplate* docTemplate,
                    int16_t savePurpose, SaveDialogMemory& memory, SaveOptions& options) {
  std::unique_ptr<CSaveFileDialog> dialog = MakeDialog<CSaveFileDialog>();
  if (!dialog) return false;
  Prepare(*dialog, name, titleId, flags, docTemplate, memory);
  const OpenFileName& ofn = dialog->m_ofn;

  // For the external editor's copy the remembered choices are not shown: the three fields start at
  // 0, the first item of each list.
  const bool limited = savePurpose == kSavePurposeEditorCopy;
  dialog->m_limited = limited;
  dialog->m_lineEnd = limited ? int16_t{0} : memory.lineEnd;
  dialog->m_encoding = limited ? int16_t{0} : memory.encoding;
  dialog->m_widenKana = limited ? int16_t{0} : memory.widenKana;

  const int result = dialog->DoModal();
  name = ofn.lpstrFile;
  if (result != IDOK) return false;

  StoreFilterMemory(memory, ofn.lpstrFilter, dialog->GetTypedPattern(), ofn.nFilterIndex);
  memory.lineEnd = dialog->m_lineEnd;
  memory.encoding = dialog->m_encoding;
  memory.widenKana = dialog->m_widenKana;
  if (limited) {
    // A fresh record also clears selectionOnly and byteOrderMark, which the dialog has no field
    // for.
    options = SaveOptions{};
  } else {
    options.lineEnd = dialog->m_lineEnd;
    options.encoding = dialog->m_encoding;
    options.widenKana = dialog->m_widenKana;
    options.selectionOnly = savePurpose == kSavePurposeSelection;
  }
  return true;
}
