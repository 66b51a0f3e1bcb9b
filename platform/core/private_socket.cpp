/*
 * Checks a folder's owner and mode with lstat and a socket peer's user through SO_PEERCRED;
 * creating a folder ends in the same check as finding one, so a failed fchmod shows up as a
 * refusal.
 */
#include "platform/core/private_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kPrivateMode = 0700;

}  // namespace

bool IsPrivateFolder(const std::string& path, uid_t owner) {
  struct stat status {};
  if (path.empty() || lstat(path.c_str(), &status) != 0) return false;
  // The mask takes in the set-id and sticky bits, so the mode 01700 is refused just as 0750 is.
  return S_ISDIR(status.st_mode) && status.st_uid == owner &&
         (status.st_mode & 07777) == kPrivateMode;
}

bool MakePrivateFolder(const std::string& path, uid_t owner) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), kPrivateMode) == 0) {
    // The umask may have taken the owner's bits; the folder is new and ours.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      fchmod(fd, kPrivateMode);
      close(fd);
    }
  } else if (errno != EEXIST) {
    return false;
  }
  return IsPrivateFolder(path, owner);
}

bool PeerIsUser(int fd, uid_t uid) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return size == sizeof peer && peer.uid == uid;
}
