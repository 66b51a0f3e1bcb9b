#pragma once
// CAppNomikaView: the main view as the application's template makes it. It
// adds what needs the application or its option dialogs: the v key's editor
// launch goes to CNomikaApp::LaunchEditor, and the display settings command
// (32779) runs dialog 102 and applies its result in this view.

#include "view/nomika_view.h"

class CAppNomikaView : public CNomikaView {
 public:
  explicit CAppNomikaView(QWidget* parent = nullptr);

  void LaunchEditor() override;

  // OK or "既定値": a new wrap column or tab width re-lays the document out
  // for every view; the font and the background change in this view only;
  // "既定値" also keeps them (and the layout) as the settings.
  void OnDisplaySettings();
  void OnUpdateDisplaySettings(CCmdUI* cmdUI);
};
