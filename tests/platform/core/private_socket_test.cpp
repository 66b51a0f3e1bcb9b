// The folder of the per-user socket and the check of the process at the
// other end: only a folder of this user's with the mode 0700, reached without
// a symbolic link, is used, and one that fails stays as it was.

#include "platform/core/private_socket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

#include "temp_dir.h"

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

struct FolderCase {
  const char* name;
  // Prepares the dir's entry "folder"; false when this user cannot.
  std::function<bool(const TempDir&)> prepare;
  // The expected result of both MakePrivateFolder and IsPrivateFolder for this entry.
  bool usable;
  // In force only while MakePrivateFolder runs. With 0777 a plain mkdir would create a folder of
  // mode 0000, so that case passes only if the mode is set apart from mkdir.
  mode_t umaskBits = 022;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

std::string Folder(const TempDir& dir) { return dir.File("folder"); }

// mkdir filters its mode through the umask, so chmod follows to set the exact bits, the sticky bit
// of 01700 included.
bool MakeFolder(const TempDir& dir, mode_t mode) {
  return mkdir(Folder(dir).c_str(), 0700) == 0 && chmod(Folder(dir).c_str(), mode) == 0;
}

// What lstat shows at `path`: type and mode bits, owner.
struct Entry {
  mode_t mode = 0;
  uid_t owner = 0;
  bool operator==(const Entry&) const = default;
};
// lstat describes a symbolic link itself, not its target. A missing entry gives the zero Entry,
// which cannot be confused with a real one because the type bits of a real mode are not zero.
Entry EntryAt(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {};
  return {status.st_mode, status.st_uid};
}

const FolderCase kFolderCases[] = {
    {"Missing", [](const TempDir&) { return true; }, true},
    {"MissingUnderAUmaskWithoutOwnerBits", [](const TempDir&) { return true; }, true, 0777},
    {"Private", [](const TempDir& d) { return MakeFolder(d, 0700); }, true},
    {"Mode0755", [](const TempDir& d) { return MakeFolder(d, 0755); }, false},
    {"Mode0711", [](const TempDir& d) { return MakeFolder(d, 0711); }, false},
    {"Mode0500", [](const TempDir& d) { return MakeFolder(d, 0500); }, false},
    {"StickyBit", [](const TempDir& d) { return MakeFolder(d, 01700); }, false},
    {"OwnedByAnotherUser",
     [](const TempDir& d) {
       // Giving a folder to another user takes root, so other users skip this case.
       return geteuid() == 0 && MakeFolder(d, 0700) &&
              chown(Folder(d).c_str(), kOtherUser, kOtherUser) == 0;
     },
     false},
    {"SymbolicLinkToAPrivateFolder",
     [](const TempDir& d) {
       // The target would pass on its own, which leaves the link as the only reason for the
       // refusal.
       const std::string target = d.File("target");
       return mkdir(target.c_str(), 0700) == 0 && symlink(target.c_str(), Folder(d).c_str()) == 0;
     },
     false},
    {"DanglingSymbolicLink",
     [](const TempDir& d) { return symlink(d.File("nothing").c_str(), Folder(d).c_str()) == 0; },
     false},
    {"RegularFile",
     [](const TempDir& d) {
       // Owner and mode are those of an accepted folder; only the type differs.
       WriteBytes(Folder(d), "x");
       return chmod(Folder(d).c_str(), 0700) == 0;
     },
     false},
};

class PrivateFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  TempDir m_dir;
};

TEST_P(PrivateFolderTest, IsUsedOnlyWhenPrivateAndNeverChanged) {
  const FolderCase& c = GetParam();
  if (!c.prepare(m_dir)) GTEST_SKIP() << "not possible for this user";
  // Taken before the call, as it decides below between "was created" and "must not have changed".
  const Entry before = EntryAt(Folder(m_dir));
  const mode_t oldMask = umask(c.umaskBits);
  const bool made = MakePrivateFolder(Folder(m_dir), geteuid());
  // The umask belongs to the whole process, so it is restored before anything else creates files.
  umask(oldMask);
  EXPECT_EQ(made, c.usable);
  EXPECT_EQ(IsPrivateFolder(Folder(m_dir), geteuid()), c.usable);
  if (before.mode == 0) {
    // Compares type, permission bits and owner together, so a folder with the right mode but extra
    // bits fails too.
    EXPECT_EQ(EntryAt(Folder(m_dir)), (Entry{S_IFDIR | 0700, geteuid()})) << "created private";
  } else {
    EXPECT_EQ(EntryAt(Folder(m_dir)), before) << "left as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivateFolderTest, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrivateFolder, IsNotMadeWhereItsParentIsMissing) {
  TempDir dir;
  // Only the last folder of the path is created; a missing parent is a failure.
  EXPECT_FALSE(MakePrivateFolder(dir.File("no/folder"), geteuid()));
  EXPECT_FALSE(MakePrivateFolder("", geteuid()));
  EXPECT_FALSE(IsPrivateFolder(dir.path().string(), geteuid() + 1)) << "another owner";
}

TEST(PeerIsUser, ComparesTheUserAtTheOtherEnd) {
  int ends[2];
  // Both ends belong to this process, so the peer's user is the effective user of the test itself.
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  EXPECT_TRUE(PeerIsUser(ends[0], geteuid()));
  EXPECT_FALSE(PeerIsUser(ends[0], geteuid() + 1));
  close(ends[0]);
  close(ends[1]);
  // A descriptor that cannot be queried must count as a stranger, never as a match. The same goes
  // for the regular file below.
  EXPECT_FALSE(PeerIsUser(-1, geteuid()));
  TempDir dir;
  WriteBytes(dir.File("plain"), "x");
  const int file = open(dir.File("plain").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_FALSE(PeerIsUser(file, geteuid())) << "not a socket";
  close(file);
}

}  // namespace
