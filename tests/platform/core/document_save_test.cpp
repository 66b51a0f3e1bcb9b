/*
 * Checks what OnSaveDocument leaves behind in the folder, in the document and on the screen when a
 * save succeeds, fails, is refused or is killed. The contents come from the doc.serialize
 * callback, which is also where failures are raised, and serializeCount tells whether the save got
 * as far as writing. A regular file is replaced as a whole under its name, pipes and character
 * devices are written in place, and the other kinds of target tried here are turned down before
 * Serialize runs. The folder is listed after most saves, so that a forgotten helper file would
 * show.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <new>

#include "platform/core/document.h"
#include "tests/platform/core/document_fixture.h"
#include "tests/platform/core/save_target_scene.h"

namespace {

using namespace document_test;
using save_test::Describe;
using save_test::Scene;
namespace fs = std::filesystem;

// ---- Saving ---------------------------------------------------------------

TEST_F(DocumentTest, SaveReplacesTheFileAndLeavesNothingElse) {
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "old contents");
  doc.SetModifiedFlag();
  doc.serialize = [](CArchive& ar) { Store(ar, "new"); };
  EXPECT_TRUE(doc.OnSaveDocument(path));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_TRUE(doc.waitCursorDuringSerialize);
}

struct SaveFailure {
  const char* name;
  // Called inside Serialize after some bytes have been handed over; it has to throw.
  std::function<void()> raise;
  uint32_t messageId;
};
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

class SaveFailureTest : public DocumentTest, public ::testing::WithParamInterface<SaveFailure> {};

// A save that fails midway never touches what was there and leaves no trace.
TEST_P(SaveFailureTest, KeepsTheOldFileByteForByte) {
  const std::string path = dir.File("a.txt");
  // The length is given because the text has a NUL in it: three letters, CR, LF, NUL and five
  // letters make 11 bytes. A change to line ends or a stop at the NUL would show in the
  // comparison.
  const std::string old = std::string("old\r\n\0bytes", 11);
  WriteBytes(path, old);
  doc.SetModifiedFlag();
  doc.serialize = [&](CArchive& ar) {
    // Much of the new contents is handed over before the failure, so writing straight into the old
    // file could not go unnoticed.
    Store(ar, std::string(100000, 'x'));
    GetParam().raise();
  };
  EXPECT_FALSE(doc.OnSaveDocument(path));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
  // The mark set before the save has to survive, since the contents did not reach the disk.
  EXPECT_TRUE(doc.IsModified());
  ExpectReported(GetParam().messageId, path);
}

TEST_P(SaveFailureTest, LeavesNoFileWhereThereWasNone) {
  const std::string path = dir.File("new.txt");
  doc.serialize = [&](CArchive& ar) {
    Store(ar, "partial");
    GetParam().raise();
  };
  EXPECT_FALSE(doc.OnSaveDocument(path));
  // Nothing was there before, so neither a partial a file under the new name nor a helper file may
  // remain.
  EXPECT_TRUE(dir.Names().empty());
}

// Failures other than a CFileException end in the general IDS_SAVE_FAILED. The last case throws an
// int, which a handler for std::exception would let through. RaiseFile puts "inner-name" into its
// exception while ExpectReported wants the path that was being saved, so the message must not take
// its name from the exception.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    ::testing::Values(
        SaveFailure{"WriterFailed", [] { throw CFileException(CFileException::generic, -1); },
                    IDS_WRITE_FAILED},
        SaveFailure{"DiskFull", [] { RaiseFile(CFileException::diskFull); }, IDS_DISK_FULL},
        SaveFailure{"AccessDenied", [] { RaiseFile(CFileException::accessDenied); },
                    IDS_WRITE_ACCESS_DENIED},
        SaveFailure{"Memory", [] { throw CMemoryException(); }, IDS_SAVE_FAILED},
        SaveFailure{"BadAlloc", [] { throw std::bad_alloc(); }, IDS_SAVE_FAILED},
        SaveFailure{"Foreign", [] { throw 42; }, IDS_SAVE_FAILED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, RealDiskFullKeepsTheOldFile) {
  // The writer's own failure, raised by the file: a full disk.
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "old");
  doc.serialize = [](CArchive& ar) {
    CFile full;
    // Where the device cannot be opened, the same cause is thrown by hand and the expected message
    // stays the same.
    if (!full.Open("/dev/full", CFile::modeWrite)) throw CFileException(CFileException::diskFull);
    CArchive fullArchive(&full, CArchive::store);
    Store(fullArchive, "x");
    // The x is still in the buffer up to here; Close sends it to the device and throws, so the
    // Store below is not reached.
    fullArchive.Close();
    Store(ar, "never");
  };
  EXPECT_FALSE(doc.OnSaveDocument(path));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
  ExpectReported(IDS_DISK_FULL, path);
}

struct CreateRefusal {
  const char* name;
  // Sets up the target and returns its path; an empty path means that it cannot be set up, and the
  // test is skipped.
  std::function<std::string(const TempDir&)> makePath;
  uint32_t messageId;
};
void PrintTo(const CreateRefusal& c, std::ostream* os) { *os << c.name; }

class CreateRefusalTest : public DocumentTest,
                          public ::testing::WithParamInterface<CreateRefusal> {};

TEST_P(CreateRefusalTest, ReportsWithoutSerializing) {
  const std::string path = GetParam().makePath(dir);
  if (path.empty()) GTEST_SKIP() << "not possible for this user";
  const std::string before = fs::is_regular_file(path) ? ReadBytes(path) : "";
  EXPECT_FALSE(doc.OnSaveDocument(path));
  // The refusal comes before the document is asked for its contents.
  EXPECT_EQ(doc.serializeCount, 0);
  if (fs::is_regular_file(path)) {
    EXPECT_EQ(ReadBytes(path), before);
  }
  ExpectReported(GetParam().messageId, path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreateRefusalTest,
    ::testing::Values(CreateRefusal{"MissingDirectory",
                                    [](const TempDir& d) { return d.File("no/a.txt"); },
                                    IDS_INVALID_FILENAME},
                      CreateRefusal{"TargetIsDirectory",
                                    [](const TempDir& d) {
                                      fs::create_directory(d.path() / "sub");
                                      return d.File("sub");
                                    },
                                    IDS_WRITE_ACCESS_DENIED},
                      // Refused as truncating the file would have been, though a rename could.
                      CreateRefusal{"ReadOnlyTarget",
                                    [](const TempDir& d) {
                                      // Root passes the permission checks, so the refusal could
                                      // not be brought about.
                                      if (::geteuid() == 0) return std::string();
                                      const std::string p = d.File("ro.txt");
                                      WriteBytes(p, "keep");
                                      ::chmod(p.c_str(), 0444);
                                      return p;
                                    },
                                    IDS_WRITE_ACCESS_DENIED},
                      CreateRefusal{"UnwritableDirectory",
                                    [](const TempDir& d) {
                                      if (::geteuid() == 0) return std::string();
                                      fs::create_directory(d.path() / "locked");
                                      const std::string p = d.File("locked/a.txt");
                                      // The file has to be written before the folder loses its
                                      // write permission. The file itself stays writable, so the
                                      // refusal is due to the folder alone.
                                      WriteBytes(p, "keep");
                                      ::chmod(d.File("locked").c_str(), 0555);
                                      return p;
                                    },
                                    IDS_WRITE_ACCESS_DENIED}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets the umask for one scope and then puts the former one back. The umask belongs to the whole
// process, so files made by other code during that scope are affected too.
class UmaskGuard {
 public:
  // umask returns the mask it replaces, which is the value to restore.
  explicit UmaskGuard(mode_t mask) : m_previous(::umask(mask)) {}
  ~UmaskGuard() { ::umask(m_previous); }

 private:
  mode_t m_previous;
};

mode_t PermissionsOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // Drops the file type and keeps the permission bits, with set-user-ID, set-group-ID and sticky
  // among them.
  return st.st_mode & 07777;
}

TEST_F(DocumentTest, NewFileGetsTheUmasksPermissions) {
  // The three masks should give 0644, 0600 and 0664.
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    UmaskGuard guard(mask);
    // The mask goes into the name in decimal (new18, new63, new2), so each round creates a file
    // and does not replace the one before, whose permissions would be kept.
    const std::string path = dir.File("new" + std::to_string(mask));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(PermissionsOf(path), 0666 & ~mask) << "umask " << mask;
  }
}

TEST_F(DocumentTest, ReplacedFileKeepsItsPermissions) {
  UmaskGuard guard(022);
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "old");
  // A new file under umask 022 would get 0644, so 0604 can only come from the file being replaced.
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_EQ(PermissionsOf(path), mode_t{0604});
}

TEST_F(DocumentTest, SaveThroughASymbolicLinkReplacesItsTarget) {
  const std::string target = dir.File("real.txt");
  const std::string link = dir.File("link.txt");
  WriteBytes(target, "old");
  fs::create_symlink(target, link);
  doc.serialize = [](CArchive& ar) { Store(ar, "new"); };
  ASSERT_TRUE(doc.OnSaveDocument(link));
  // Moving the new file onto the link's own name would turn the link into a regular file and leave
  // real.txt with its old contents.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// ---- What a save does by the kind of its target --------------------------

enum class Outcome { saved, refused, failedWriting };

struct SaveTargetCase {
  const char* name;
  // Makes the target in the scene; empty where it cannot be made here.
  std::function<std::string(Scene&)> make;
  // Refused means that Serialize does not run; failedWriting means that it runs once and the save
  // still fails.
  Outcome outcome;
  uint32_t messageId;  // unless saved
  // The folder afterwards (Describe) and what a reader received.
  std::string after;
  // Cases without a reader leave this out and so expect that nothing was delivered.
  std::string delivered = {};
};
void PrintTo(const SaveTargetCase& c, std::ostream* os) { *os << c.name; }

// A block device number no driver has, so a faulty save could reach no disk.
constexpr unsigned kUnusedBlockMajor = 60;

class SaveTargetTest : public DocumentTest, public ::testing::WithParamInterface<SaveTargetCase> {
 protected:
  // Uses dir from the base class, which is complete before this member is built.
  Scene scene{dir};
};

TEST_P(SaveTargetTest, ReplacesFilesWritesStreamsInPlaceAndRefusesTheRest) {
  const SaveTargetCase& c = GetParam();
  const std::string path = c.make(scene);
  if (path.empty()) GTEST_SKIP() << "cannot be made here";
  doc.SetModifiedFlag();
  doc.serialize = [](CArchive& ar) { Store(ar, "new"); };
  const save_test::NoWaiting atOnce;
  EXPECT_EQ(doc.OnSaveDocument(path), c.outcome == Outcome::saved);
  EXPECT_EQ(doc.serializeCount, c.outcome == Outcome::refused ? 0 : 1);
  if (c.outcome == Outcome::saved) {
    EXPECT_TRUE(ui.Messages().empty());
  } else {
    ExpectReported(c.messageId, path);
  }
  // Only a successful save may clear the mark.
  EXPECT_EQ(doc.IsModified(), c.outcome != Outcome::saved);
  // Bytes sent into a pipe do not show in the folder, so they are checked at the reading end.
  EXPECT_EQ(scene.Delivered(), c.delivered);
  // The listing gives the kind of each entry, so a pipe or device that had been replaced by a
  // regular file would show even if the save reported success.
  EXPECT_EQ(Describe(dir.path()), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveTargetTest,
    ::testing::Values(
        SaveTargetCase{"RegularFile", [](Scene& s) { return s.File("a.txt", "old"); },
                       Outcome::saved, 0, "a.txt:file \"new\""},
        SaveTargetCase{"NewName", [](Scene& s) { return s.Path("a.txt"); }, Outcome::saved, 0,
                       "a.txt:file \"new\""},
        SaveTargetCase{"LinkToRegularFile",
                       [](Scene& s) {
                         s.File("real.txt", "old");
                         return s.Link("link", "real.txt");
                       },
                       Outcome::saved, 0, "link:link, real.txt:file \"new\""},
        SaveTargetCase{"LinkIntoAnotherFolder",
                       [](Scene& s) {
                         // The link and its target lie in different folders; the listing must show
                         // the new contents in sub and nothing added in either folder.
                         s.Folder("sub");
                         s.File("sub/real.txt", "old");
                         return s.Link("link", "sub/real.txt");
                       },
                       Outcome::saved, 0, "link:link, sub:dir, sub/real.txt:file \"new\""},
        SaveTargetCase{"DanglingLink", [](Scene& s) { return s.Link("link", "missing.txt"); },
                       Outcome::refused, IDS_INVALID_FILENAME, "link:link"},
        SaveTargetCase{"LinkLoop",
                       [](Scene& s) {
                         // A link may name something that does not exist yet; the next one closes
                         // the loop.
                         s.Link("b", "a");
                         return s.Link("a", "b");
                       },
                       Outcome::refused, IDS_INVALID_FILENAME, "a:link, b:link"},
        SaveTargetCase{"FifoWithReader",
                       [](Scene& s) {
                         const std::string fifo = s.Fifo("fifo");
                         // The reader has to be there before the save starts: the next case
                         // differs only in having none, and it is refused.
                         s.ReadFrom(fifo);
                         return fifo;
                       },
                       Outcome::saved, 0, "fifo:fifo", "new"},
        SaveTargetCase{"FifoWithoutReader", [](Scene& s) { return s.Fifo("fifo"); },
                       Outcome::refused, IDS_WRITE_ACCESS_DENIED, "fifo:fifo"},
        SaveTargetCase{"LinkToFifoWithReader",
                       [](Scene& s) {
                         s.ReadFrom(s.Fifo("fifo"));
                         return s.Link("link", "fifo");
                       },
                       Outcome::saved, 0, "fifo:fifo, link:link", "new"},
        // As /dev/stdout reaches the pipe of a shell.
        SaveTargetCase{"LinkToPipeThroughProc",
                       [](Scene& s) { return s.Link("out", s.PipeThroughProc()); }, Outcome::saved,
                       0, "out:link", "new"},
        SaveTargetCase{"CharacterDevice", [](Scene& s) { return s.Node("null", S_IFCHR, 1, 3); },
                       Outcome::saved, 0, "null:char 1,3"},
        // The device's own failure shows that the bytes went to it.
        SaveTargetCase{"CharacterDeviceThatIsFull",
                       [](Scene& s) { return s.Node("full", S_IFCHR, 1, 7); },
                       Outcome::failedWriting, IDS_DISK_FULL, "full:char 1,7"},
        SaveTargetCase{"Directory", [](Scene& s) { return s.Folder("sub"); }, Outcome::refused,
                       IDS_WRITE_ACCESS_DENIED, "sub:dir"},
        SaveTargetCase{"Socket", [](Scene& s) { return s.Socket("sock"); }, Outcome::refused,
                       IDS_INVALID_FILENAME, "sock:socket"},
        SaveTargetCase{"BlockDevice",
                       [](Scene& s) {
                         // If a driver does use this number after all, the empty path skips the
                         // case.
                         if (save_test::BlockMajorInUse(kUnusedBlockMajor)) return std::string();
                         return s.Node("disk", S_IFBLK, kUnusedBlockMajor, 0);
                       },
                       Outcome::refused, IDS_INVALID_FILENAME, "disk:block 60,0"},
        SaveTargetCase{"WritableFileInAFolderThatRefusesNewFiles",
                       [](Scene& s) {
                         const std::string folder = s.Folder("locked");
                         const std::string file = s.File("locked/a.txt", "old");
                         // A folder that cannot be locked leads to a skip. Once it is locked, the
                         // save must not fall back on rewriting the file, writable as it is, so
                         // "old" stays.
                         return s.Lock(folder) ? file : std::string();
                       },
                       Outcome::refused, IDS_WRITE_ACCESS_DENIED,
                       "locked:dir, locked/a.txt:file \"old\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, RegularFileIsReplacedWholeNotRewritten) {
  // A reader of the old file keeps reading the old bytes: the name moved to
  // a new file in one step.
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "old");
  // The descriptor stays with the file it opened and not with the name, so it still reaches the
  // old bytes after the name has moved.
  const int oldFile = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(oldFile, 0);
  doc.serialize = [](CArchive& ar) { Store(ar, "new contents"); };
  ASSERT_TRUE(doc.OnSaveDocument(path));
  // Zeroed and longer than either text, so the bytes read end in a NUL for the string comparison.
  char buffer[16] = {};
  // Three bytes is the length of "old"; a file rewritten in place would give the 12 bytes of "new
  // contents".
  EXPECT_EQ(::pread(oldFile, buffer, sizeof buffer, 0), 3);
  EXPECT_STREQ(buffer, "old");
  ::close(oldFile);
  EXPECT_EQ(ReadBytes(path), "new contents");
}

TEST_F(DocumentTest, ReaderThatLeavesMidwayFailsTheSaveAndTheProcessGoesOn) {
  Scene scene(dir);
  const std::string fifo = scene.Fifo("fifo");
  // Without a reader the save would be refused before Serialize runs. The callback closes this end
  // only once the save is under way.
  scene.ReadFrom(fifo);
  doc.SetModifiedFlag();
  doc.serialize = [&](CArchive& ar) {
    ::close(scene.ReadEnd());
    Store(ar, "new");
  };
  // Writing to a pipe that has lost its reader raises SIGPIPE, which by default ends the process.
  // Getting as far as this check is part of the test.
  EXPECT_FALSE(doc.OnSaveDocument(fifo));
  ExpectReported(IDS_WRITE_FAILED, fifo);
  EXPECT_EQ(Describe(dir.path()), "fifo:fifo");
  // The signal of the failed write was taken and the mask is as it was.
  sigset_t pending, blocked;
  // A SIGPIPE that was blocked during the write and left pending would strike as soon as it was
  // unblocked.
  ASSERT_EQ(::sigpending(&pending), 0);
  EXPECT_FALSE(::sigismember(&pending, SIGPIPE));
  // With a null set the call changes nothing and only reads the current mask.
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &blocked), 0);
  EXPECT_FALSE(::sigismember(&blocked, SIGPIPE));
}

// ---- A save that is killed ------------------------------------------------

struct KilledSave {
  const char* name;
  // When false, nothing exists under the name beforehand and the folder must be empty at the end.
  bool fileExists;
  // SIGKILL cannot be caught, so no clean-up code in the process can run after it.
  int signal;
};
void PrintTo(const KilledSave& c, std::ostream* os) { *os << c.name; }

class KilledSaveTest : public DocumentTest, public ::testing::WithParamInterface<KilledSave> {};

// Enough that the save is well under way when it is killed.
constexpr size_t kBytesBeforeKill = size_t{8} << 20;

TEST_P(KilledSaveTest, LeavesTheOldFileAndNothingElse) {
  // O_TMPFILE makes a file without a name, which the system discards with its last descriptor even
  // when the process is killed. Where the file system does not offer it, the test is skipped.
  const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system has no unnamed files";
  ::close(probe);
  const std::string path = dir.File("a.txt");
  if (GetParam().fileExists) WriteBytes(path, "old contents");
  // Carries one byte from the child to say that the save is midway; index 0 is the reading end and
  // index 1 the writing end.
  int started[2];
  ASSERT_EQ(::pipe(started), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must not return from this block, or it would carry on with the remaining tests as a
  // second test process; hence _exit.
  if (child == 0) {
    ::close(started[0]);
    doc.serialize = [&](CArchive& ar) {
      Store(ar, std::string(kBytesBeforeKill, 'x'));
      const char byte = 1;
      if (::write(started[1], &byte, 1) != 1) ::_exit(1);
      // Holds the child inside Serialize, so the save cannot finish before the signal arrives. The
      // loop is there because pause returns after a signal that has been handled.
      for (;;) ::pause();
    };
    doc.OnSaveDocument(path);
    ::_exit(1);
  }
  ::close(started[1]);
  char byte = 0;
  // Waits for the child's byte. The parent has closed its own writing end, so a child that ends
  // early gives 0 here instead of an endless wait.
  const bool midway = ::read(started[0], &byte, 1) == 1;
  ::close(started[0]);
  ::kill(child, GetParam().signal);
  int status = 0;
  // The folder may be looked at only once the child is gone.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Checked after the wait, so that a failure here leaves no child behind.
  ASSERT_TRUE(midway);
  // Tells a death by the signal sent from the child's own _exit(1), which would mean that the save
  // had returned.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal);
  EXPECT_EQ(Describe(dir.path()), GetParam().fileExists ? "a.txt:file \"old contents\"" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledSaveTest,
                         ::testing::Values(KilledSave{"ExistingFileKilled", true, SIGKILL},
                                           KilledSave{"ExistingFileTerminated", true, SIGTERM},
                                           KilledSave{"NewNameKilled", false, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
