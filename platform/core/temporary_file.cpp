/*
 * Writes new contents to a temporary file beside the target and gives it the target's name only at
 * the end. Create takes an unnamed file or falls back to a hidden named one, the caller writes
 * through File(), and Commit or Discard finishes. m_name records the directory entry Discard has
 * to remove, so it is set only while there is one. ReplaceFileContents takes the same path through
 * CSaveFile for a whole string.
 */
#include "platform/core/temporary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <random>

#include "platform/core/save_file.h"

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
  // The bounds are inclusive and sizeof counts the closing NUL: 36 characters give 37, so the last
  // index is 35.
  std::uniform_int_distribution<size_t> pick(0, sizeof kSuffixAlphabet - 2);
  std::string suffix(kSuffixLength, ' ');
  for (char& c : suffix) c = kSuffixAlphabet[pick(generator)];
  return suffix;
}

// The name must lie in the target's directory, because neither a rename nor a hard link crosses
// file systems. A bare "a.txt" gives "./.a.txt." and eight random characters.
std::string HiddenNameBeside(const std::string& target) {
  return DirectoryOf(target) + "/." + NameOf(target).substr(0, kMaxNameStemBytes) + "." +
         RandomSuffix();
}

// The errors of O_TMPFILE on a file system (EOPNOTSUPP) or a kernel (EISDIR,
// EINVAL) without it.
bool LacksUnnamedFiles(int osError) {
  return osError == EOPNOTSUPP || osError == EISDIR || osError == EINVAL;
}

void CopyPermissions(const std::string& target, CFile& file) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return;
  try {
    file.SetPermissions(static_cast<uint32_t>(st.st_mode) & kPermissionBits);
  } catch (const CFileException&) {
    // The contents matter more than the mode; keep the umask's.
  }
}

}  // namespace

bool CTemporaryFile::Create(const std::string& target, CFileException* error, TemporaryKind kind) {
  Discard();
  m_target = target;
  m_unnamed = false;
  if (kind == TemporaryKind::unnamedWherePossible) {
    CFileException failure;
    m_unnamed = m_file.OpenUnnamed(DirectoryOf(target), &failure);
    // Only missing support leads on to a named file; any other error is reported at once.
    if (!m_unnamed && !LacksUnnamedFiles(failure.m_lOsError)) {
      if (error) *error = failure;
      return false;
    }
  }
  if (!m_unnamed && !CreateNamed(error)) return false;
  CopyPermissions(target, m_file);
  return true;
}

bool CTemporaryFile::CreateNamed(CFileException* error) {
  CFileException failure;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string name = HiddenNameBeside(m_target);
    if (m_file.Open(name, CFile::modeCreateExclusive | CFile::modeWrite, &failure)) {
      m_name = name;
      return true;
    }
    // Only a name already taken is worth another random suffix.
    if (failure.m_lOsError != EEXIST) break;
  }
  if (error) *error = failure;
  return false;
}

std::string CTemporaryFile::LinkUnderFreeName() {
  // A new name gets the file at once: no rename, and no moment with a
  // hidden name that a kill could leave behind.
  std::string name = m_target;
  for (int attempt = 0;; ++attempt) {
    try {
      m_file.LinkAs(name);
      return name;
    } catch (const CFileException& e) {
      // EEXIST on the first attempt means the target itself exists, so later attempts link under
      // hidden names, which Commit then renames over it. The hundredth failure is passed on.
      if (e.m_lOsError != EEXIST || attempt + 1 >= kCreateAttempts) throw;
    }
    name = HiddenNameBeside(m_target);
  }
}

void CTemporaryFile::Commit() {
  assert(m_file.IsOpen());
  m_file.Flush();
  // An unnamed file vanishes when its last descriptor closes, so it must be linked before Close.
  if (m_unnamed) m_name = LinkUnderFreeName();
  m_file.Close();
  if (m_name != m_target) CFile::Rename(m_name, m_target);
  // Cleared so that a later Discard, also the destructor's, does not unlink the finished file.
  m_name.clear();
  // The rename is done; a directory that cannot be flushed still holds it.
  CFile::FlushDirectory(DirectoryOf(m_target));
}

void CTemporaryFile::Discard() {
  m_file.Abort();
  if (!m_name.empty()) ::unlink(m_name.c_str());
  m_name.clear();
}

void ReplaceFileContents(const std::string& path, const std::string& bytes) {
  CSaveFile file;
  CFileException error;
  if (!file.Open(path, &error)) throw error;
  try {
    size_t done = 0;
    while (done < bytes.size()) {
      // Write takes a 32-bit count: 5 GiB goes out as 4294967295 bytes, then 1073741825.
      const size_t chunk = std::min<size_t>(bytes.size() - done, UINT32_MAX);
      file.File().Write(bytes.data() + done, static_cast<uint32_t>(chunk));
      done += chunk;
    }
    file.Commit();
  } catch (...) {
    file.Discard();
    throw;
  }
}
