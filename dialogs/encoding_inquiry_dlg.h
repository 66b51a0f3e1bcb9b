#pragma once
// CEncodingInquiryDlg (dialog 103): which encoding a text being loaded is in,
// asked with a preview of its beginning decoded in the kind whose radio
// button is checked. Every click on a radio button decodes the preview
// again. The raw text is the loader's and stays untouched: the preview works
// on a copy of at most kPreviewMaxBytes bytes in a buffer that exists while
// the window does.
//
// The preview is built as inquiry_preview.h says.

#include <cstdint>

#include "dialogs/inquiry_preview.h"
#include "platform/core/global_memory.h"
#include "platform/ui/dialog.h"

class CEncodingInquiryDlg : public CDialog {
 public:
  // The most raw bytes previewed, and the buffer: room for them with their
  // line ends grown to CR LF as far as they fit, and the terminator.
  static constexpr uint32_t kPreviewMaxBytes = kInquiryPreviewMaxBytes;
  static constexpr uint32_t kPreviewBufferSize = kInquiryPreviewBufferSize;

  explicit CEncodingInquiryDlg(CWnd* parent = nullptr);
  ~CEncodingInquiryDlg() override;

  // Raw text, not owned; it must outlive DoModal.
  const uint8_t* m_text = nullptr;
  uint32_t m_length = 0;
  // The radio button checked at the start, and after OK the one chosen: an
  // EncodingKind, with kUtf16Le standing for UTF-16 of either byte order
  // (the text's mark or its zero bytes tell which).
  int16_t m_kind = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The base checks m_kind's button; then the preview.
  BOOL OnInitDialog() override;
  // The preview buffer; -1 when there is no memory for it.
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;

  void OnKindClicked();
  void BuildPreview();

 private:
  // The kind of the checked radio button; Shift_JIS when none is.
  int CheckedKind() const;

  HGLOBAL m_previewBlock = nullptr;
  uint8_t* m_preview = nullptr;  // locked while the window exists
};

// Runs the inquiry over `length` raw bytes at `text` with `preselected`
// checked: the EncodingKind chosen with OK, or -1 for Cancel, Esc, the close
// box, and a dialog that could not be made (no memory for its preview).
int AskEncoding(int preselected, const uint8_t* text, uint32_t length);
