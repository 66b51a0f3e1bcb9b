/*
 * Runs the display settings dialog on a copy of the caller's choice. RunDisplaySettings loads the
 * members, the data exchange moves the numbers and the check box between members and controls, and
 * only an accepted result is copied back. The font has no exchanged field: a font taken from the
 * chooser replaces the members at once, and m_fontChosen tells the caller to take it over.
 */
#include "app/display_settings_dlg.h"

#include <string>

#include "platform/core/user_interface.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/font_dialog.h"
#include "res/string_ids.h"

namespace {

constexpr int kMinTabWidth = 1, kMaxTabWidth = 64;
constexpr int kMinWrapColumns = 2, kMaxWrapColumns = 255;
constexpr int kTenths = 10;
constexpr char kPointSuffix[] = " ﾎﾟｲﾝﾄ";
constexpr char kVerticalFontMark = '@';

void Refuse(uint32_t messageId) {
  MessageBeep(MB_ICONEXCLAMATION);
  AfxMessageBox(messageId, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CDisplaySettingsDlg::CDisplaySettingsDlg(CWnd* parent) : CDialog(IDD_DISPLAY_SETTINGS, parent) {
  AddCommand(IDC_CHOOSE_FONT, &CDisplaySettingsDlg::OnChooseFont);
  AddCommand(IDC_SET_AS_DEFAULT, &CDisplaySettingsDlg::OnSetAsDefault);
}

void CDisplaySettingsDlg::DoDataExchange(CDataExchange* dx) {
  // The tab width first: with both fields wrong, it is the one reported.
  DDX_Text(dx, IDC_TAB_WIDTH, m_tabWidth);
  // A range check applies to the field exchanged just before it, so each pair of lines has to stay
  // together.
  DDV_MinMaxInt(dx, m_tabWidth, kMinTabWidth, kMaxTabWidth);
  DDX_Text(dx, IDC_WRAP_COLUMNS, m_wrapColumns);
  DDV_MinMaxInt(dx, m_wrapColumns, kMinWrapColumns, kMaxWrapColumns);
  DDX_Check(dx, IDC_PAINT_BKGND, m_paintBkgnd);
}

BOOL CDisplaySettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pointSize10 = static_cast<int16_t>(LogFontPointSize10(m_logFont));
  m_fontChosen = FALSE;
  ShowFontInfo();
  return TRUE;
}

void CDisplaySettingsDlg::ShowFontInfo() {
  SetDlgItemText(IDC_FONT_FACE, GetFaceName(m_logFont).toStdString());
  SetDlgItemText(IDC_FONT_STYLE_NAME, m_fontStyle);
  // The integer division drops the tenths: 105 is shown as 10.
  SetDlgItemText(IDC_FONT_POINT_SIZE, std::to_string(m_pointSize10 / kTenths) + kPointSuffix);
}

int CDisplaySettingsDlg::RunFontDialog(CFontDialog& dialog) { return dialog.DoModal(); }

void CDisplaySettingsDlg::OnChooseFont() {
  CFontDialog dialog(&m_logFont, this);
  dialog.m_cf.nSizeMin = kMinViewFontPoints;
  dialog.m_cf.nSizeMax = kMaxViewFontPoints;
  CopyUtf8Cut(dialog.m_cf.lpszStyle, LF_FACESIZE, m_fontStyle);
  if (RunFontDialog(dialog) != IDOK) return;
  // After a refusal the user presses the button again for another font.
  if (dialog.m_lf.lfCharSet != SHIFTJIS_CHARSET) {
    Refuse(IDS_FONT_NOT_KANJI);
    return;
  }
  if (dialog.m_lf.lfFaceName[0] == kVerticalFontMark) {
    Refuse(IDS_FONT_VERTICAL);
    return;
  }
  // This function writes no member before both refusals are passed; then font, style name and size
  // change together.
  m_logFont = dialog.m_lf;
  CopyUtf8Cut(m_fontStyle, sizeof m_fontStyle, dialog.m_cf.lpszStyle);
  m_pointSize10 = static_cast<int16_t>(dialog.GetSize());
  m_fontChosen = TRUE;
  ShowFontInfo();
}

void CDisplaySettingsDlg::OnSetAsDefault() {
  // Works like OK with another result code: a field that fails its check keeps the dialog open.
  if (UpdateData(TRUE)) EndDialog(IDC_SET_AS_DEFAULT);
}

int RunDisplaySettings(DisplaySettingsChoice& choice, CWnd* parent) {
  CDisplaySettingsDlg dialog(parent);
  dialog.m_wrapColumns = choice.wrapColumns;
  dialog.m_tabWidth = choice.tabWidth;
  dialog.m_paintBkgnd = choice.paintBkgnd;
  dialog.m_logFont = choice.logFont;
  CopyUtf8Cut(dialog.m_fontStyle, sizeof dialog.m_fontStyle, choice.fontStyle);
  const int result = dialog.DoModal();
  // On any other result the caller's choice stays untouched, even if fields were edited or a font
  // was picked before Cancel.
  if (result != IDOK && result != static_cast<int>(IDC_SET_AS_DEFAULT)) return result;
  choice.wrapColumns = dialog.m_wrapColumns;
  choice.tabWidth = dialog.m_tabWidth;
  choice.paintBkgnd = dialog.m_paintBkgnd;
  choice.fontChosen = dialog.m_fontChosen;
  if (dialog.m_fontChosen) {
    choice.logFont = dialog.m_logFont;
    CopyUtf8Cut(choice.fontStyle, sizeof choice.fontStyle, dialog.m_fontStyle);
  }
  return result;
}
