#pragma once
// A file opened with POSIX I/O. Failures throw CFileException (Open reports
// through its out-parameter instead), with the cause mapped from errno.

#include <cstdint>
#include <string>

#include "platform/core/exceptions.h"

class CFile {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyWrite = 0x0020,
    modeCreate = 0x1000,
    // Creates a new file and fails (EEXIST) when the name is taken; the mode
    // is 0666 less the umask, as for modeCreate.
    modeCreateExclusive = 0x4000,
  };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile();

  // False with `error` filled when the file cannot be opened. With
  // shareDenyWrite a read lock is taken where the file system allows it.
  bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr);
  // Creates a file without a name in `directory`, open for writing, mode
  // 0666 less the umask, that LinkAs can name later (Linux's O_TMPFILE with
  // /proc/self/fd). Until then GetFilePath answers the directory. False with
  // `error` filled; its m_lOsError is EOPNOTSUPP, EISDIR or EINVAL where the
  // file system or the kernel has no such files.
  bool OpenUnnamed(const std::string& directory, CFileException* error = nullptr);
  // Gives the file opened by OpenUnnamed the name `path`, which must be free
  // (EEXIST otherwise).
  void LinkAs(const std::string& path);
  // Wraps a descriptor that stays open afterwards (standard output, say).
  void AttachUnowned(int fd, const std::string& name);
  void Close();
  // Closes without throwing.
  void Abort();

  uint64_t GetLength() const;
  // The type and permission bits (st_mode) of the open file.
  uint32_t GetMode() const;
  // Reads up to `count` bytes, any size; returns the bytes read (less at the end).
  uint32_t ReadHuge(void* buffer, uint32_t count);
  // Reads up to `count` bytes from `offset` without moving the file position
  // (pread); safe on several threads at once.
  uint32_t ReadAt(void* buffer, uint32_t count, uint64_t offset) const;
  uint32_t Read(void* buffer, uint32_t count) { return ReadHuge(buffer, count); }
  // Writes everything or throws (a short write is a full disk).
  void Write(const void* data, uint32_t count);
  // Flushes to the disk.
  void Flush();
  // Sets the permission bits of the open file.
  void SetPermissions(uint32_t mode);

  const std::string& GetFilePath() const { return m_strFileName; }
  bool IsOpen() const { return m_hFile >= 0; }

  static void Remove(const std::string& path);
  static void Rename(const std::string& from, const std::string& to);
  // Flushes a directory's entries (after a rename); false when it could not.
  static bool FlushDirectory(const std::string& directory);

 private:
  [[noreturn]] void ThrowErrno() const;
  // Reads until `count` bytes or the end, retrying interrupted calls;
  // `readCall(to, want, doneSoFar)` is one read(2)-like call.
  template <class ReadCall>
  uint32_t ReadAll(void* buffer, uint32_t count, ReadCall readCall) const;

  int m_hFile = -1;
  // Bytes written since the disk was last asked to start on them.
  uint64_t m_unsynced = 0;
  static constexpr uint64_t kWritebackBytes = 8u << 20;
  bool m_bCloseOnDelete = true;
  std::string m_strFileName;
};
