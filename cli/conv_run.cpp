/*
 * Runs the parsed command line through the viewer's own document class without a window. One host
 * carries the settings, the load request and the save options, and one document loads the files in
 * turn; each loaded file gets a report line and, if a target encoding was given, a copy. A failed
 * file doesn't stop the run but makes the exit status 1.
 */
#include "cli/conv_run.h"

#include <unistd.h>

#include "document/headless_document_host.h"
#include "document/nomika_doc.h"
#include "platform/core/archive.h"
#include "platform/core/user_interface.h"
#include "res/string_ids.h"

namespace {
// Both UTF-16 byte orders are reported under one name, and any kind not listed comes out as
// Shift_JIS.
const char* EncodingName(int kind) {
  switch (kind) {
    case kJis: return "JIS";
    case kEucJp: return "EUC-JP";
    case kUtf8: return "UTF-8";
    case kUtf16Le:
    case kUtf16Be: return "UTF-16";
    default: return "Shift_JIS";
  }
}

const char* LineEndName(int kind) {
  switch (kind) {
    case kLineEndLf: return "LF";
    case kLineEndCr: return "CR";
    case kLineEndMixed: return "mixed";
    default: return "CRLF";
  }
}

// Learns whether detection was sure: a doubtful result is the only case in
// which the loader asks, and cancelling keeps the guess.
class ConvHost final : public HeadlessDocumentHost {
 public:
  int AskEncoding(int preselected, const uint8_t* text, uint32_t length) override {
    doubtful = true;
    return HeadlessDocumentHost::AskEncoding(preselected, text, length);
  }
  bool doubtful = false;
};

bool WriteToStandardOutput(CNomikaDoc& doc) {
  CFile out;
  out.AttachUnowned(STDOUT_FILENO, "-");
  CArchive ar(&out, CArchive::store);
  // Close belongs inside the try, so that an exception raised while finishing the archive also
  // counts as a failed write.
  try {
    doc.StoreText(ar);
    ar.Close();
  } catch (const CException& e) {
    AfxMessageBox(SaveLoadMessage("-", &e, true, IDS_SAVE_FAILED), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
}  // namespace

int RunConv(const ConvOptions& options, std::FILE* report) {
  ConvHost host;
  Settings& s = host.settings;  // defaults only: no profile is read or written
  // Makes the loader ask when detection is unsure; the question reaches ConvHost::AskEncoding,
  // which is how doubt gets noticed.
  s.InquireWhenStrayed.value = 1;
  // Inverted: --prefer-internet turns off the leaning to Shift_JIS.
  s.PreferWinText.value = options.preferInternetText ? 0 : 1;
  s.WrapColumns.value = static_cast<int16_t>(options.wrapColumns);
  s.Tabstops.value = static_cast<int16_t>(options.tabWidth);
  host.openRequest = {kOriginCommandLine, static_cast<int16_t>(options.forcedEncoding)};
  host.encodingAnswer = -1;

  // Declared after the host it refers to, so it is destroyed first.
  CNomikaDoc doc(host);
  int status = 0;
  for (const std::string& file : options.files) {
    // The host serves every file, so without this reset one doubtful file would mark all later
    // ones as doubtful.
    host.doubtful = false;
    if (!doc.OnOpenDocument(file)) {
      status = 1;
      continue;
    }
    // Written before the copy is attempted, so the line appears even when the save fails.
    std::fprintf(report, "%s: %s %s %s lines=%d kana=%u", file.c_str(),
                 EncodingName(doc.m_encoding), host.doubtful ? "doubtful" : "sure",
                 LineEndName(doc.m_lineEnd), doc.GetLineCount(), doc.m_halfwidthKanaCount);
    // Only Unicode sources can hold characters without a code.
    if (doc.m_replacedCount != 0) std::fprintf(report, " replaced=%u", doc.m_replacedCount);
    std::fprintf(report, "\n");
    if (!options.targetEncoding) continue;
    // Filled by position, so the order must match the fields of saveOptions.
    host.saveOptions = {
        static_cast<int16_t>(options.targetLineEnd), static_cast<int16_t>(*options.targetEncoding),
        static_cast<int16_t>(options.widenKana), 0, static_cast<int16_t>(options.byteOrderMark)};
    const bool written =
        options.output == "-" ? WriteToStandardOutput(doc) : doc.OnSaveDocument(options.output);
    if (!written) status = 1;
  }
  std::fflush(report);
  doc.DeleteContents();  // frees a big text faster than the destructor would
  return status;
}
