#pragma once
// CAboutDlg: the About box (dialog 100). Besides OK it shows the program's
// icon, its name and version, a line, the mode text (control 111), the
// available memory (112) and the free share of a limited resource (113).
// The three texts are set before DoModal, which puts them into their
// controls and runs the box modally.

#include <QDialog>
#include <string>

class QLabel;

class CAboutDlg : public QDialog {
 public:
  static constexpr int IDC_MODE = 111;
  static constexpr int IDC_MEMORY = 112;
  static constexpr int IDC_RESOURCES = 113;

  explicit CAboutDlg(QWidget* parent = nullptr);

  // The texts' controls get their values; then the box runs. IDOK.
  int DoModal();
  // The texts into the controls (what DoModal does first).
  void UpdateData();
  // The control with that id (111 to 113), or null.
  QLabel* GetDlgItem(int id) const;

  std::string m_modeText;
  std::string m_memoryText;
  std::string m_resourceText;

 private:
  QLabel* m_mode;
  QLabel* m_memory;
  QLabel* m_resources;
};
