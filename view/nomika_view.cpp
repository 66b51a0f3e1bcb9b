// CNomikaView: the document's display lines, the settings' font and
// background, and the painting of what lies outside the page.

#include "view/nomika_view.h"

#include <algorithm>
#include <cstring>

#include "document/nomika_doc.h"
#include "res/resource_ids.h"
#include "settings/settings.h"

namespace {

// The LogFont setting's order: five 16-bit fields, then eight bytes.
constexpr int kLfHeight = 0, kLfWidth = 1, kLfEscapement = 2, kLfOrientation = 3, kLfWeight = 4;
constexpr int kFirstByteField = 5;
constexpr int kByteFieldCount = 8;
// Ties the layout to the setting's size: 5 + 8 = 13 values. A field added on one side only stops
// the build.
static_assert(kFirstByteField + kByteFieldCount == Settings::kLogFontCount);

// Loading and saving both go through this table, so its order is the stored order: moving an entry
// would make fonts already saved read back into the wrong fields. `i` must be 0 to 7.
uint8_t* ByteField(LOGFONT& lf, int i) {
  uint8_t* const fields[kByteFieldCount] = {
      &lf.lfItalic,       &lf.lfUnderline,     &lf.lfStrikeOut, &lf.lfCharSet,
      &lf.lfOutPrecision, &lf.lfClipPrecision, &lf.lfQuality,   &lf.lfPitchAndFamily,
  };
  return fields[i];
}

// `text` into `out` of `size` bytes, NUL-terminated, never ending inside a
// UTF-8 sequence.
void CopyUtf8(char* out, size_t size, const std::string& text) {
  // One byte is kept for the NUL, so `size` must be at least 1. The loop looks at the first byte
  // left out and steps back while it continues a character: with size 32 and 33 bytes of text
  // whose last three form one character, n goes from 31 to 30 and the whole character is dropped.
  size_t n = std::min(text.size(), size - 1);
  while (n > 0 && n < text.size() && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
  // Clearing the whole buffer supplies the NUL and removes the tail of a longer earlier text.
  std::memset(out, 0, size);
  std::memcpy(out, text.data(), n);
}

constexpr uint8_t kEmptyLineMap[] = {0};

}  // namespace

CNomikaView::CNomikaView(QWidget* parent) : CTextView(parent) {
  AddCommand(ID_EDIT_COPY, &CNomikaView::OnEditCopy, &CNomikaView::OnUpdateEditCopy);
  AddCommand(ID_EDIT_SELECT_ALL, &CNomikaView::OnEditSelectAll,
             &CNomikaView::OnUpdateEditSelectAll);
  AddCommand(ID_EDIT_PASTE, &CNomikaView::OnEditPaste, &CNomikaView::OnUpdateEditPaste);
  AddCommand(ID_EDIT_FIND, &CNomikaView::OnEditFind, &CNomikaView::OnUpdateEditFind);
}

CNomikaView::~CNomikaView() = default;

// Null both when no document is joined and when it is of another class, so callers test the
// result.
CNomikaDoc* CNomikaView::GetDocument() const { return dynamic_cast<CNomikaDoc*>(m_pDocument); }

Settings* CNomikaView::GetSettings() const {
  CNomikaDoc* doc = GetDocument();
  return doc ? &doc->Host().GetSettings() : nullptr;
}

void CNomikaView::OnInitialUpdate() {
  // Each new document starts at the top left with the settings' look.
  SetTextExtent(0, 0);
  if (const Settings* settings = GetSettings()) m_paintBkgnd = settings->PaintBkgnd.value != 0;
  // Fills m_logFont, which SetTextFont reads next; the order matters.
  LoadFontSettings();
  SetTextFont(m_logFont);
  OnUpdate(nullptr, 0);
}

const char* CNomikaView::GetLineText(int32_t line) {
  const CNomikaDoc* doc = GetDocument();
  // The line count itself is accepted: with 10 lines, 0 to 10 reach the document, while -1 and 11
  // give the empty line. GetLineMap keeps the same bounds, so a line's text and map come from the
  // same source.
  if (!doc || line < 0 || line > doc->GetLineCount()) return "";
  return doc->GetDisplayLineText(line);
}

const uint8_t* CNomikaView::GetLineMap(int32_t line) {
  const CNomikaDoc* doc = GetDocument();
  if (!doc || line < 0 || line > doc->GetLineCount()) return kEmptyLineMap;
  return doc->GetDisplayLineMap(line);
}

BOOL CNomikaView::HasSelection() const {
  if (!CTextView::HasSelection()) return FALSE;
  const CNomikaDoc* doc = GetDocument();
  if (!doc) return TRUE;
  const int32_t lines = doc->GetLineCount();
  const auto valid = [lines](const DisplayPos& p) { return p.line >= 0 && p.line <= lines; };
  // A point outside the document's lines is not converted; the base class's answer stands.
  if (!valid(m_anchor) || !valid(m_end)) return TRUE;
  // Two points inside one expanded tab, or beyond the end of one line, are
  // the same offset: nothing selected.
  return doc->DisplayPosToTextPos(m_anchor) != doc->DisplayPosToTextPos(m_end);
}

TextPos CNomikaView::ToTextPos(DisplayPos p) const {
  const CNomikaDoc* doc = GetDocument();
  if (!doc) return 0;
  // Only the line is limited; the column goes to the document as it is.
  p.line = std::clamp(p.line, 0, doc->GetLineCount());
  return doc->DisplayPosToTextPos(p);
}

void CNomikaView::GetSelectionTextRange(TextPos* from, TextPos* to) const {
  const TextPos start = ToTextPos(GetSelectionStart());
  const TextPos end = ToTextPos(GetSelectionEnd());
  if (from) *from = start;
  // Keeps the range from running backwards: an end that converts to a smaller offset gives an
  // empty range at `start`.
  if (to) *to = std::max(start, end);
}

BOOL CNomikaView::OnEraseBkgnd(CDC* dc) {
  const CBrush brush(GetSysColor(m_paintBkgnd ? COLOR_APPWORKSPACE : COLOR_WINDOW));
  EraseOutsidePage(dc, brush);
  // TRUE tells the framework that the erasing is done.
  return TRUE;
}

void CNomikaView::LoadFontSettings() {
  Settings* settings = GetSettings();
  if (!settings) {
    GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&m_logFont);
    return;
  }
  // Must come before the check for a saved font: that branch saves at once, and would otherwise
  // overwrite the stored style with the view's previous one.
  CopyUtf8(m_fontStyle, sizeof m_fontStyle, settings->FontStyle.value);
  const auto& v = settings->LogFont.values;
  if (v[kLfWidth] < 0) {  // no font saved yet
    GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&m_logFont);
    SaveFontSettings();
    return;
  }
  m_logFont = LOGFONT();
  m_logFont.lfHeight = v[kLfHeight];
  m_logFont.lfWidth = v[kLfWidth];
  m_logFont.lfEscapement = v[kLfEscapement];
  m_logFont.lfOrientation = v[kLfOrientation];
  m_logFont.lfWeight = v[kLfWeight];
  for (int i = 0; i < kByteFieldCount; ++i) {
    *ByteField(m_logFont, i) = static_cast<uint8_t>(v[kFirstByteField + i] & 0xFF);
  }
  SetFaceName(m_logFont, QString::fromStdString(settings->FontName.value));
  // A hand-edited size must not make every start wait for a huge font.
  CDC ic;
  // An information context is enough, as only the vertical resolution is asked for. The limit
  // changes m_logFont alone; the settings keep their size until the next save.
  ic.CreateIC("DISPLAY");
  LimitLogFontSize(m_logFont, ic.GetDeviceCaps(LOGPIXELSY));
}

// The reverse of LoadFontSettings, using the same indexes; without a document nothing is saved.
void CNomikaView::SaveFontSettings() {
  Settings* settings = GetSettings();
  if (!settings) return;
  auto& v = settings->LogFont.values;
  v[kLfHeight] = m_logFont.lfHeight;
  v[kLfWidth] = m_logFont.lfWidth;
  v[kLfEscapement] = m_logFont.lfEscapement;
  v[kLfOrientation] = m_logFont.lfOrientation;
  v[kLfWeight] = m_logFont.lfWeight;
  for (int i = 0; i < kByteFieldCount; ++i) v[kFirstByteField + i] = *ByteField(m_logFont, i);
  settings->FontName.SetValue(GetFaceName(m_logFont).toStdString());
  // m_fontStyle holds at most 31 bytes, so a longer stored style is written back shortened.
  settings->FontStyle.SetValue(m_fontStyle);
}
