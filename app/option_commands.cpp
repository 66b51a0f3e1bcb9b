/*
 * Three functions share one pattern: the settings are copied into a dialog's fields, the dialog
 * runs modally, and the fields are copied back on IDOK. Until then the fields are a scratch copy,
 * so any other result leaves the settings untouched.
 */
#include "app/option_commands.h"

#include "app/editor_settings_dlg.h"
#include "app/etc_settings_dlg.h"
#include "app/open_settings_dlg.h"
#include "platform/core/user_interface.h"
#include "settings/settings.h"

namespace {

// Indexes of the preference's radio group.
constexpr int kPreferWindowsText = 0;
constexpr int kPreferInternetText = 1;

int16_t Switch(bool on) { return on ? 1 : 0; }

}  // namespace

int RunOpenSettings(Settings& settings, CWnd* parent) {
  COpenSettingsDlg dialog(parent);
  dialog.m_inquire = settings.InquireWhenStrayed.value != 0;
  // Flag and button index run opposite ways: PreferWinText 1 selects index 0, and PreferWinText 0
  // selects index 1.
  dialog.m_preference =
      settings.PreferWinText.value != 0 ? kPreferWindowsText : kPreferInternetText;
  dialog.m_recognizeUnicode = settings.RecognizeUnicode.value != 0;
  const int result = dialog.DoModal();
  if (result == IDOK) {
    // A stored 5 loads as checked and becomes 1 after OK, but stays 5 after any other result.
    settings.InquireWhenStrayed.value = Switch(dialog.m_inquire != 0);
    // The way back from index to flag: index 0 stores 1, any other index stores 0.
    settings.PreferWinText.value = Switch(dialog.m_preference == kPreferWindowsText);
    settings.RecognizeUnicode.value = Switch(dialog.m_recognizeUnicode != 0);
  }
  return result;
}

int RunEditorSettings(Settings& settings, CWnd* parent) {
  CEditorSettingsDlg dialog(parent);
  dialog.m_path = settings.Path.value;
  // Only 0 means file mode; any other stored value shows as clipboard mode.
  dialog.m_mode = settings.ViaClipboard.value == 0 ? CEditorSettingsDlg::kModeFile
                                                   : CEditorSettingsDlg::kModeClipboard;
  dialog.m_arguments = settings.Arguments.value;
  const int result = dialog.DoModal();
  if (result == IDOK) {
    settings.Path.SetValue(dialog.m_path);
    settings.ViaClipboard.value = Switch(dialog.m_mode == CEditorSettingsDlg::kModeClipboard);
    settings.Arguments.SetValue(dialog.m_arguments);
  }
  return result;
}

int RunEtcSettings(Settings& settings, CWnd* parent) {
  CEtcSettingsDlg dialog(parent);
  dialog.m_resembleLess = settings.ResembleLess.value != 0;
  dialog.m_saveFramePos = settings.SaveFrameStatus.value != 0;
  dialog.m_inquirePaste = settings.InquireWhenPaste.value != 0;
  const int result = dialog.DoModal();
  if (result == IDOK) {
    settings.ResembleLess.value = Switch(dialog.m_resembleLess != 0);
    settings.SaveFrameStatus.value = Switch(dialog.m_saveFramePos != 0);
    settings.InquireWhenPaste.value = Switch(dialog.m_inquirePaste != 0);
  }
  return result;
}
