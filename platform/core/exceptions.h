#pragma once
// The exceptions through which loading and saving report failures. Each
// carries the cause the user-facing message is chosen by.

#include <string>

class CException {
 public:
  virtual ~CException() = default;
};

class CMemoryException : public CException {};

class CFileException : public CException {
 public:
  enum Cause {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  explicit CFileException(int cause = none, int osError = 0, std::string fileName = {})
      : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

  // Maps an errno value onto a cause.
  static int OsErrorToException(int osError);
  [[noreturn]] static void ThrowOsError(int osError, const std::string& fileName = {});
  [[noreturn]] static void Throw(int cause, const std::string& fileName = {});

  int m_cause;
  int m_lOsError;
  std::string m_strFileName;
};

class CArchiveException : public CException {
 public:
  enum Cause { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
  explicit CArchiveException(int cause = none, std::string fileName = {})
      : m_cause(cause), m_strFileName(std::move(fileName)) {}
  int m_cause;
  std::string m_strFileName;
};
