/*
 * Ties the three switches of this dialog to BOOL members, one check box for each, in both
 * directions.
 */
#include "app/etc_settings_dlg.h"

#include "platform/ui/data_exchange.h"
#include "res/dialog_templates.h"

CEtcSettingsDlg::CEtcSettingsDlg(CWnd* parent) : CDialog(IDD_ETC_SETTINGS, parent) {}

void CEtcSettingsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_RESEMBLE_LESS, m_resembleLess);
  DDX_Check(dx, IDC_SAVE_FRAME_STATUS, m_saveFramePos);
  DDX_Check(dx, IDC_INQUIRE_WHEN_PASTE, m_inquirePaste);
}
