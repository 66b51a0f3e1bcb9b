#pragma once
// CDisplaySettingsDlg (dialog 102): wrap column (2 to 255), tab width (1 to
// 64), whether the area outside the page is painted, and the font, shown by
// face, style and size and changed through the font chooser, which refuses
// a font that cannot show kanji (message 67) or one for vertical writing,
// its face beginning with "@" (message 68). The dialog ends with IDOK,
// IDC_SET_AS_DEFAULT ("既定値": apply, and also keep as the settings) or
// IDCANCEL; the first two only with valid fields. The view's display
// settings command runs it through RunDisplaySettings; this library needs
// only the window layer, so the view may link it.

#include <cstdint>

#include "platform/ui/dialog.h"
#include "platform/ui/log_font.h"
#include "res/dialog_templates.h"

class CFontDialog;

class CDisplaySettingsDlg : public CDialog {
 public:
  // Bytes of m_fontStyle, its NUL included.
  static constexpr int kFontStyleSize = 32;

  explicit CDisplaySettingsDlg(CWnd* parent = nullptr);

  // Tenths of a point; measured from m_logFont when the dialog starts.
  int16_t m_pointSize10 = 0;
  LOGFONT m_logFont;
  char m_fontStyle[kFontStyleSize] = {};  // UTF-8
  // A font was taken from the chooser in this run.
  BOOL m_fontChosen = FALSE;
  int16_t m_tabWidth = 0;
  int16_t m_wrapColumns = 0;
  BOOL m_paintBkgnd = FALSE;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnChooseFont();
  void OnSetAsDefault();
  void ShowFontInfo();
  // Runs the chooser; its result.
  virtual int RunFontDialog(CFontDialog& dialog);
};

// What the display settings command gives the dialog and gets back.
struct DisplaySettingsChoice {
  int16_t wrapColumns = 0;
  int16_t tabWidth = 0;
  BOOL paintBkgnd = FALSE;
  LOGFONT logFont;
  char fontStyle[CDisplaySettingsDlg::kFontStyleSize] = {};  // UTF-8
  // Out: a font was chosen.
  BOOL fontChosen = FALSE;
};

// Runs dialog 102 on `choice`. IDOK or IDC_SET_AS_DEFAULT: every field read
// back (the font and its style changed only when fontChosen). IDCANCEL, or
// -1 when the dialog could not be made: `choice` as it was.
int RunDisplaySettings(DisplaySettingsChoice& choice, CWnd* parent = nullptr);
