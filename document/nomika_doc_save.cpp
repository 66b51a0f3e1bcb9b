// The document's saving side: Save As, copy to file, the save question, the
// storing half of Serialize, and widening the text after a Save As.

#include <unistd.h>

#include <algorithm>

#include "codec/encode_text.h"
#include "document/nomika_doc.h"
#include "document/parallel_save.h"
#include "platform/core/user_interface.h"
#include "res/string_table.h"

namespace {
constexpr uint32_t kProposedNameBytes = 8;
constexpr std::string_view kNameStoppers = " #%;/\\";

// The archive, with the progress of what the encoder has taken of [from, to).
class ProgressSink : public OutputSink {
 public:
  ProgressSink(OutputSink& to, uint32_t from, uint32_t end)
      : m_to(to), m_from(from), m_progress(end - from) {}
  void Write(const void* data, uint32_t count) override { m_to.Write(data, count); }
  void Consumed(uint32_t offset) override { m_progress.Set(offset - m_from); }

 private:
  OutputSink& m_to;
  uint32_t m_from;
  CProgress m_progress;
};

bool Before(const DisplayPos& a, const DisplayPos& b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// Bytes of the UTF-8 character starting with `lead`.
size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Bytes the character takes in code page 932: half-width katakana
// (U+FF61-U+FF9F) and ASCII take one, everything else two.
uint32_t Cp932Width(std::string_view ch) {
  if (ch.size() == 1) return 1;
  if (ch.size() == 3) {
    const unsigned cp = (ch[0] & 0x0F) << 12 | (ch[1] & 0x3F) << 6 | (ch[2] & 0x3F);
    if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;
  }
  return 2;
}
}  // namespace

std::string ProposedSaveName(const std::string& title, const std::string& extension) {
  std::string name;
  uint32_t width = 0;
  for (size_t i = 0; i < title.size();) {
    const size_t n = std::min(Utf8Length(static_cast<unsigned char>(title[i])), title.size() - i);
    const std::string_view ch(title.data() + i, n);
    if (n == 1 && kNameStoppers.find(ch[0]) != std::string_view::npos) break;
    width += Cp932Width(ch);
    if (width > kProposedNameBytes) break;
    name += ch;
    i += n;
  }
  return name + extension;
}

void CNomikaDoc::OnFileSaveAs() {
  m_host.SetSavePurpose(kSavePurposeSaveAs);
  DoSave({}, true);
}

void CNomikaDoc::OnCopyToFile() {
  m_host.SetSavePurpose(kSavePurposeSelection);
  DoSave({}, false);
}

bool CNomikaDoc::CanCopyToFile() const {
  DisplayPos anchor, end;
  return m_host.GetActiveSelection(anchor, end) && anchor != end;
}

bool CNomikaDoc::DoSave(const std::string& givenName, bool replace) {
  // The copy would hold 〓 where the Unicode file had other characters.
  if (m_replacedCount != 0 &&
      AfxMessageBox(FormatMessage1(IDS_ASK_SAVE_REPLACED, std::to_string(m_replacedCount)),
                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return false;
  }
  std::string name = givenName;
  if (givenName.empty()) {
    name = GetPathName();
    if (replace && name.empty()) {
      std::string extension;
      ExtractDocStringField(LoadString(IDS_DOCUMENT_STRING), filterExt, extension);
      name = ProposedSaveName(GetTitle(), extension);
    }
    if (!m_host.PromptSaveFileName(name, replace ? IDS_SAVE_AS_TITLE : IDS_COPY_TO_FILE_TITLE)) {
      return false;
    }
  }
  CWaitCursor wait;
  // A copy leaves the document as it was, its modified flag included.
  const bool wasModified = IsModified();
  // The save goes through a temporary file, so a failure leaves no partly
  // written file and an existing one untouched: there is nothing to delete.
  if (!OnSaveDocument(name)) return false;
  if (!replace) {
    SetModifiedFlag(wasModified);
    return true;
  }
  m_replacedCount = 0;  // the document's file now holds the 〓 itself
  if (!givenName.empty()) {
    SetPathName(name, true);
  } else {
    const SaveOptions& options = m_host.GetSaveOptions();
    if (options.widenKana && !WidenHalfwidthKana()) {
      MessageBeep(MB_ICONEXCLAMATION);
      AfxMessageBox(IDS_OUT_OF_MEMORY, MB_OK | MB_ICONEXCLAMATION);
    } else {
      SetPathName(name, true);
      SetLineEnd(options.lineEnd);
      SetEncoding(options.encoding);
    }
  }
  return true;
}

bool CNomikaDoc::SaveModified() {
  if (!IsModified()) return true;
  std::string name = GetPathName();
  if (name.empty()) name = GetTitle();
  if (name.empty()) name = LoadString(IDS_UNTITLED);
  const int answer = AfxMessageBox(FormatMessage1(IDS_ASK_TO_SAVE, name), MB_YESNOCANCEL);
  if (answer == IDCANCEL) return false;
  if (answer == IDNO) return true;
  m_host.SetSavePurpose(kSavePurposeSaveAs);
  const std::string& path = GetPathName();
  if (!path.empty() && ::access(path.c_str(), R_OK | W_OK) == 0) return DoSave(path, true);
  return DoSave({}, true);
}

void CNomikaDoc::StoreText(CArchive& ar) {
  const SaveOptions& options = m_host.GetSaveOptions();
  TextPos from = 0, to = m_text.capacity;
  if (options.selectionOnly) {
    DisplayPos anchor, end;
    if (!m_host.GetActiveSelection(anchor, end)) anchor = end = {};
    if (Before(end, anchor)) std::swap(anchor, end);
    from = DisplayPosToTextPos(anchor);
    to = DisplayPosToTextPos(end);
  }
  const bool widen = options.widenKana != 0;
  ProgressSink sink(ar, from, to);
  const bool written =
      WriteTextParallel(options.encoding, options.lineEnd, sink, m_text.data, from, to, widen,
                        options.encoding == kUtf8 && options.byteOrderMark != 0);
  if (!written) {
    throw CFileException(CFileException::generic, -1, ar.GetFile()->GetFilePath());
  }
  sink.Consumed(to);
}

bool CNomikaDoc::WidenHalfwidthKana() {
  if (m_halfwidthKanaCount == 0) return true;
  const uint32_t length = m_text.capacity;
  if (uint64_t{length} + m_halfwidthKanaCount > UINT32_MAX) return false;
  HugeBuffer widened;
  uint32_t widenedLength;
  try {
    widened.Resize(length + m_halfwidthKanaCount);
    widenedLength = WidenKanaBuffer(widened.data, m_text.data, length);
    widened.Resize(widenedLength);
  } catch (const CMemoryException&) {
    return false;
  }
  HugeBuffer old;
  old.Attach(m_text.Detach(), length);
  m_text.Attach(widened.Detach(), widenedLength);
  if (!LayoutText(m_wrapColumns, m_tabWidth)) {
    m_text.Resize(0);
    m_text.Attach(old.Detach(), length);
    return false;
  }
  m_halfwidthKanaCount = 0;
  UpdateAllViews(nullptr);
  return true;
}

void CNomikaDoc::SetEncoding(int16_t kind) {
  m_encoding = kind;
  m_host.ShowEncoding(kind);
}

void CNomikaDoc::SetLineEnd(int16_t kind) {
  m_lineEnd = kind;
  m_host.ShowLineEnd(kind);
}
