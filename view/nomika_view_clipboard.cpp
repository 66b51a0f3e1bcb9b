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
  HGLOBAL block = nullptr;
  {
    const CWaitCursor wait;
    block = MakeClipboardText(doc->Laid(), start, end);
  }
  if (!block) {
    Complain(IDS_OUT_OF_MEMORY);
    return FALSE;
  }
  if (!OpenClipboard(this)) {
    Complain(IDS_CLIPBOARD_OPEN_FAILED);
    GlobalFree(block);
    return FALSE;
  }
  EmptyClipboard();
  const BOOL taken = SetClipboardData(CF_TEXT, block) != nullptr;
  if (!taken) {
    GlobalFree(block);
    Complain(IDS_OUT_OF_MEMORY);
  }
  CloseClipboard();
  return taken;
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

  // The clipboard keeps its block; the document takes a copy of it.
  if (!OpenClipboard(this)) {
    Complain(IDS_CLIPBOARD_OPEN_FAILED);
    return;
  }
  HGLOBAL clip = GetClipboardData(CF_TEXT);
  const void* source = clip ? GlobalLock(clip) : nullptr;
  if (!source) {
    CloseClipboard();
    return;
  }
  const uint32_t size = GlobalSize(clip);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  auto* bytes = static_cast<char*>(GlobalLock(copy));
  if (bytes) std::memcpy(bytes, source, size);
  GlobalUnlock(clip);
  CloseClipboard();
  if (!bytes) {
    GlobalFree(copy);
    Complain(IDS_OUT_OF_MEMORY);
    return;
  }

  std::optional<CWaitCursor> wait(std::in_place);
  if (MainFrameServices* services = GetFrameServices()) {
    services->SetOpenRequest(kOriginPaste, kEncodingModeDetect);
  }
  // A block without any NUL is text to its end.
  const void* nul = std::memchr(bytes, '\0', size);
  const uint32_t length = nul ? static_cast<uint32_t>(static_cast<const char*>(nul) - bytes) : size;
  GlobalUnlock(copy);  // the document locks what it holds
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
