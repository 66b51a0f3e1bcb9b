/*
 * Runs the modal encoding question and keeps its preview in step with the radio buttons.
 * AskEncoding lends the raw text to the dialog and turns the button left checked by OK into a
 * kind. The preview buffer is made in OnCreate, before OnInitDialog first fills it, and is
 * released in OnDestroy. Each click goes through BuildPreview, which decodes from the raw text
 * again, so no choice builds on an earlier one.
 */
#include "dialogs/encoding_inquiry_dlg.h"

#include <QWidget>
#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>

#include "codec/encoding_kind.h"
#include "codec/recognize_unicode.h"
#include "platform/core/user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"

namespace {

constexpr int kInquiryCancelled = -1;

bool IsEncodingKind(int kind) { return kind >= kShiftJis && kind <= kUtf16Be; }

// The radio buttons' index: the kind, both UTF-16 kinds on the last one.
int16_t ChoiceOfKind(int kind) {
  // An unknown kind starts on Shift_JIS, and kUtf16Be becomes kUtf16Le because the two share one
  // button.
  return static_cast<int16_t>(!IsEncodingKind(kind) ? kShiftJis
                              : IsUtf16Kind(kind)   ? kUtf16Le
                                                    : kind);
}

}  // namespace

CEncodingInquiryDlg::CEncodingInquiryDlg(CWnd* parent) : CDialog(IDD_ENCODING_INQUIRY, parent) {
  AddCommand(IDC_INQUIRY_SJIS, &CEncodingInquiryDlg::OnKindClicked);
  AddCommand(IDC_INQUIRY_JIS, &CEncodingInquiryDlg::OnKindClicked);
  AddCommand(IDC_INQUIRY_EUC, &CEncodingInquiryDlg::OnKindClicked);
  AddCommand(IDC_INQUIRY_UTF8, &CEncodingInquiryDlg::OnKindClicked);
  AddCommand(IDC_INQUIRY_UTF16, &CEncodingInquiryDlg::OnKindClicked);
}

CEncodingInquiryDlg::~CEncodingInquiryDlg() { assert(!m_previewBlock); }

void CEncodingInquiryDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, IDC_INQUIRY_SJIS, m_kind);
}

BOOL CEncodingInquiryDlg::OnInitDialog() {
  // The base must come first: BuildPreview reads which button is checked.
  CDialog::OnInitDialog();
  BuildPreview();
  return TRUE;
}

int CEncodingInquiryDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  m_previewBlock = GlobalAlloc(GMEM_MOVEABLE, kPreviewBufferSize);
  if (!m_previewBlock) return -1;
  // The block is movable, so it stays locked for as long as m_preview holds its address.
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
  switch (GetCheckedRadioButton(IDC_INQUIRY_SJIS, IDC_INQUIRY_UTF16)) {
    case IDC_INQUIRY_JIS: return kJis;
    case IDC_INQUIRY_EUC: return kEucJp;
    case IDC_INQUIRY_UTF8: return kUtf8;
    case IDC_INQUIRY_UTF16: return GuessUtf16Kind(m_text, m_length);
    default: return kShiftJis;
  }
}

void CEncodingInquiryDlg::BuildPreview() {
  assert(m_preview);
  CWaitCursor wait;
  SetDlgItemText(IDC_INQUIRY_PREVIEW, "");
  // Setting the text only schedules painting; repaint shows the emptied box before the decoding
  // starts.
  if (QWidget* preview = GetDlgItem(IDC_INQUIRY_PREVIEW)) preview->repaint();

  const uint32_t decoded = BuildInquiryPreview(CheckedKind(), m_text, m_length, m_preview);
  const auto* chars = reinterpret_cast<const char*>(m_preview);
  // The count includes the terminator and a NUL may come sooner, so the text stops at the first
  // NUL within it.
  SetDlgItemText(IDC_INQUIRY_PREVIEW,
                 Cp932ToUtf8(std::string_view(chars, strnlen(chars, decoded))));
}

int AskEncoding(int preselected, const uint8_t* text, uint32_t length) {
  CEncodingInquiryDlg dialog;
  dialog.m_text = text;
  dialog.m_length = length;
  dialog.m_kind = ChoiceOfKind(preselected);
  if (dialog.DoModal() != IDOK) return kInquiryCancelled;
  // The same guess over the same bytes as in CheckedKind, so the answer has the byte order the
  // preview showed.
  if (dialog.m_kind == kUtf16Le) return GuessUtf16Kind(text, length);
  return IsEncodingKind(dialog.m_kind) ? int{dialog.m_kind} : int{kShiftJis};
}
