/*
 * Checks that new contents take a target's name only at commit, and which targets are replaced and
 * which are written in place. The parameterized suite runs once for each TemporaryKind: Begin
 * creates and fills the replacement, a case may then commit or discard it, and Describe lists the
 * folder, where a leftover temporary would show as an extra entry. The later tests send
 * ReplaceFileContents and ResolveSaveTarget through links and FIFOs made by Scene.
 */
#include "platform/core/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/save_file.h"
#include "tests/platform/core/save_target_scene.h"

namespace {

using save_test::Describe;
using save_test::Scene;

void WriteString(CFile& file, const std::string& bytes) {
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

mode_t PermissionsOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

const char* KindName(TemporaryKind kind) {
  return kind == TemporaryKind::named ? "Named" : "Unnamed";
}

}  // namespace

// gtest finds this by argument-dependent lookup, so it must stand in the namespace of
// TemporaryKind, outside the unnamed one.
void PrintTo(TemporaryKind kind, std::ostream* os) { *os << KindName(kind); }

namespace {

// Both ways of making the replacement must keep the same promises.
class TemporaryFileTest : public ::testing::TestWithParam<TemporaryKind> {
 protected:
  void SetUp() override {
    // The probe is never committed and is destroyed before the test body runs, so the folder
    // listings compared later need not allow for it.
    CTemporaryFile probe;
    ASSERT_TRUE(probe.Create(dir.File("probe"), nullptr));
    if (GetParam() == TemporaryKind::unnamedWherePossible && !probe.IsUnnamed()) {
      GTEST_SKIP() << "the file system has no unnamed files";
    }
  }

  // Creates the replacement for `name` and writes `bytes` into it.
  void Begin(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(temporary.Create(dir.File(name), nullptr, GetParam()));
    WriteString(temporary.File(), bytes);
  }

  TempDir dir;
  CTemporaryFile temporary;
};

TEST_P(TemporaryFileTest, CommitReplacesTheFileAndKeepsItsPermissions) {
  WriteBytes(dir.File("a.txt"), "old");
  ASSERT_EQ(::chmod(dir.File("a.txt").c_str(), 0640), 0);
  Begin("a.txt", "new");
  temporary.Commit();
  EXPECT_EQ(Describe(dir.path()), "a.txt:file \"new\"");
  EXPECT_EQ(PermissionsOf(dir.File("a.txt")), mode_t{0640});
}

TEST_P(TemporaryFileTest, CommitGivesANewName) {
  Begin("new.txt", "new");
  temporary.Commit();
  EXPECT_EQ(Describe(dir.path()), "new.txt:file \"new\"");
}

TEST_P(TemporaryFileTest, WhileWrittenOnlyTheNamedKindIsSeen) {
  WriteBytes(dir.File("a.txt"), "old");
  Begin("a.txt", "new");
  const auto names = dir.Names();
  if (GetParam() == TemporaryKind::named) {
    ASSERT_EQ(names.size(), 2u);
    // rfind from position 0 tests for a prefix only. The temporary is expected first, as '.' sorts
    // before 'a'.
    EXPECT_EQ(names[0].rfind(".a.txt.", 0), 0u) << names[0];
  } else {
    EXPECT_TRUE(temporary.IsUnnamed());
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
  }
}

TEST_P(TemporaryFileTest, DiscardKeepsTheOldFileByteForByte) {
  // The lengths are given because a C string would end at the zero byte: 3 + 1 + 5 = 9 here, and
  // 12 + 9 + 1 = 22 in the listing.
  WriteBytes(dir.File("a.txt"), std::string("old\0bytes", 9));
  Begin("a.txt", std::string(100000, 'x'));
  temporary.Discard();
  EXPECT_EQ(Describe(dir.path()), std::string("a.txt:file \"old\0bytes\"", 22));
}

TEST_P(TemporaryFileTest, NameTakenMeanwhileIsReplaced) {
  Begin("a.txt", "new");
  WriteBytes(dir.File("a.txt"), "theirs");
  temporary.Commit();
  EXPECT_EQ(Describe(dir.path()), "a.txt:file \"new\"");
}

TEST_P(TemporaryFileTest, FailedCommitLeavesNoTemporary) {
  Begin("a.txt", "new");
  // A file cannot be renamed over a folder, so this makes Commit fail.
  std::filesystem::create_directory(dir.File("a.txt"));
  EXPECT_THROW(temporary.Commit(), CFileException);
  temporary.Discard();
  EXPECT_EQ(Describe(dir.path()), "a.txt:dir");
}

TEST_P(TemporaryFileTest, FolderThatRefusesNewFilesIsAccessDenied) {
  // Destroyed at the end of the body, before the fixture's `dir`, so the folder is unlocked before
  // it has to be removed.
  Scene scene(dir);
  const std::string folder = scene.Folder("locked");
  scene.File("locked/a.txt", "old");
  if (!scene.Lock(folder)) GTEST_SKIP() << "cannot lock a folder here";
  CFileException error;
  EXPECT_FALSE(temporary.Create(folder + "/a.txt", &error, GetParam()));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  EXPECT_EQ(Describe(dir.path()), "locked:dir, locked/a.txt:file \"old\"");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TemporaryFileTest,
                         ::testing::Values(TemporaryKind::unnamedWherePossible,
                                           TemporaryKind::named),
                         [](const auto& info) { return KindName(info.param); });

// ---- The whole contents of a file, as the profile is written ---------------

class ReplaceFileContentsTest : public ::testing::Test {
 protected:
  TempDir dir;
  Scene scene{dir};
};

TEST_F(ReplaceFileContentsTest, FollowsALinkAndKeepsIt) {
  scene.File("real.ini", "old");
  ReplaceFileContents(scene.Link("link.ini", "real.ini"), "new");
  // Describe uses lstat, so a link overwritten by a regular file would be listed as a file.
  EXPECT_EQ(Describe(dir.path()), "link.ini:link, real.ini:file \"new\"");
}

TEST_F(ReplaceFileContentsTest, RefusesADanglingLink) {
  EXPECT_THROW(ReplaceFileContents(scene.Link("link.ini", "missing.ini"), "new"), CFileException);
  EXPECT_EQ(Describe(dir.path()), "link.ini:link");
}

TEST_F(ReplaceFileContentsTest, WritesAFifoInPlace) {
  const std::string fifo = scene.Fifo("fifo");
  // The reader comes first, since opening a FIFO for writing waits or fails without one. The three
  // bytes stay in its buffer until Delivered reads them.
  scene.ReadFrom(fifo);
  ReplaceFileContents(fifo, "new");
  EXPECT_EQ(scene.Delivered(), "new");
  EXPECT_EQ(Describe(dir.path()), "fifo:fifo");
}

TEST(ResolveSaveTarget, TellsWhatIsReplacedAndWhatIsWrittenInPlace) {
  TempDir dir;
  Scene scene(dir);
  scene.Folder("sub");
  const std::string real = scene.File("sub/real.txt", "");
  const std::string fifo = scene.Fifo("fifo");
  struct Row {
    std::string path;
    SaveTarget::Kind kind;
    std::string resolved;
  };
  // A link to a regular file must resolve to that file, or the replacement would take the link's
  // place; a link to a FIFO keeps its own path, as opening it for writing follows the link anyway.
  const Row rows[] = {
      {real, SaveTarget::replace, real},
      {dir.File("new.txt"), SaveTarget::replace, dir.File("new.txt")},
      {scene.Link("link", "sub/real.txt"), SaveTarget::replace,
       std::filesystem::canonical(real).string()},
      {fifo, SaveTarget::inPlace, fifo},
      {scene.Link("to-fifo", "fifo"), SaveTarget::inPlace, dir.File("to-fifo")},
  };
  for (const Row& row : rows) {
    SaveTarget target;
    ASSERT_TRUE(ResolveSaveTarget(row.path, target, nullptr)) << row.path;
    EXPECT_EQ(target.kind, row.kind) << row.path;
    EXPECT_EQ(target.path, row.resolved);
  }
  SaveTarget target;
  CFileException error;
  // The trailing slash leaves no file name, and the folder before it does not exist.
  EXPECT_FALSE(ResolveSaveTarget(dir.File("missing/"), target, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

}  // namespace
