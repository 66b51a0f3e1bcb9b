#include "dialogs/encoding_inquiry_dlg.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>

#include "codec/decode_text.h"
#include "codec/encoding_kind.h"
#include "platform/core/user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"

namespace {

constexpr int kInquiryCancelled = -1;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kCr = 0x0D;

bool IsEncodingKind(int kind) { return kind >= kShiftJis && kind <= kEucJp; }

}  // namespace

CEncodingInquiryDlg::CEncodingInquiryDlg(CWnd* parent) : CDialog(IDD_ENCODING_INQUIRY, parent) {
  AddCommand(IDC_INQUIRY_SJIS, &CEncodingInquiryDlg::OnKindClicked);
  AddCommand(IDC_INQUIRY_JIS, &CEncodingInquiryDlg::OnKindClicked);
  AddCommand(IDC_INQUIRY_EUC, &CEncodingInquiryDlg::OnKindClicked);
}

CEncodingInquiryDlg::~CEncodingInquiryDlg() { assert(!m_previewBlock); }

void CEncodingInquiryDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, IDC_INQUIRY_SJIS, m_kind);
}

BOOL CEncodingInquiryDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BuildPreview();
  return TRUE;
}

int CEncodingInquiryDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  m_previewBlock = GlobalAlloc(GMEM_MOVEABLE, kPreviewBufferSize);
  if (!m_previewBlock) return -1;
  m_preview = static_cast<uint8_t*>(GlobalLock(m_previewBlock));
  return 0;
}

void CEncodingInquiryDlg::OnDestroy() {
  // Also after a failed creation, with or without the block.
  if (!m_previewBlock) return;
  GlobalUnlock(m_previewBlock);
  GlobalFree(m_previewBlock);
  m_previewBlock = nullptr;
  m_preview = nullptr;
}

void CEncodingInquiryDlg::OnKindClicked() { BuildPreview(); }

int CEncodingInquiryDlg::CheckedKind() const {
  switch (GetCheckedRadioButton(IDC_INQUIRY_SJIS, IDC_INQUIRY_EUC)) {
    case IDC_INQUIRY_JIS: return kJis;
    case IDC_INQUIRY_EUC: return kEucJp;
    default: return kShiftJis;
  }
}

void CEncodingInquiryDlg::BuildPreview() {
  assert(m_preview);
  CWaitCursor wait;
  SetDlgItemText(IDC_INQUIRY_PREVIEW, "");
  if (CWnd* preview = GetDlgItem(IDC_INQUIRY_PREVIEW)) preview->UpdateWindow();

  const bool truncated = m_length > kPreviewMaxBytes;
  const uint32_t n = std::min(m_length, kPreviewMaxBytes);
  if (n != 0) std::memcpy(m_preview, m_text, n);
  TerminateAsString(m_preview, n);
  const bool fitted = ExpandLineEndsToCrLf(m_preview, kPreviewBufferSize);
  auto kept = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(m_preview)));
  assert(kept < kPreviewBufferSize);
  if (truncated || !fitted) {
    // No partial line; without any line end the cut text stays as it is.
    const void* lastLf = memrchr(m_preview, kLf, kept);
    if (lastLf) kept = static_cast<uint32_t>(static_cast<const uint8_t*>(lastLf) - m_preview) + 1;
    // A last CR is a line end whose LF did not fit: decoding would give it
    // back and write past the buffer.
    if (kept > 0 && m_preview[kept - 1] == kCr) --kept;
    m_preview[kept] = '\0';
  }
  // Every line end is CR LF by now, so decoding in place never grows the text.
  const uint32_t decoded =
      DecodeText(CheckedKind(), true, m_preview, m_preview, kept + 1, nullptr, nullptr);
  assert(decoded <= kept + 1);
  const auto* chars = reinterpret_cast<const char*>(m_preview);
  SetDlgItemText(IDC_INQUIRY_PREVIEW,
                 Cp932ToUtf8(std::string_view(chars, strnlen(chars, decoded))));
}

int AskEncoding(int preselected, const uint8_t* text, uint32_t length) {
  CEncodingInquiryDlg dialog;
  dialog.m_text = text;
  dialog.m_length = length;
  dialog.m_kind = static_cast<int16_t>(IsEncodingKind(preselected) ? preselected : kShiftJis);
  if (dialog.DoModal() != IDOK) return kInquiryCancelled;
  return IsEncodingKind(dialog.m_kind) ? int{dialog.m_kind} : int{kShiftJis};
}
