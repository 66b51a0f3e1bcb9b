#include "platform/core/save_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

bool Refuse(CFileException* error, int cause, int osError, const std::string& path) {
  if (error) *error = CFileException(cause, osError, path);
  return false;
}

bool RefuseOsError(CFileException* error, int osError, const std::string& path) {
  return Refuse(error, CFileException::OsErrorToException(osError), osError, path);
}

// The kinds that a save writes in place.
bool IsStream(uint32_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode); }

// Refused where truncating the existing file would have failed, though a
// rename in a writable folder could replace it.
bool CheckWritable(const std::string& target, CFileException* error) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0 || ::access(target.c_str(), W_OK) == 0) return true;
  return RefuseOsError(error, errno, target);
}

sigset_t PipeSignalOnly() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

}  // namespace

bool ResolveSaveTarget(const std::string& path, SaveTarget& target, CFileException* error) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    const int osError = errno;
    // A new name; a missing folder fails when the file is created. A name
    // ending in a slash can only be a folder.
    if (osError == ENOENT && !path.empty() && path.back() != '/') {
      target = {SaveTarget::replace, path};
      return true;
    }
    return RefuseOsError(error, osError, path);
  }
  std::string resolved = path;
  if (S_ISLNK(st.st_mode)) {
    // ENOENT: a dangling link, which is not made into a file.
    if (::stat(path.c_str(), &st) != 0) return RefuseOsError(error, errno, path);
    // Links in /proc to pipes and sockets have no path: only a regular file
    // is looked for by name.
    if (S_ISREG(st.st_mode)) {
      char buffer[PATH_MAX];
      if (::realpath(path.c_str(), buffer) == nullptr) return RefuseOsError(error, errno, path);
      resolved = buffer;
    }
  }
  if (S_ISREG(st.st_mode)) {
    target = {SaveTarget::replace, resolved};
    return true;
  }
  if (IsStream(st.st_mode)) {
    target = {SaveTarget::inPlace, path};
    return true;
  }
  if (S_ISDIR(st.st_mode)) return Refuse(error, CFileException::accessDenied, EISDIR, path);
  // A socket or a block device.
  return Refuse(error, CFileException::badPath, ENXIO, path);
}

bool CSaveFile::Open(const std::string& path, CFileException* error) {
  Discard();
  SaveTarget target;
  if (!ResolveSaveTarget(path, target, error)) return false;
  if (target.kind == SaveTarget::inPlace) return OpenInPlace(target.path, error);
  return CheckWritable(target.path, error) && m_replacement.Create(target.path, error);
}

bool CSaveFile::OpenInPlace(const std::string& path, CFileException* error) {
  CFileException failure;
  // Without truncation, which a FIFO or a device would refuse or ignore.
  if (!m_device.Open(path, CFile::modeWrite, &failure)) {
    // ENXIO: a FIFO that nobody reads (the open does not wait for a reader).
    if (failure.m_lOsError == ENXIO) failure.m_cause = CFileException::accessDenied;
    if (error) *error = failure;
    return false;
  }
  // The name may stand for something else since it was looked at; a regular
  // file opened here would be overwritten without being truncated.
  uint32_t mode = 0;
  try {
    mode = m_device.GetMode();
  } catch (const CFileException& e) {
    m_device.Abort();
    if (error) *error = e;
    return false;
  }
  if (!IsStream(mode)) {
    m_device.Abort();
    return Refuse(error, CFileException::badPath, ENXIO, path);
  }
  m_inPlace = true;
  HoldPipeSignal();
  return true;
}

void CSaveFile::Commit() {
  if (!m_inPlace) {
    m_replacement.Commit();
    return;
  }
  // No flush: FIFOs and devices have nothing to write to a disk.
  m_device.Close();
  ReleasePipeSignal();
  m_inPlace = false;
}

void CSaveFile::Discard() {
  m_replacement.Discard();
  m_device.Abort();
  ReleasePipeSignal();
  m_inPlace = false;
}

void CSaveFile::HoldPipeSignal() {
  const sigset_t pipeOnly = PipeSignalOnly();
  sigset_t previous;
  if (pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous) != 0) return;
  // Already blocked by the caller: its pending signal stays its own.
  m_holdsPipeSignal = !sigismember(&previous, SIGPIPE);
}

void CSaveFile::ReleasePipeSignal() {
  if (!m_holdsPipeSignal) return;
  m_holdsPipeSignal = false;
  const sigset_t pipeOnly = PipeSignalOnly();
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
    const timespec now{};
    while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_UNBLOCK, &pipeOnly, nullptr);
}
