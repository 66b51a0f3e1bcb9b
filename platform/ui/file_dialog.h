#pragma once
// CFileDialog: the desktop's file chooser (Qt's own, not the platform's
// native one, so that a derived class's controls can sit in it) for opening
// or saving. Places, path bar, completion and history are the chooser's. A
// derived class adds controls of its own through ExtraTemplate: they are
// made from that template as a panel below the chooser's rows, so data
// exchange, OnInitDialog, OnOK and OnCommand work as in any dialog; every
// change of the chosen or typed name reaches OnCommand as EN_CHANGE of
// IDC_FILE_NAME.
//
// The caller fills m_ofn as for the system's dialog: the filter list (pairs
// of description and pattern, each NUL-terminated, in one string), the
// custom-filter buffer (a pair too; an empty description offers no custom
// type), the type to preselect counted from 1 (0: the custom type), the
// proposed name, the title, the default extension and the flags.
//
// OK with a pattern (* or ?) in the name box shows the files matching it and
// keeps the pattern in the custom-filter buffer's pattern part, when it fits
// (the buffer may hold a pattern of an earlier dialog: GetTypedPattern tells);
// with a folder's name it enters the folder; with a file name it checks the
// name (the default extension added when it has none, its folder must exist
// with OFN_PATHMUSTEXIST; opening: the file must exist with
// OFN_FILEMUSTEXIST, the default extension added only when the name as typed
// does not exist; saving: replacing a file asked about, in the program's own
// words) and ends the dialog. The name is taken as typed, blanks and all:
// " a.txt" names a file of its own. A double click on a file is OK with its
// name. After OK, m_ofn.lpstrFile holds the full path and nFilterIndex the
// type the dialog ended on.

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "res/dialog_templates.h"

class QFileDialog;
class QLineEdit;

constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The name box, under the system dialog's id, as derived classes hear of it.
constexpr uint32_t IDC_FILE_NAME = 1152;

struct OpenFileName {
  std::string lpstrFilter;
  char* lpstrCustomFilter = nullptr;  // the caller's buffer of nMaxCustFilter bytes
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;
  std::string lpstrFile;
  std::string lpstrTitle;
  std::string lpstrDefExt;  // without the dot
  DWORD Flags = 0;
};

class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, CWnd* parent = nullptr);

  int DoModal() override;

  std::string GetPathName() const { return m_ofn.lpstrFile; }
  // The pattern typed in this dialog that chose the files listed; empty when
  // none was typed, or a type was chosen after it.
  const std::string& GetTypedPattern() const { return m_typedPattern; }
  // The folder the chooser shows; empty when it is not running.
  std::string GetFolder() const;
  // The name box's text, as typed.
  std::string GetFileNameText() const;
  // The chooser while DoModal runs, else null.
  QFileDialog* GetChooser() const { return m_chooser; }

  OpenFileName m_ofn;

 protected:
  // The derived template: its controls from the topmost one down become the
  // panel; null for none.
  virtual const DialogTemplate* ExtraTemplate() const { return nullptr; }
  // The panel shows the derived template to `height` dialog units; the
  // chooser grows or shrinks by as much, a growing one moved up as far as
  // it would reach below the desktop, yet never above its top.
  void SetTemplateHeight(int height);

  // Sets up the chooser and puts the panel into it, then the base (the data
  // exchange).
  BOOL OnInitDialog() override;
  // Checks the name and ends the dialog; no data exchange of its own.
  void OnOK() override;
  void OnCancel() override;
  // Tab leaves the panel for the chooser's controls.
  bool focusNextPrevChild(bool next) override;

 private:
  friend class FileChooser;

  QLineEdit* NameBox() const;
  void SetUpChooser();
  void SetUpTypes();
  // The type chosen, counted from 0 in m_filters; -1 for none.
  int SelectedType() const;
  void ApplyTypePatterns();
  // Undoes the chooser's renaming of a typed path to its bare name.
  void KeepTypedFolder();
  // True when the typed name has a folder part and the files chosen in the
  // list hold the file it names.
  bool IsEchoOfTypedName() const;
  void NotifyNameChanged();
  bool HasCustomType() const;
  // The name typed as a pattern; true when it was one.
  bool TakePattern(const std::string& pattern);
  bool ConfirmName(std::string& path);
  bool ConfirmOpenName(std::filesystem::path& full);
  bool ConfirmSaveName(std::filesystem::path& full);

  std::vector<DialogItemTemplate> m_items;
  DialogTemplate m_template{};
  int m_panelTop = 0;  // the derived template's row shown at the panel's top
  std::vector<std::pair<std::string, std::string>> m_filters;  // description, pattern
  std::string m_typedPattern;
  QString m_typedName;  // the name box's text as the user left it
  QFileDialog* m_chooser = nullptr;
  BOOL m_bOpenFileDialog;
  bool m_confirmed = false;
};

// The description and pattern pairs of a filter list, each string
// NUL-terminated; an empty description ends it.
std::vector<std::pair<std::string, std::string>> SplitFilters(const std::string& list);

// The window rectangle `window` grown to `height` pixels: moved up as far
// as it would reach below the desktop's bottom, yet never above its top.
CRect GrowWithinDesktop(const CRect& window, int height, const CRect& desktop);
