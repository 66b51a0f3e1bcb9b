#pragma once
// CRecentFileList: the most recently opened files, newest first, kept in a
// profile section as File1, File2, ... and shown in a menu in place of the
// item of the first command id ("&1 path", the current directory's prefix
// left out); with no files that item keeps its own text, greyed.

#include <QString>
#include <string>
#include <vector>

#include "platform/ui/cmd_target.h"

class CRecentFileList {
 public:
  // Command ids start .. start + size - 1; entry keys are made from
  // `entryFormat` with "%d" standing for 1, 2, ...
  CRecentFileList(UINT start, std::string section, std::string entryFormat, int size);

  int GetSize() const { return static_cast<int>(m_names.size()); }
  // The entries in use (the list has no holes).
  int GetCount() const;
  const std::string& operator[](int index) const { return m_names.at(static_cast<size_t>(index)); }

  // Puts `path` first; an entry for the same path (compared exactly) moves up,
  // the oldest falls off.
  void Add(const std::string& path);

  // Reads the entries from the profile file; a missing key is an empty entry.
  void ReadList(const std::string& profilePath);
  // Replaces the section by the entries in use. False when the profile could
  // not be read (it is then left alone) or written.
  bool WriteList(const std::string& profilePath) const;

  // "&1 path" (toolkit mnemonic) for entry `index`, with `currentDirectory`
  // + "/" left out of the path and any "&" in it doubled.
  QString GetMenuText(int index, const std::string& currentDirectory) const;
  // The update handler of the first command: sets the texts, visibility and
  // state of the commands' actions and puts them after each other in the
  // menu being opened.
  void UpdateMenu(CCmdUI* cmdUI);

 private:
  std::string EntryName(int index) const;

  UINT m_nStart;
  std::string m_strSectionName;
  std::string m_strEntryFormat;
  std::vector<std::string> m_names;
  QString m_strOriginal;  // the first item's own text
};
