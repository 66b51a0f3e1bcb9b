#include "platform/core/temporary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace {

constexpr int kCreateAttempts = 100;
// Keeps ".<name>.<suffix>" within the usual 255-byte name limit.
constexpr size_t kMaxNameStemBytes = 200;
constexpr int kSuffixLength = 8;
constexpr uint32_t kPermissionBits = 07777;
constexpr char kSuffixAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomSuffix() {
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kSuffixAlphabet - 2);
  std::string suffix(kSuffixLength, ' ');
  for (char& c : suffix) c = kSuffixAlphabet[pick(generator)];
  return suffix;
}

}  // namespace

std::string ResolveReplaceTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  // A dangling link is replaced itself, as there is nothing behind it to keep.
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

bool CheckReplaceable(const std::string& target, CFileException* error) {
  struct stat st;
  int osError = 0;
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    osError = errno;
  } else if (S_ISDIR(st.st_mode)) {
    osError = EISDIR;
  } else if (::access(target.c_str(), W_OK) != 0) {
    osError = errno;
  } else {
    return true;
  }
  if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, target);
  return false;
}

bool CreateTemporaryBeside(const std::string& target, CFile& file, CFileException* error) {
  const std::string directory = DirectoryOf(target);
  const std::string stem = NameOf(target).substr(0, kMaxNameStemBytes);
  CFileException failure;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string name = directory + "/." + stem + "." + RandomSuffix();
    if (file.Open(name, CFile::modeCreateExclusive | CFile::modeWrite, &failure)) {
      struct stat st;
      if (::stat(target.c_str(), &st) == 0) {
        try {
          file.SetPermissions(static_cast<uint32_t>(st.st_mode) & kPermissionBits);
        } catch (const CFileException&) {
          // The contents matter more than the mode; keep the umask's.
        }
      }
      return true;
    }
    if (failure.m_lOsError != EEXIST) break;
  }
  if (error) *error = failure;
  return false;
}

void CommitTemporary(CFile& temporary, const std::string& target) {
  const std::string name = temporary.GetFilePath();
  temporary.Flush();
  temporary.Close();
  CFile::Rename(name, target);
  // The rename is done; a directory that cannot be flushed still holds it.
  CFile::FlushDirectory(DirectoryOf(target));
}

void DiscardTemporary(CFile& temporary) {
  temporary.Abort();
  if (!temporary.GetFilePath().empty()) ::unlink(temporary.GetFilePath().c_str());
}

void ReplaceFileContents(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveReplaceTarget(path);
  CFileException error;
  if (!CheckReplaceable(target, &error)) throw error;
  CFile temporary;
  if (!CreateTemporaryBeside(target, temporary, &error)) throw error;
  try {
    size_t done = 0;
    while (done < bytes.size()) {
      const size_t chunk = std::min<size_t>(bytes.size() - done, UINT32_MAX);
      temporary.Write(bytes.data() + done, static_cast<uint32_t>(chunk));
      done += chunk;
    }
    CommitTemporary(temporary, target);
  } catch (...) {
    DiscardTemporary(temporary);
    throw;
  }
}
