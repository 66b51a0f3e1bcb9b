#pragma once
// Things a save can be aimed at, made inside a test's own folder: FIFOs,
// device nodes, sockets, links, a folder that refuses new entries. Also a
// description of what a folder holds, by kind and bytes, to compare after a
// save.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/core/temp_dir.h"

namespace save_test {

// "name:kind" for each entry, sorted, joined by ", ": regular files with
// their bytes, devices with their numbers, folders followed by what they hold.
inline std::string Describe(const std::filesystem::path& folder, const std::string& prefix = "") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) {
    const std::string path = (folder / name).string();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    std::string item = prefix + name + ":";
    const std::string numbers =
        " " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
    switch (st.st_mode & S_IFMT) {
      case S_IFREG: item += "file \"" + ReadBytes(path) + "\""; break;
      case S_IFLNK: item += "link"; break;
      case S_IFIFO: item += "fifo"; break;
      case S_IFCHR: item += "char" + numbers; break;
      case S_IFBLK: item += "block" + numbers; break;
      case S_IFSOCK: item += "socket"; break;
      case S_IFDIR: {
        item += "dir";
        const std::string inside = Describe(folder / name, prefix + name + "/");
        if (!inside.empty()) item += ", " + inside;
        break;
      }
      default: item += "other"; break;
    }
    text += (text.empty() ? "" : ", ") + item;
  }
  return text;
}

// Whether a block device major number is in use, so that a node made with it
// can never reach a real disk.
inline bool BlockMajorInUse(unsigned number) {
  std::ifstream devices("/proc/devices");
  if (!devices) return true;
  bool inBlockPart = false;
  for (std::string line; std::getline(devices, line);) {
    if (line == "Block devices:") inBlockPart = true;
    if (inBlockPart && line.find_first_not_of(' ') != std::string::npos &&
        std::atoi(line.c_str()) == static_cast<int>(number)) {
      return true;
    }
  }
  return false;
}

// Makes save targets in `dir`; undoes what would keep the folder from being
// removed, and closes its descriptors.
class Scene {
 public:
  explicit Scene(const TempDir& dir) : m_dir(dir) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene() {
    if (m_lockedFd >= 0) {
      int flags = 0;
      if (::ioctl(m_lockedFd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(m_lockedFd, FS_IOC_SETFLAGS, &flags);
      }
      ::fchmod(m_lockedFd, 0755);
      ::close(m_lockedFd);
    }
    for (int fd : {m_readEnd, m_writeEnd}) {
      if (fd >= 0) ::close(fd);
    }
  }

  std::string Path(const std::string& name) const { return m_dir.File(name); }

  std::string File(const std::string& name, const std::string& bytes) const {
    WriteBytes(Path(name), bytes);
    return Path(name);
  }
  std::string Folder(const std::string& name) const {
    std::filesystem::create_directory(Path(name));
    return Path(name);
  }
  std::string Link(const std::string& name, const std::string& to) const {
    std::filesystem::create_symlink(to, Path(name));
    return Path(name);
  }
  std::string Fifo(const std::string& name) const {
    return ::mkfifo(Path(name).c_str(), 0600) == 0 ? Path(name) : std::string();
  }
  // A device node; empty where this user may not make one.
  std::string Node(const std::string& name, mode_t type, unsigned major, unsigned minor) const {
    return ::mknod(Path(name).c_str(), type | 0600, makedev(major, minor)) == 0 ? Path(name)
                                                                                : std::string();
  }
  std::string Socket(const std::string& name) const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = Path(name);
    if (path.size() >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound ? path : std::string();
  }

  // Opens `fifo` for reading, so that a writer finds a reader.
  void ReadFrom(const std::string& fifo) {
    m_readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  }
  // A pipe whose write end is reached through /proc/self/fd, as /dev/stdout
  // reaches a shell's pipe.
  std::string PipeThroughProc() {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    ::fcntl(m_readEnd, F_SETFL, O_NONBLOCK);
    return "/proc/self/fd/" + std::to_string(m_writeEnd);
  }
  // What arrived at the reading end, once every writer has gone.
  std::string Delivered() {
    if (m_writeEnd >= 0) ::close(m_writeEnd);
    m_writeEnd = -1;
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; m_readEnd >= 0 && (n = ::read(m_readEnd, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
  }
  int ReadEnd() const { return m_readEnd; }

  // Makes `folder` refuse new entries while its files stay writable: the
  // immutable flag for root (whom permission bits do not stop), mode 0555
  // for anyone else. False where neither works.
  bool Lock(const std::string& folder) {
    m_lockedFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_lockedFd < 0) return false;
    if (::geteuid() != 0) return ::fchmod(m_lockedFd, 0555) == 0;
    int flags = 0;
    if (::ioctl(m_lockedFd, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags |= FS_IMMUTABLE_FL;
    return ::ioctl(m_lockedFd, FS_IOC_SETFLAGS, &flags) == 0;
  }

 private:
  const TempDir& m_dir;
  int m_readEnd = -1;
  int m_writeEnd = -1;
  int m_lockedFd = -1;
};

// Ends the test process when a save waits (for a FIFO's reader, say) instead
// of answering at once.
class NoWaiting {
 public:
  explicit NoWaiting(unsigned seconds = 20) { ::alarm(seconds); }
  ~NoWaiting() { ::alarm(0); }
  NoWaiting(const NoWaiting&) = delete;
  NoWaiting& operator=(const NoWaiting&) = delete;
};

}  // namespace save_test
