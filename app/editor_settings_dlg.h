#pragma once
// CEditorSettingsDlg (dialog 111): the external editor's program, and how the
// text reaches it: through the clipboard, or as a file named in an argument
// template. The template's label and edit are greyed in clipboard mode.
//
// OK in file mode refuses a Path that names no program (message 74: empty,
// blanks only, '' or a place holder as its first word) and a template
// without "$file" in any letter case (message 72); clipboard mode needs
// neither. Both texts are at most kMaxTextBytes bytes of code page 932,
// refused on OK beyond that (61716) and cut as they are typed.

#include <string>

#include "platform/ui/dialog.h"

class CEditorSettingsDlg : public CDialog {
 public:
  static constexpr int kMaxTextBytes = 259;
  static constexpr int kModeClipboard = 0;  // radio 1036
  static constexpr int kModeFile = 1;       // radio 1035

  explicit CEditorSettingsDlg(CWnd* parent = nullptr);

  int m_mode = kModeFile;
  std::string m_arguments = "$file";
  // Linux's default: the desktop's opener ("notepad.exe" cannot start here).
  std::string m_path = "xdg-open";

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnModeChanged();
  void OnBrowse();
  // The file chooser for a program ("ファイルの参照", the filter of string 57,
  // the file must exist, help id 101) starting at the program `path` names;
  // TRUE with `path` the chosen file's full path, quoted as one word when it
  // has blanks or quotes.
  virtual BOOL BrowseForProgram(std::string& path);
};
