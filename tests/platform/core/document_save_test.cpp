#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <new>

#include "platform/core/document.h"
#include "tests/platform/core/document_fixture.h"

namespace {

using namespace document_test;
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
  std::function<void()> raise;
  uint32_t messageId;
};
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

class SaveFailureTest : public DocumentTest, public ::testing::WithParamInterface<SaveFailure> {};

// A save that fails midway never touches what was there and leaves no trace.
TEST_P(SaveFailureTest, KeepsTheOldFileByteForByte) {
  const std::string path = dir.File("a.txt");
  const std::string old = std::string("old\r\n\0bytes", 11);
  WriteBytes(path, old);
  doc.SetModifiedFlag();
  doc.serialize = [&](CArchive& ar) {
    Store(ar, std::string(100000, 'x'));
    GetParam().raise();
  };
  EXPECT_FALSE(doc.OnSaveDocument(path));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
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
  EXPECT_TRUE(dir.Names().empty());
}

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
    if (!full.Open("/dev/full", CFile::modeWrite)) throw CFileException(CFileException::diskFull);
    CArchive fullArchive(&full, CArchive::store);
    Store(fullArchive, "x");
    Store(ar, "never");
  };
  EXPECT_FALSE(doc.OnSaveDocument(path));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
  ExpectReported(IDS_DISK_FULL, path);
}

struct CreateRefusal {
  const char* name;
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
                                      WriteBytes(p, "keep");
                                      ::chmod(d.File("locked").c_str(), 0555);
                                      return p;
                                    },
                                    IDS_WRITE_ACCESS_DENIED}),
    [](const auto& info) { return std::string(info.param.name); });

class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : m_previous(::umask(mask)) {}
  ~UmaskGuard() { ::umask(m_previous); }

 private:
  mode_t m_previous;
};

mode_t PermissionsOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST_F(DocumentTest, NewFileGetsTheUmasksPermissions) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    UmaskGuard guard(mask);
    const std::string path = dir.File("new" + std::to_string(mask));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(PermissionsOf(path), 0666 & ~mask) << "umask " << mask;
  }
}

TEST_F(DocumentTest, ReplacedFileKeepsItsPermissions) {
  UmaskGuard guard(022);
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "old");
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
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

}  // namespace
