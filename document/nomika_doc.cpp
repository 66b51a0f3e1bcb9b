#include "document/nomika_doc.h"

#include <sys/stat.h>

#include <cassert>

#include "codec/decode_text.h"
#include "codec/detect_encoding.h"
#include "codec/recognize_unicode.h"
#include "document/layout.h"
#include "document/page_discard.h"
#include "document/parallel_load.h"
#include "document/parallel_ranges.h"
#include "document/text_search.h"
#include "platform/core/user_interface.h"
#include "settings/settings.h"

namespace {
// How far a load is at the end of its passes, in percent, as measured on a
// big file. The read, with the detector's scan, takes a little more than
// half. Of the rest, a detection of its own takes a fifth; the layout goes
// along with the decoding on several processors (what it leaves, after a
// line longer than a chunk, gets the last few percent), and takes half of
// what follows the detection on one.
constexpr uint64_t kReadShare = 55;
constexpr uint64_t kDetectShare = 20;
constexpr uint64_t kLayoutLeftShare = 5;
}  // namespace

CNomikaDoc::CNomikaDoc(DocumentHost& host) : m_host(host) { LoadLayoutSettings(); }

void CNomikaDoc::LoadLayoutSettings() {
  const Settings& s = m_host.GetSettings();
  m_wrapColumns = static_cast<int16_t>(LimitWrapColumns(s.WrapColumns.value));
  m_tabWidth = static_cast<int16_t>(LimitTabWidth(s.Tabstops.value));
}

void CNomikaDoc::SaveLayoutSettings() {
  Settings& s = m_host.GetSettings();
  s.WrapColumns.value = m_wrapColumns;
  s.Tabstops.value = m_tabWidth;
}

void CNomikaDoc::DeleteContents() {
  DiscardPagesParallel(m_text.data, m_text.capacity);
  DiscardPagesParallel(m_lineStarts.data, size_t{m_lineStarts.capacity} * sizeof(uint32_t));
  m_text.Resize(0);
  m_lineStarts.Resize(0);
  m_encoding = kShiftJis;
  m_lineEnd = kLineEndCrLf;
  m_halfwidthKanaCount = 0;
  m_replacedCount = 0;
}

bool CNomikaDoc::OnNewDocument() {
  LoadLayoutSettings();
  return CDocument::OnNewDocument();
}

bool CNomikaDoc::OnOpenDocument(const std::string& path) {
  // The layout settings are taken in Serialize, once the file is open and the
  // old text is gone: an open that fails earlier keeps the shown text with
  // the wrap and tab its line table was made for.
  return CDocument::OnOpenDocument(path);
}

void CNomikaDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    assert(m_text.capacity == 0 && m_lineStarts.capacity == 0);
    LoadLayoutSettings();
    LoadFromFile(*ar.GetFile());
  } else {
    StoreText(ar);
  }
}

void CNomikaDoc::LoadFromFile(CFile& file) {
  const uint64_t length = file.GetLength();
  // Offsets are 32-bit: a longer file is refused before anything is allocated.
  if (length > kMaxDocumentFileLength) throw CMemoryException();
  HugeBuffer raw;
  const auto n = static_cast<uint32_t>(length);
  CProgress progress(100);
  progress.Set(0, kReadShare);
  raw.Resize(n);
  // The text is what was read: a file that shrank meanwhile, or one whose
  // size is only nominal (sysfs), delivers fewer bytes; one that grew is cut
  // at the length asked for.
  // A regular file is read in ranges at once, each thread faulting in its own
  // pages; anything else (a pipe, a device) only from its current position.
  // Where the encoding is to be detected, the detector's scan goes along
  // with the read, over bytes still in the cache.
  const int16_t mode = m_host.GetOpenRequest().encodingMode;
  const bool detect = !IsForcedEncodingMode(mode) && mode != kEncodingModeAsk;
  DetectionScan scan;
  bool scanned = false;
  if (n != 0) {
    if (S_ISREG(file.GetMode())) {
      raw.Resize(ReadFileParallel(file, raw.data, n, detect ? &scan : nullptr));
      scanned = detect;
    } else {
      raw.Resize(file.ReadHuge(raw.data, n));
    }
  }
  const uint32_t delivered = raw.capacity;
  progress.Set(kReadShare, 100);
  if (!LoadText(raw.Detach(), delivered, scanned ? &scan : nullptr)) throw CMemoryException();
}

int CNomikaDoc::DecideEncoding(const uint8_t* bytes, uint32_t length, const DetectionScan* scan) {
  const int16_t mode = m_host.GetOpenRequest().encodingMode;
  if (IsForcedEncodingMode(mode)) return mode;
  if (length == 0) return kShiftJis;
  const Settings& s = m_host.GetSettings();
  int preselected = kShiftJis;
  if (mode != kEncodingModeAsk) {
    // Unicode is recognised first; what it does not take goes on to the
    // three-way detection unchanged. Pasted text is never Unicode here: the
    // clipboard has turned Unicode into code page 932 already.
    const bool recognize =
        s.RecognizeUnicode.value != 0 && m_host.GetOpenRequest().origin != kOriginPaste;
    const UnicodeRecognition u = recognize ? RecognizeUnicode(bytes, length) : UnicodeRecognition{};
    if (u.kind >= 0) {
      preselected = u.kind;
      if (u.sure || s.InquireWhenStrayed.value == 0) return preselected;
    } else {
      const bool preferWindowsText = s.PreferWinText.value != 0;
      const DetectionResult r = scan ? DecideDetection(*scan, length, preferWindowsText)
                                     : DetectEncodingParallel(bytes, length, preferWindowsText);
      preselected = GuessedKind(r);
      if (IsSureDetection(r) || s.InquireWhenStrayed.value == 0) return preselected;
    }
  }
  // Repaint first, so the window behind the question shows the emptied document.
  UpdateAllViews(nullptr);
  const int answer = m_host.AskEncoding(preselected, bytes, length);
  GetUserInterface().RestoreWaitCursor();
  return answer >= kShiftJis && answer <= kUtf16Be ? answer : preselected;
}

bool CNomikaDoc::LoadText(HGLOBAL block, uint32_t length, const DetectionScan* scan) {
  CProgress progress(100);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  m_encoding = static_cast<int16_t>(DecideEncoding(bytes, length, scan));
  GlobalUnlock(block);
  const uint64_t decodeFrom = scan ? 0 : kDetectShare;
  const bool layoutAlong = ParallelThreads() > 1;
  const uint64_t decodeEnd =
      layoutAlong ? 100 - kLayoutLeftShare : decodeFrom + (100 - decodeFrom) / 2;
  progress.Set(decodeFrom, decodeEnd);

  m_text.Resize(0);
  m_text.Attach(block, length);
  // Unicode decodes in place too: no kind's internal text is longer than its source.
  m_replacedCount = 0;
  // The layout goes along with the decoding, over text still in the cache.
  CPieceLayout layout(m_wrapColumns, m_tabWidth);
  const uint32_t decoded = DecodeTextParallel(m_encoding, m_text.data, length, &m_lineEnd,
                                              &m_halfwidthKanaCount, &layout, &m_replacedCount);
  try {
    m_text.Resize(decoded);
  } catch (const CMemoryException&) {
    m_text.Resize(0);
    return false;
  }
  progress.Set(decodeEnd, 100);
  if (!layout.Finish(m_text.data, m_text.capacity, m_lineStarts)) {
    m_text.Resize(0);
    m_lineStarts.Resize(0);
    return false;
  }
  progress.Set(100);
  if (m_replacedCount != 0) m_host.ShowReplacedCharacters(m_replacedCount);
  return true;
}

bool CNomikaDoc::LayoutText(int wrapColumns, int tabWidth) {
  if (!::LayoutText(m_text.data, m_text.capacity, wrapColumns, tabWidth, m_lineStarts))
    return false;
  m_wrapColumns = static_cast<int16_t>(wrapColumns);
  m_tabWidth = static_cast<int16_t>(tabWidth);
  return true;
}

bool CNomikaDoc::FindText(TextPos& pos, std::string_view what, bool down, bool matchCase,
                          bool wholeWord) const {
  return ::FindText(Laid(), pos, what, down, matchCase, wholeWord);
}

std::string CNomikaDoc::GetFindSeed(TextPos from, TextPos to) const {
  return ::GetFindSeed(Laid(), from, to);
}

bool CNomikaDoc::IsWordBreakAt(TextPos pos) const { return ::IsWordBreakAt(Laid(), pos); }

bool CNomikaDoc::IsWholeWordAt(TextPos from, TextPos to) const {
  return ::IsWholeWordAt(Laid(), from, to);
}
