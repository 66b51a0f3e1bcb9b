#include "platform/core/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {
// Largest single read or write; the kernel caps one call near 2 GiB anyway.
constexpr size_t kMaxIoChunk = size_t{1} << 30;

// The name through which an open descriptor can be linked into a directory
// without the capability that linkat's AT_EMPTY_PATH needs.
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
}  // namespace

CFile::~CFile() { Abort(); }

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error) {
  Abort();
  // Non-blocking only for the open itself: a pipe without a writer would
  // otherwise wait for one for ever (and one without a reader fails with
  // ENXIO). A terminal opened here never becomes the controlling one.
  int oflags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (flags & modeReadWrite) {
    oflags |= O_RDWR;
  } else if (flags & modeWrite) {
    oflags |= O_WRONLY;
  } else {
    oflags |= O_RDONLY;
  }
  if (flags & modeCreateExclusive) {
    oflags |= O_CREAT | O_EXCL;
  } else if (flags & modeCreate) {
    oflags |= O_CREAT | O_TRUNC;
  }
  const int fd = ::open(path.c_str(), oflags, 0666);
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::OsErrorToException(errno), errno, path);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error) *error = CFileException(CFileException::accessDenied, EISDIR, path);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (flags & shareDenyWrite) {
    // Advisory only: keeps out writers that also lock; fails only against one.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      if (error) *error = CFileException(CFileException::sharingViolation, EWOULDBLOCK, path);
      return false;
    }
  }
  m_hFile = fd;
  m_strFileName = path;
  return true;
}

bool CFile::OpenUnnamed(const std::string& directory, CFileException* error) {
  Abort();
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::OsErrorToException(errno), errno, directory);
    return false;
  }
  // Without /proc the file could never be named: as good as unsupported.
  struct stat opened, linked;
  if (::fstat(fd, &opened) != 0 || ::stat(DescriptorPath(fd).c_str(), &linked) != 0 ||
      !SameFile(opened, linked)) {
    ::close(fd);
    if (error) *error = CFileException(CFileException::generic, EOPNOTSUPP, directory);
    return false;
  }
  m_hFile = fd;
  m_strFileName = directory;
  return true;
}

void CFile::LinkAs(const std::string& path) {
  if (::linkat(AT_FDCWD, DescriptorPath(m_hFile).c_str(), AT_FDCWD, path.c_str(),
               AT_SYMLINK_FOLLOW) != 0) {
    CFileException::ThrowOsError(errno, path);
  }
  m_strFileName = path;
}

void CFile::AttachUnowned(int fd, const std::string& name) {
  Abort();
  m_hFile = fd;
  m_bCloseOnDelete = false;
  m_strFileName = name;
}

void CFile::Close() {
  if (m_hFile < 0) return;
  const int fd = m_hFile;
  m_hFile = -1;
  if (!m_bCloseOnDelete) {
    m_bCloseOnDelete = true;
    return;
  }
  if (::close(fd) != 0) CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Abort() {
  if (m_hFile >= 0 && m_bCloseOnDelete) ::close(m_hFile);
  m_hFile = -1;
  m_bCloseOnDelete = true;
}

void CFile::ThrowErrno() const { CFileException::ThrowOsError(errno, m_strFileName); }

uint64_t CFile::GetLength() const {
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) ThrowErrno();
  return static_cast<uint64_t>(st.st_size);
}

uint32_t CFile::GetMode() const {
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) ThrowErrno();
  return static_cast<uint32_t>(st.st_mode);
}

template <class ReadCall>
uint32_t CFile::ReadAll(void* buffer, uint32_t count, ReadCall readCall) const {
  auto* p = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const size_t want = std::min<size_t>(count - done, kMaxIoChunk);
    const ssize_t n = readCall(p + done, want, done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<uint32_t>(done);
}

uint32_t CFile::ReadHuge(void* buffer, uint32_t count) {
  return ReadAll(buffer, count,
                 [this](char* p, size_t want, size_t) { return ::read(m_hFile, p, want); });
}

uint32_t CFile::ReadAt(void* buffer, uint32_t count, uint64_t offset) const {
  return ReadAll(buffer, count, [this, offset](char* p, size_t want, size_t done) {
    return ::pread(m_hFile, p, want, off_t(offset + done));
  });
}

void CFile::Write(const void* data, uint32_t count) {
  const auto* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < count) {
    const size_t want = std::min<size_t>(count - done, kMaxIoChunk);
    const ssize_t n = ::write(m_hFile, p + done, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    if (n == 0) CFileException::Throw(CFileException::diskFull, m_strFileName);
    done += static_cast<size_t>(n);
  }
  // A long write starts the disk on what it has written so far, so that the
  // flush that commits a save finds little left to do.
  m_unsynced += count;
  if (m_unsynced >= kWritebackBytes) {
    const off_t end = ::lseek(m_hFile, 0, SEEK_CUR);
    if (end >= 0)
      ::sync_file_range(m_hFile, end - off_t(m_unsynced), off_t(m_unsynced), SYNC_FILE_RANGE_WRITE);
    m_unsynced = 0;
  }
}

void CFile::Flush() {
  if (::fsync(m_hFile) != 0 && errno != EINVAL) ThrowErrno();
}

void CFile::SetPermissions(uint32_t mode) {
  if (::fchmod(m_hFile, static_cast<mode_t>(mode)) != 0) ThrowErrno();
}

bool CFile::FlushDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

void CFile::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) CFileException::ThrowOsError(errno, path);
}

void CFile::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowOsError(errno, from);
}
