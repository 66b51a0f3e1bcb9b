/*
 * Connects the main view to the application. Editor launches are forwarded to the application
 * object, while the display settings command copies document and view state into a choice record,
 * runs the dialog on it and applies what comes back. Wrap column and tab width live in the
 * document, font and background in this view.
 */
#include "app/app_nomika_view.h"

#include <cstring>

#include "app/display_settings_dlg.h"
#include "app/nomika_app.h"
#include "document/nomika_doc.h"
#include "platform/core/user_interface.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "settings/settings.h"

// OnDisplaySettings copies the style name by memcpy in both directions, so the two buffers must
// have one size.
static_assert(CNomikaView::FontStyleSize == CDisplaySettingsDlg::kFontStyleSize);

CAppNomikaView::CAppNomikaView(QWidget* parent) : CNomikaView(parent) {
  AddCommand(ID_OPTION_DISPLAY, &CAppNomikaView::OnDisplaySettings,
             &CAppNomikaView::OnUpdateDisplaySettings);
}

void CAppNomikaView::LaunchEditor() {
  if (CNomikaApp* app = GetNomikaApp()) app->LaunchEditor();
}

void CAppNomikaView::OnUpdateDisplaySettings(CCmdUI* cmdUI) {
  cmdUI->Enable(GetDocument() != nullptr);
}

void CAppNomikaView::OnDisplaySettings() {
  CNomikaDoc* doc = GetDocument();
  Settings* settings = GetSettings();
  if (!doc || !settings) return;
  DisplaySettingsChoice choice;
  choice.wrapColumns = doc->m_wrapColumns;
  choice.tabWidth = doc->m_tabWidth;
  choice.paintBkgnd = m_paintBkgnd;
  choice.logFont = m_logFont;
  std::memcpy(choice.fontStyle, m_fontStyle, sizeof choice.fontStyle);
  const int result = RunDisplaySettings(choice, this);
  // Cancel and a dialog that could not be made both end here, with nothing changed.
  if (result != IDOK && result != static_cast<int>(IDC_SET_AS_DEFAULT)) return;

  if (choice.wrapColumns != doc->m_wrapColumns || choice.tabWidth != doc->m_tabWidth) {
    bool laidOut = false;
    {
      CWaitCursor wait;
      laidOut = doc->LayoutText(choice.wrapColumns, choice.tabWidth);
    }
    if (laidOut) {
      // Only a new layout may take the panes' selections and positions.
      doc->UpdateAllViews(nullptr);
    } else {
      // The old layout is kept whole.
      MessageBeep(MB_ICONEXCLAMATION);
      AfxMessageBox(IDS_OUT_OF_MEMORY, MB_OK);
    }
  }
  if (choice.fontChosen) {
    m_logFont = choice.logFont;
    std::memcpy(m_fontStyle, choice.fontStyle, sizeof m_fontStyle);
    m_fontStyle[FontStyleSize - 1] = '\0';
    SetTextFont(m_logFont);
  }
  // Both sides are reduced to true or false first, since a BOOL may hold any nonzero value.
  if ((choice.paintBkgnd != FALSE) != (m_paintBkgnd != FALSE)) {
    m_paintBkgnd = choice.paintBkgnd ? TRUE : FALSE;
    Invalidate(TRUE);
  }
  // Comes after the applying steps, so that the members read here already hold the new values.
  if (result == static_cast<int>(IDC_SET_AS_DEFAULT)) {
    doc->SaveLayoutSettings();
    SaveFontSettings();
    settings->PaintBkgnd.value = m_paintBkgnd ? 1 : 0;
  }
}
