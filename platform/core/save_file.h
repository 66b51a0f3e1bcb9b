#pragma once
// The file a save writes, chosen by what the name stands for:
// - a regular file, or a name not taken yet: replaced atomically through a
//   temporary file (temporary_file.h), the permission bits kept;
// - a FIFO or a character device (a pipe with a reader, a terminal, a null
//   device): written in place, neither truncated nor renamed, as a shell's
//   redirection would; a FIFO without a reader is refused at once;
// - a symbolic link: followed, so that what it points to is written by the
//   rules above and the link stays a link; a dangling link is refused;
// - a directory, a socket or a block device: refused.
// Refusals come before a byte is written, as a CFileException whose cause
// chooses the message: accessDenied for a directory, a FIFO without a reader
// and a file or folder that may not be written; fileNotFound for a dangling
// link; badPath for the other kinds.

#include <string>

#include "platform/core/file.h"
#include "platform/core/temporary_file.h"

struct SaveTarget {
  enum Kind { replace, inPlace };
  Kind kind = replace;
  // For replace, the file that is replaced (a link resolved); for inPlace,
  // the name as given.
  std::string path;
};

// Classifies `path` (see above). False with `error` filled for a refused one.
bool ResolveSaveTarget(const std::string& path, SaveTarget& target, CFileException* error);

class CSaveFile {
 public:
  CSaveFile() = default;
  CSaveFile(const CSaveFile&) = delete;
  CSaveFile& operator=(const CSaveFile&) = delete;
  ~CSaveFile() { Discard(); }

  // Opens what a save to `path` writes. False with `error` filled when the
  // target is refused or cannot be opened or created.
  bool Open(const std::string& path, CFileException* error);
  CFile& File() { return m_inPlace ? m_device : m_replacement.File(); }

  // Completes the save: the replacement takes the target's name, or the
  // device is closed. Throws CFileException; Discard afterwards.
  void Commit();
  // Drops an unfinished save, ignoring failure: the target keeps its old
  // contents unless it is written in place.
  void Discard();

 private:
  // While writing in place, a reader that goes away makes a write fail
  // (EPIPE) instead of ending the process with SIGPIPE.
  void HoldPipeSignal();
  void ReleasePipeSignal();
  bool OpenInPlace(const std::string& path, CFileException* error);

  CTemporaryFile m_replacement;
  CFile m_device;
  bool m_inPlace = false;
  bool m_holdsPipeSignal = false;
};
