/*
 * Adds a panel of conversion choices to the save chooser and moves them between controls and
 * fields. The list positions are themselves the stored values, so the item tables, the enums and
 * DoDataExchange have to agree on one order. The lists are filled when the dialog opens, a changed
 * line end may correct the encoding while it is shown, and the fields receive the final choices on
 * OK.
 */
#include "dialogs/save_file_dialog.h"

#include <QComboBox>
#include <iterator>
#include <span>

#include "codec/encoding_kind.h"
#include "platform/ui/data_exchange.h"

namespace {

using enum DialogControl;

// The pieces are separate literals so that a hex escape ends before the letter: written as one
// literal, \x1E followed by E would be read as a single longer escape.
#define MNEMONIC(latin, kana) "(\x1E" latin "\x1F" kana ")"

// The panel below the chooser's rows.
// clang-format off
constexpr DialogItemTemplate kConversionItems[] = {
    {Static, IDC_LINE_END_LABEL, SS_LEFT, 8, 130, 48, 8, "ﾃｷｽﾄ形式" MNEMONIC("X", "ｷ") ":"},
    {ComboBox, IDC_LINE_END, WS_TABSTOP | WS_GROUP | WS_VSCROLL, 8, 140, 80, 40, ""},
    {Static, IDC_ENCODING_LABEL, SS_LEFT, 104, 130, 56, 8, "ｴﾝｺｰﾃﾞｨﾝｸﾞ" MNEMONIC("E", "ｴ") ":"},
    {ComboBox, IDC_ENCODING, WS_TABSTOP | WS_GROUP | WS_VSCROLL, 104, 140, 56, 40, ""},
    {CheckBox, IDC_WIDEN_KANA, WS_TABSTOP | WS_GROUP, 176, 140, 96, 10,
     "半角カナを全角に" MNEMONIC("K", "ｶ")},
};
// clang-format on

constexpr DialogTemplate kSaveFileTemplate = {
    IDD_SAVE_FILE,    "ファイルを開く",           275, 157, "System", 10,
    kConversionItems, std::size(kConversionItems)};

// In LineEndKind order.
constexpr const char* kLineEndItems[] = {"Windows用 (CR+LF)", "UNIX系OS用 (LF)", "Mac OS用 (CR)"};
// In EncodingKind order.
constexpr const char* kEncodingItems[] = {"SJIS", "JIS", "EUC", "UTF-8"};

const UINT kConversionControls[] = {IDC_LINE_END_LABEL, IDC_LINE_END, IDC_ENCODING_LABEL,
                                    IDC_ENCODING, IDC_WIDEN_KANA};

// Clearing first keeps a second call from doubling the items; a missing control is skipped.
void Fill(const CDialog& dialog, UINT id, std::span<const char* const> items) {
  auto* list = dialog.DlgItem<QComboBox>(id);
  if (!list) return;
  list->clear();
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
}

}  // namespace

// FALSE selects the save form of the chooser, as in MFC.
CSaveFileDialog::CSaveFileDialog(CWnd* parent) : CFileDialog(FALSE, parent) {
  m_nIDHelp = IDD_SAVE_FILE;
  AddCommand(IDC_LINE_END, &CSaveFileDialog::OnLineEndChanged);
}

const DialogTemplate* CSaveFileDialog::ExtraTemplate() const { return &kSaveFileTemplate; }

void CSaveFileDialog::DoDataExchange(CDataExchange* dx) {
  CFileDialog::DoDataExchange(dx);
  DDX_Check(dx, IDC_WIDEN_KANA, m_widenKana);
  DDX_CBIndex(dx, IDC_ENCODING, m_encoding);
  DDX_CBIndex(dx, IDC_LINE_END, m_lineEnd);
}

BOOL CSaveFileDialog::OnInitDialog() {
  // The items have to exist before the base class's OnInitDialog, which in MFC moves the fields
  // into the controls: an index cannot be selected in an empty list.
  Fill(*this, IDC_LINE_END, kLineEndItems);
  Fill(*this, IDC_ENCODING, kEncodingItems);
  CFileDialog::OnInitDialog();
  // Read once here, so m_limited must be set before DoModal.
  if (m_limited) {
    for (UINT id : kConversionControls) {
      if (QWidget* control = GetDlgItem(id)) control->setEnabled(false);
    }
  }
  return TRUE;
}

void CSaveFileDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  CFileDialog::OnOK();
}

// Works on the controls, not the fields, which are filled later on OK. With EUC selected, choosing
// CR+LF moves the encoding to SJIS, while choosing LF changes nothing.
void CSaveFileDialog::OnLineEndChanged() {
  auto* lineEnd = DlgItem<QComboBox>(IDC_LINE_END);
  auto* encoding = DlgItem<QComboBox>(IDC_ENCODING);
  if (!lineEnd || !encoding) return;
  // Only the LF world takes JIS or EUC as a matter of course; UTF-8 goes with
  // every line end.
  if (lineEnd->currentIndex() != kLineEndLf && encoding->currentIndex() != kUtf8) {
    encoding->setCurrentIndex(kShiftJis);
  }
}
