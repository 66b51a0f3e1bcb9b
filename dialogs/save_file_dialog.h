#pragma once
// CSaveFileDialog (template 1538): the save chooser with how the text is
// written: its line end, its encoding and whether half-width katakana are
// widened. Choosing CR LF or CR as line end selects Shift_JIS as encoding
// unless UTF-8 is selected; LF leaves it. With m_limited the five conversion
// controls are disabled
// (the copy for the external editor, fixed by the caller).

#include <cstdint>

#include "platform/ui/file_dialog.h"

constexpr uint32_t IDD_SAVE_FILE = 1538;
constexpr uint32_t IDC_LINE_END_LABEL = 1041;
constexpr uint32_t IDC_LINE_END = 1020;  // items in LineEndKind order
constexpr uint32_t IDC_ENCODING_LABEL = 1042;
constexpr uint32_t IDC_ENCODING = 123;  // items in EncodingKind order, UTF-8 last
constexpr uint32_t IDC_WIDEN_KANA = 1018;

class CSaveFileDialog : public CFileDialog {
 public:
  explicit CSaveFileDialog(CWnd* parent = nullptr);

  int16_t m_widenKana = 0;
  int16_t m_encoding = 0;  // EncodingKind: 0 to 2, or 3 for UTF-8
  int16_t m_lineEnd = 0;   // LineEndKind
  int16_t m_limited = 0;

 protected:
  const DialogTemplate* ExtraTemplate() const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // The controls into the fields first; a refusal keeps the dialog open.
  void OnOK() override;

  void OnLineEndChanged();
};
