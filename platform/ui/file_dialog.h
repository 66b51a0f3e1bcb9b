#pragma once
// CFileDialog: the program's own file chooser for opening or saving, on
// CDialog. It shows the current folder's files (those of the chosen type)
// and its folders, hidden ones (".name") left out, a name box, the file
// types of the filter list and the places (home, root, media). A derived
// class adds controls of its own below through ExtraTemplate, and hears of
// every change of the name box as EN_CHANGE of IDC_FILE_NAME in OnCommand.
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
// does not exist; saving: replacing a file asked about with
// OFN_OVERWRITEPROMPT) and ends the dialog. The name is taken as typed,
// blanks and all: " a.txt" names a file of its own. A double click on a
// file is OK with its name. After OK, m_ofn.lpstrFile holds the full path
// and nFilterIndex the type the dialog ended on. The chooser has no
// read-only box, so OFN_HIDEREADONLY has nothing left to hide.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "res/dialog_templates.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The controls of the chooser, under the system dialog's ids.
constexpr uint32_t IDC_FILE_FOLDER = 1088;     // the current folder's path
constexpr uint32_t IDC_FILE_TYPES_LABEL = 1089;
constexpr uint32_t IDC_FILE_NAME_LABEL = 1090;
constexpr uint32_t IDC_FILE_PLACES_LABEL = 1091;
constexpr uint32_t IDC_FILE_LIST = 1120;
constexpr uint32_t IDC_FOLDER_LIST = 1121;  // ".." first, then the subfolders
constexpr uint32_t IDC_FILE_TYPES = 1136;
constexpr uint32_t IDC_FILE_PLACES = 1137;
constexpr uint32_t IDC_FILE_NAME = 1152;

struct OpenFileName {
  std::string lpstrFilter;
  char* lpstrCustomFilter = nullptr;  // the caller's buffer of nMaxCustFilter bytes
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;
  std::string lpstrFile;
  std::string lpstrTitle;
  std::string lpstrDefExt;  // without the dot
  // Empty: the proposed name's folder, else that of the last confirmed
  // chooser, else the working one.
  std::string lpstrInitialDir;
  DWORD Flags = 0;
};

class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, CWnd* parent = nullptr);
  ~CFileDialog() override;

  int DoModal() override;

  std::string GetPathName() const { return m_ofn.lpstrFile; }
  // The pattern typed in this dialog that chose the files listed; empty when
  // none was typed, or a type was chosen after it.
  const std::string& GetTypedPattern() const { return m_typedPattern; }
  // The folder the lists show.
  const std::string& GetFolder() const { return m_folder; }
  BOOL IsOpenFileDialog() const { return m_bOpenFileDialog; }

  OpenFileName m_ofn;

 protected:
  // The derived template: its size (the chooser's own rows above y 128) and
  // the rows added below; null for none.
  virtual const DialogTemplate* ExtraTemplate() const { return nullptr; }

  // Fills the lists and the name, then the base (the data exchange).
  BOOL OnInitDialog() override;
  // Checks the name and ends the dialog; no data exchange of its own.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnFileSelected();
  void OnTypeChanged();
  void OnPlaceChosen();
  void FillTypes();
  void FillPlaces();
  void FillLists();
  void EnterFolder(const std::string& folder);
  // The patterns of the selected type, split at ';'.
  std::vector<std::string> SelectedPatterns() const;
  bool HasCustomType() const;
  // The name typed as a pattern; true when it was one.
  bool TakePattern(const std::string& pattern);
  bool ConfirmName(std::string& path);
  bool ConfirmOpenName(std::filesystem::path& full);
  bool ConfirmSaveName(std::filesystem::path& full);

  std::vector<DialogItemTemplate> m_items;
  DialogTemplate m_template{};
  std::vector<std::pair<std::string, std::string>> m_filters;  // description, pattern
  std::string m_typedPattern;
  std::vector<std::string> m_places;
  std::string m_folder;
  BOOL m_bOpenFileDialog;
};
