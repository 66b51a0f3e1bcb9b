// CNomikaView: copying to the clipboard and pasting from it as a new document.

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/app_records.h"
#include "document/nomika_doc.h"
#include "platform/core/user_interface.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/doc_template.h"
#include "res/string_ids.h"
#include "settings/settings.h"
#include "view/clipboard_text.h"
#include "view/display_pos_order.h"
#include "view/nomika_view.h"

namespace {

void Complain(uint32_t messageId) {
  MessageBeep(MB_ICONEXCLAMATION);
  AfxMessageBox(messageId, MB_OK);
}

// Puts `block` on the clipboard for `owner`, or releases it; the message
// the failure calls for, or 0.
uint32_t HandToClipboard(CWnd* owner, HGLOBAL block) {
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return IDS_CLIPBOARD_OPEN_FAILED;
  }
  EmptyClipboard();
  const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
  if (!taken) GlobalFree(block);
  CloseClipboard();
  return taken ? 0 : IDS_OUT_OF_MEMORY;
}

// The clipboard's text in a block of the caller's, unlocked, with the length
// before its first NUL (the whole block without one). Null with `failure`
// 0 when the clipboard holds no text, else with the message to show.
HGLOBAL CopyOfClipboardText(CWnd* owner, uint32_t& length, uint32_t& failure) {
  failure = 0;
  if (!OpenClipboard(owner)) {
    failure = IDS_CLIPBOARD_OPEN_FAILED;
    return nullptr;
  }
  // The clipboard keeps its block; the document takes a copy of it.
  HGLOBAL clip = GetClipboardData(CF_TEXT);
  const void* source = clip ? GlobalLock(clip) : nullptr;
  if (!source) {
    // Text on offer that could not be handed over: memory ran out.
    if (IsClipboardFormatAvailable(CF_TEXT)) failure = IDS_OUT_OF_MEMORY;
    CloseClipboard();
    return nullptr;
  }
  const uint32_t size = GlobalSize(clip);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  auto* bytes = static_cast<char*>(GlobalLock(copy));
  if (bytes) std::memcpy(bytes, source, size);
  GlobalUnlock(clip);
  CloseClipboard();
  if (!bytes) {
    GlobalFree(copy);
    failure = IDS_OUT_OF_MEMORY;
    return nullptr;
  }
  const void* nul = std::memchr(bytes, '\0', size);
  length = nul ? static_cast<uint32_t>(static_cast<const char*>(nul) - bytes) : size;
  GlobalUnlock(copy);  // the document locks what it holds
  return copy;
}

}  // namespace

void CNomikaView::OnEditCopy() { CopyToClipboard(m_anchor, m_end); }

BOOL CNomikaView::CopyAllToClipboard() {
  return CopyToClipboard(DisplayPos{0, 0}, DisplayPos{0, m_textExtent.y});
}

BOOL CNomikaView::CopyToClipboard(DisplayPos from, DisplayPos to) {
  const CNomikaDoc* doc = GetDocument();
  if (!doc) return FALSE;
  const TextPos start = ToTextPos(SmallerDisplayPos(from, to));
  const TextPos end = std::max(start, ToTextPos(LargerDisplayPos(from, to)));
  uint32_t failure = 0;
  {
    const CWaitCursor wait;
    HGLOBAL block = MakeClipboardText(doc->Laid(), start, end);
    failure = block ? HandToClipboard(this, block) : IDS_OUT_OF_MEMORY;
  }
  if (failure != 0) {
    Complain(failure);
    return FALSE;
  }
  return TRUE;
}

void CNomikaView::OnUpdateEditPaste(CCmdUI* cmdUI) {
  cmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT));
}

void CNomikaView::OnEditPaste() {
  CNomikaDoc* current = GetDocument();
  if (!current) return;
  const Settings& settings = current->Host().GetSettings();
  if (settings.InquireWhenPaste.value != 0 && current->GetLineCount() > 0) {
    MessageBeep(MB_ICONQUESTION);
    if (AfxMessageBox(IDS_ASK_REPLACE_TEXT, MB_YESNO) != IDYES) return;
  }
  CDocTemplate* docTemplate = current->GetDocTemplate();
  auto* doc =
      docTemplate ? dynamic_cast<CNomikaDoc*>(docTemplate->OpenDocumentFile(nullptr)) : nullptr;
  if (!doc) return;

  // The wait cursor covers reading the clipboard too: its text may need converting.
  std::optional<CWaitCursor> wait(std::in_place);
  uint32_t length = 0, failure = 0;
  HGLOBAL copy = CopyOfClipboardText(this, length, failure);
  if (!copy) {
    wait.reset();
    if (failure != 0) Complain(failure);
    return;
  }
  if (MainFrameServices* services = GetFrameServices()) {
    services->SetOpenRequest(kOriginPaste, kEncodingModeDetect);
  }
  if (!doc->LoadText(copy, length)) {
    doc->DeleteContents();
    doc->UpdateAllViews(nullptr);
    wait.reset();
    Complain(IDS_CLIPBOARD_OPEN_FAILED);
    return;
  }
  wait.reset();
  doc->UpdateAllViews(nullptr);
  if (doc->GetLineCount() > 0) {
    // Titled again for the frame, and modified: closing asks about saving.
    doc->SetTitle(doc->GetTitle());
    doc->SetModifiedFlag(true);
  }
}
