/*
 * Checks how a document opens files, what a refused or failed open leaves behind, and how it
 * treats its path, title, views and the question before changes are lost. The tests plug a
 * `serialize` callback into the fixture's `doc` and read `deleteCount` and `serializeCount` to
 * learn which steps ran. Message boxes are answered and recorded by `ui`, so their text can be
 * compared. Two parameter tables split the failures: those met before loading starts keep the old
 * contents, those raised inside `serialize` cost the document its contents.
 */
#include "platform/core/document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <new>

#include "tests/platform/core/document_fixture.h"

namespace {

using namespace document_test;
namespace fs = std::filesystem;

// ---- Opening --------------------------------------------------------------

TEST_F(DocumentTest, OpenRunsSerializeUnderTheWaitCursorAndClearsModified) {
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "hello");
  std::string read;
  doc.serialize = [&](CArchive& ar) {
    char buffer[16];
    // ReadHuge returns the number of bytes read, which becomes the string's length because the
    // buffer has no terminator. Here 16 bytes are asked for and 5 come back.
    read.assign(buffer, ar.GetFile()->ReadHuge(buffer, sizeof buffer));
  };
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(read, "hello");
  // One emptying belongs to a successful load; a load that fails part way shows two.
  EXPECT_EQ(doc.deleteCount, 1);
  EXPECT_TRUE(doc.waitCursorDuringSerialize);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_FALSE(ui.WaitCursorShown());
}

TEST_F(DocumentTest, EmptyFileIsSerializedToo) {
  const std::string path = dir.File("empty.txt");
  // A length of zero is no shortcut: the serializer still has to run once.
  WriteBytes(path, "");
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.serializeCount, 1);
}

struct OpenRefusal {
  const char* name;
  // Sets up the situation inside the temporary folder and returns the path to open. An empty
  // string means the situation could not be produced, and the test is skipped.
  std::function<std::string(const TempDir&)> makePath;
  uint32_t messageId;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const OpenRefusal& c, std::ostream* os) { *os << c.name; }

// DocumentTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OpenRefusalTest : public DocumentTest, public ::testing::WithParamInterface<OpenRefusal> {};

// A file that cannot be opened leaves the document exactly as it was.
TEST_P(OpenRefusalTest, ReportsAndLeavesTheDocumentUntouched) {
  const std::string path = GetParam().makePath(dir);
  if (path.empty()) GTEST_SKIP() << "not possible for this user";
  EXPECT_FALSE(doc.OnOpenDocument(path));
  // Zero emptyings show that the refusal comes before the old contents are dropped.
  EXPECT_EQ(doc.deleteCount, 0);
  EXPECT_EQ(doc.serializeCount, 0);
  EXPECT_FALSE(doc.IsModified());
  ExpectReported(GetParam().messageId, path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRefusalTest,
    ::testing::Values(OpenRefusal{"NotFound",
                                  [](const TempDir& d) { return d.File("missing.txt"); },
                                  IDS_FILE_NOT_FOUND},
                      OpenRefusal{"FileUsedAsDirectory",
                                  [](const TempDir& d) {
                                    // The path runs through a regular file, which the system
                                    // reports differently from a missing name, yet the user is to
                                    // see the same "not found" message.
                                    WriteBytes(d.File("plain"), "x");
                                    return d.File("plain") + "/a.txt";
                                  },
                                  IDS_FILE_NOT_FOUND},
                      OpenRefusal{"Directory", [](const TempDir& d) { return d.path().string(); },
                                  IDS_READ_ACCESS_DENIED},
                      OpenRefusal{"NoReadPermission",
                                  [](const TempDir& d) {
                                    // Root can read a file whatever its mode bits say, so the
                                    // refusal cannot be provoked and the case is skipped.
                                    if (::geteuid() == 0) return std::string();
                                    const std::string p = d.File("secret.txt");
                                    WriteBytes(p, "x");
                                    ::chmod(p.c_str(), 0);
                                    return p;
                                  },
                                  IDS_READ_ACCESS_DENIED},
                      OpenRefusal{"FourGibibytes",
                                  [](const TempDir& d) {
                                    // The file must exist before truncate can extend it. The
                                    // length 1 << 32 is 4294967296, one more than a 32-bit
                                    // unsigned length can hold; the shift is done in off_t because
                                    // it would overflow an int.
                                    const std::string p = d.File("huge.txt");
                                    WriteBytes(p, "");
                                    // Sparse: no disk space is used.
                                    if (::truncate(p.c_str(), off_t{1} << 32) != 0)
                                      return std::string();
                                    return p;
                                  },
                                  IDS_OPEN_FAILED}),
    [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the FourGibibytes refusal: a file of exactly kMaxDocumentFileLength bytes must
// still be loaded. The callback only compares the length and reads nothing, so the sparse file
// costs no time.
TEST_F(DocumentTest, LargestDescribableLengthStillReachesSerialize) {
  const std::string path = dir.File("big.txt");
  WriteBytes(path, "");
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxDocumentFileLength)), 0);
  doc.serialize = [](CArchive& ar) {
    EXPECT_EQ(ar.GetFile()->GetLength(), kMaxDocumentFileLength);
  };
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.serializeCount, 1);
}

struct LoadFailure {
  const char* name;
  // Runs inside `serialize` and throws, so the exception passes through OnOpenDocument as one from
  // real loading code would.
  std::function<void()> raise;
  uint32_t messageId;
};
void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

// Parameterized like OpenRefusalTest, but its cases fail after the file has been opened.
class LoadFailureTest : public DocumentTest, public ::testing::WithParamInterface<LoadFailure> {};

// Once loading began the old contents are gone: emptied again, modified set.
TEST_P(LoadFailureTest, EmptiesTheDocumentAndReportsByCause) {
  const std::string path = dir.File("a.txt");
  WriteBytes(path, "text");
  doc.serialize = [&](CArchive&) { GetParam().raise(); };
  EXPECT_FALSE(doc.OnOpenDocument(path));
  // The first emptying makes room for the new contents, the second removes whatever a broken load
  // had put there.
  EXPECT_EQ(doc.deleteCount, 2);
  EXPECT_TRUE(doc.IsModified());
  ExpectReported(GetParam().messageId, path);
}

// Three outcomes are told apart. Access denied has its own message, five file errors count as read
// failures, and the rest share the general open failure. That last group includes a thrown int,
// which derives from no exception class, so only a catch-all handler can stop it from leaving
// OnOpenDocument.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(
        LoadFailure{"Generic", [] { RaiseFile(CFileException::generic); }, IDS_READ_FAILED},
        LoadFailure{"HardIO", [] { RaiseFile(CFileException::hardIO); }, IDS_READ_FAILED},
        LoadFailure{"BadSeek", [] { RaiseFile(CFileException::badSeek); }, IDS_READ_FAILED},
        LoadFailure{"TooManyOpenFiles", [] { RaiseFile(CFileException::tooManyOpenFiles); },
                    IDS_READ_FAILED},
        LoadFailure{"InvalidFile", [] { RaiseFile(CFileException::invalidFile); }, IDS_READ_FAILED},
        LoadFailure{"AccessDenied", [] { RaiseFile(CFileException::accessDenied); },
                    IDS_READ_ACCESS_DENIED},
        LoadFailure{"SharingViolation", [] { RaiseFile(CFileException::sharingViolation); },
                    IDS_OPEN_FAILED},
        LoadFailure{"LockViolation", [] { RaiseFile(CFileException::lockViolation); },
                    IDS_OPEN_FAILED},
        LoadFailure{"EndOfFile", [] { RaiseFile(CFileException::endOfFile); }, IDS_OPEN_FAILED},
        LoadFailure{"Memory", [] { throw CMemoryException(); }, IDS_OPEN_FAILED},
        LoadFailure{"BadAlloc", [] { throw std::bad_alloc(); }, IDS_OPEN_FAILED},
        LoadFailure{"Archive", [] { throw CArchiveException(CArchiveException::badSchema); },
                    IDS_OPEN_FAILED},
        LoadFailure{"Foreign", [] { throw 42; }, IDS_OPEN_FAILED}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Path, title, views, questions ----------------------------------------

TEST_F(DocumentTest, PathNameGivesTheCapitalisedFileTitleAndFeedsTheRecentList) {
  std::vector<std::string> recent;
  // The setter hands back the hook it replaces. It has to be put back at the end, because the
  // lambda refers to the local `recent`, which is gone once the test returns.
  const RecentFileListHook previous =
      SetRecentFileListHook([&](const std::string& p) { recent.push_back(p); });
  // Only the last path component becomes the title. ASCII letters are raised, while the full-width
  // and half-width Japanese characters stay as they are.
  const struct {
    std::string path;
    std::string title;
  } cases[] = {
      {"/tmp/dir/readme.txt", "README.TXT"},
      {"/tmp/Mixed.Case.log", "MIXED.CASE.LOG"},
      {"/tmp/日本語ﾃｷｽﾄ.txt", "日本語ﾃｷｽﾄ.TXT"},
      {"/tmp/a/../b/x.txt", "X.TXT"},
  };
  for (const auto& c : cases) {
    doc.SetPathName(c.path, true);
    EXPECT_EQ(doc.GetTitle(), c.title);
  }
  // The stored path is normalized: "a/.." cancels out of "/tmp/a/../b/x.txt".
  EXPECT_EQ(doc.GetPathName(), "/tmp/b/x.txt");
  doc.SetPathName("/tmp/quiet.txt", false);
  // Four paths were set with true and one with false, so four entries show that the false call did
  // not reach the hook.
  EXPECT_EQ(recent.size(), std::size(cases));
  EXPECT_EQ(recent.back(), "/tmp/b/x.txt");
  SetRecentFileListHook(previous);
}

TEST_F(DocumentTest, RelativePathNameIsMadeAbsolute) {
  doc.SetPathName("some.txt", false);
  // A relative name is resolved against the working directory at the time of the call.
  EXPECT_EQ(doc.GetPathName(), (fs::current_path() / "some.txt").string());
}

TEST_F(DocumentTest, NewDocumentEmptiesPathAndModifiedFlag) {
  doc.SetPathName("/tmp/a.txt", false);
  // Path and flag are both set first, so that the checks below can tell a reset from an untouched
  // default.
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.deleteCount, 1);
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_FALSE(doc.IsModified());
}

// Counts the notifications a view receives. `lastHint` starts at -1, a value the tests never send,
// so it cannot pass for a delivered hint.
struct CountingView : CDocumentView {
  int updates = 0;
  int titles = 0;
  intptr_t lastHint = -1;
  void OnUpdate(CDocumentView*, intptr_t hint) override {
    ++updates;
    lastHint = hint;
  }
  void OnDocumentTitleChanged() override { ++titles; }
};

TEST_F(DocumentTest, UpdateAllViewsSkipsTheSender) {
  CountingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  // The sender is left out because it made the change itself; a null sender, as used below,
  // reaches both views.
  doc.UpdateAllViews(&a, 7);
  EXPECT_EQ(a.updates, 0);
  EXPECT_EQ(b.updates, 1);
  EXPECT_EQ(b.lastHint, 7);
  doc.UpdateAllViews(nullptr);
  EXPECT_EQ(a.updates, 1);
  doc.SetTitle("T");
  EXPECT_EQ(a.titles, 1);
  doc.RemoveView(&a);
  doc.UpdateAllViews(nullptr);
  EXPECT_EQ(a.updates, 1);
  // `b` was updated by the call from `a`, by the first null call and by the one after `a` was
  // removed, which makes three.
  EXPECT_EQ(b.updates, 3);
}

TEST_F(DocumentTest, SaveModifiedAnswers) {
  const std::string path = dir.File("a.txt");
  // `expected` is what SaveModified returns, true meaning that the caller may go on and drop the
  // document. `saved` tells whether serialize must have run. "No" goes on without saving, "Cancel"
  // stops, and "Yes" without a path stops too, as nothing gets written.
  const struct {
    const char* name;
    bool modified;
    std::string pathName;
    int answer;
    bool expected;
    bool saved;
  } cases[] = {
      {"NotModified", false, "", IDCANCEL, true, false},
      {"Cancel", true, path, IDCANCEL, false, false},
      {"No", true, path, IDNO, true, false},
      {"YesWithoutName", true, "", IDYES, false, false},
      {"YesSaves", true, path, IDYES, true, true},
  };
  for (const auto& c : cases) {
    // A fresh document per case starts serializeCount at zero, so the count belongs to this case
    // alone.
    TestDocument d;
    d.SetTitle("TITLE");
    if (!c.pathName.empty()) d.SetPathName(c.pathName, false);
    d.SetModifiedFlag(c.modified);
    ui.Clear();
    ui.Script({c.answer});
    EXPECT_EQ(d.SaveModified(), c.expected) << c.name;
    EXPECT_EQ(d.serializeCount, c.saved ? 1 : 0) << c.name;
    if (c.modified) {
      // An assertion that ends the test here, since indexing an empty message list below would be
      // undefined.
      ASSERT_FALSE(ui.Messages().empty()) << c.name;
      // The question names the full path when there is one and falls back to the title otherwise.
      const std::string shown = c.pathName.empty() ? "TITLE" : c.pathName;
      EXPECT_EQ(ui.Messages()[0].text, FormatMessage1(IDS_ASK_TO_SAVE, shown)) << c.name;
      // The mask keeps just the button set, so an icon or default button in the style does not
      // disturb the comparison.
      EXPECT_EQ(ui.Messages()[0].style & MB_TYPEMASK, unsigned{MB_YESNOCANCEL}) << c.name;
    } else {
      EXPECT_TRUE(ui.Messages().empty()) << c.name;
    }
  }
}

TEST_F(DocumentTest, SaveModifiedNamesAnUntitledDocument) {
  doc.SetModifiedFlag();
  ui.Script({IDCANCEL});
  doc.SaveModified();
  ASSERT_EQ(ui.Messages().size(), 1u);
  // With neither path nor title set, the question uses "Untitled" as the name. The text is spelled
  // out in full here, so a change to the message resource shows up.
  EXPECT_EQ(ui.Messages()[0].text, "Untitled への変更を保存しますか？");
}

}  // namespace
