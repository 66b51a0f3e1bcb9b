#pragma once
// CAboutDlg: the About box (dialog 100). Besides OK it shows the program's
// icon, its name and version, a line, the mode text (control 111), the
// available memory (112) and the free share of a limited resource (113).
// The three texts are set before DoModal, whose data exchange puts them
// into their controls.

#include <string>

#include "platform/ui/dialog.h"
#include "res/dialog_templates.h"

class CAboutDlg : public CDialog {
 public:
  static constexpr int IDC_MODE = IDC_ABOUT_MODE;
  static constexpr int IDC_MEMORY = IDC_ABOUT_MEMORY;
  static constexpr int IDC_RESOURCES = IDC_ABOUT_RESOURCES;

  explicit CAboutDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange* dx) override;

  std::string m_modeText;
  std::string m_memoryText;
  std::string m_resourceText;
};
