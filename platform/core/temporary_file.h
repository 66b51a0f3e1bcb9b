#pragma once
// Replacing a file so that a failure at any point leaves the old contents:
// the new contents go to a temporary file in the same directory, which takes
// the target's name (by a rename, or by a link where the name is free) only
// after it was written and flushed. Where the file system allows, the
// temporary file has no name at all while it is written, so a process killed
// midway leaves nothing behind.

#include <string>

#include "platform/core/file.h"

enum class TemporaryKind {
  // Nameless until complete; a named one where the file system has none.
  unnamedWherePossible,
  // A hidden ".NAME.xxxxxxxx" beside the target from the start.
  named,
};

class CTemporaryFile {
 public:
  CTemporaryFile() = default;
  CTemporaryFile(const CTemporaryFile&) = delete;
  CTemporaryFile& operator=(const CTemporaryFile&) = delete;
  ~CTemporaryFile() { Discard(); }

  // Creates the temporary file for `target` in its directory, open for
  // writing, mode 0666 less the umask; when `target` exists, its permission
  // bits are copied. False with `error` filled.
  bool Create(const std::string& target, CFileException* error,
              TemporaryKind kind = TemporaryKind::unnamedWherePossible);

  CFile& File() { return m_file; }
  // True while the file has no name in any directory.
  bool IsUnnamed() const { return m_file.IsOpen() && m_unnamed && m_name.empty(); }

  // Flushes the file, names it (straight with the target's name when that is
  // free, else a hidden name renamed over the target), closes it and flushes
  // the directory. Throws CFileException; Discard then removes what remains.
  void Commit();
  // Closes and removes the temporary file, ignoring failure.
  void Discard();

 private:
  bool CreateNamed(CFileException* error);
  std::string LinkUnderFreeName();

  CFile m_file;
  std::string m_target;
  // The temporary file's name, empty while it has none (and after Commit).
  std::string m_name;
  bool m_unnamed = false;
};

// Writes `bytes` as the whole new contents of `path`, following the rules of
// a save (save_file.h): a regular file is replaced as above. Throws
// CFileException; on failure a replaced file is as it was and no temporary
// remains.
void ReplaceFileContents(const std::string& path, const std::string& bytes);
