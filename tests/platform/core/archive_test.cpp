/*
 * Checks that a CArchive storing into a CFile passes bytes on unchanged and gathers them into
 * buffers of kBufferSize before they reach the file. The same sample text is encoded into a
 * StringSink and into an archive, and the file must then hold what the sink collected. Other tests
 * count write calls, watch the file's size and use a device that is out of space to see where an
 * error comes out. Close writes the bytes still in the buffer, so it has to come before the file
 * is closed or read back.
 */
#include "platform/core/archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "codec/encode_text.h"
#include "tests/platform/core/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  // Binary mode and the buffer iterator keep white space and line ends as they are. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Collects what the encoder hands over, as an unbuffered sink would write it.
class StringSink final : public OutputSink {
 public:
  void Write(const void* data, uint32_t count) override {
    bytes.append(static_cast<const char*>(data), count);
  }
  std::string bytes;
};

// Write-like system calls made by this process so far (/proc/self/io), if known.
std::optional<long long> WriteCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value;
  // Each line of the file is a name with a colon and a number. If the file is missing or has no
  // such name, the loop ends and the result is empty.
  while (io >> key >> value) {
    if (key == "syscw:") return value;
  }
  return std::nullopt;
}

// Internal text of `length` bytes: pairs, half-width kana, LFs, ASCII.
std::string SampleText(size_t length) {
  static const char kPiece[] = "ab\x82\xa0\xb1\n\x88\x9f\t";
  std::string text;
  while (text.size() < length) text += kPiece;
  text.resize(length);
  // The cut can fall inside a pair, so a lone first byte at the end is replaced: length 3 would
  // give a, b, 0x82 and gives "abz" instead.
  if (length > 0 && (text.back() == '\x82' || text.back() == '\x88')) text.back() = 'z';
  return text;
}

struct StoreCase {
  const char* name;
  // Counts the bytes before encoding; the output can be longer or shorter.
  size_t length;
  int kind;
  int lineEnd;
};
// gtest finds this by the argument's type and prints the name instead of the struct's raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class ArchiveStoreTest : public ::testing::TestWithParam<StoreCase> {};

// The file gets exactly the bytes the encoder handed over, around every edge
// of the buffer and of its blocks.
TEST_P(ArchiveStoreTest, FileHoldsTheEncodersBytes) {
  const StoreCase& c = GetParam();
  const std::string text = SampleText(c.length);
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  StringSink expected;
  ASSERT_TRUE(WriteEncodedText(c.kind, c.lineEnd, expected, data, 0, uint32_t(text.size()), false));

  TempDir dir;
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("out"), CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store);
  ASSERT_TRUE(WriteEncodedText(c.kind, c.lineEnd, ar, data, 0, uint32_t(text.size()), false));
  ar.Close();
  file.Close();
  EXPECT_EQ(ReadAll(dir.File("out")), expected.bytes);
}

// gtest accepts only letters, digits and underscores in these names, and they must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveStoreTest,
    ::testing::Values(StoreCase{"Empty", 0, 0, 0}, StoreCase{"OneByte", 1, 0, 0},
                      StoreCase{"OneBlock", 512, 0, 1},
                      StoreCase{"JustUnderTheBuffer", CArchive::kBufferSize - 1, 0, 1},
                      StoreCase{"ExactlyTheBuffer", CArchive::kBufferSize, 0, 1},
                      StoreCase{"JustOverTheBuffer", CArchive::kBufferSize + 1, 0, 1},
                      StoreCase{"ManyBuffersCrLf", 5 * CArchive::kBufferSize + 77, 0, 0},
                      StoreCase{"ManyBuffersJis", 3 * CArchive::kBufferSize + 5, 1, 2},
                      StoreCase{"ManyBuffersEuc", 3 * CArchive::kBufferSize + 9, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CArchive, WritesOnceForEveryFullBuffer) {
  const auto before = WriteCalls();
  if (!before) GTEST_SKIP() << "no /proc/self/io";
  TempDir dir;
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("out"), CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store);
  const std::string text = SampleText(1 << 20);
  StringSink expected;
  ASSERT_TRUE(WriteEncodedText(0, 0, expected, reinterpret_cast<const uint8_t*>(text.data()), 0,
                               uint32_t(text.size()), false));
  // Read after the file is open and the sink has been filled, so the difference covers little more
  // than the archive's own writes.
  const long long start = *WriteCalls();
  ASSERT_TRUE(WriteEncodedText(0, 0, ar, reinterpret_cast<const uint8_t*>(text.data()), 0,
                               uint32_t(text.size()), false));
  ar.Close();
  const long long calls = *WriteCalls() - start;
  // Rounds up, so a last buffer that is only partly filled counts as one more.
  const long long buffers =
      (expected.bytes.size() + CArchive::kBufferSize - 1) / CArchive::kBufferSize;
  // Slack for a sanitizer runtime writing on its own; unbuffered it would be thousands.
  EXPECT_LE(calls, buffers + 2);
  // Shows that the counter moves at all; if it stood still, the upper bound would hold without
  // proving anything.
  EXPECT_GE(calls, 1);
}

TEST(CArchive, NothingReachesTheFileBeforeTheBufferFills) {
  TempDir dir;
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("out"), CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store);
  const std::string part(CArchive::kBufferSize - 1, 'x');
  ar.Write(part.data(), uint32_t(part.size()));
  EXPECT_EQ(fs::file_size(dir.File("out")), 0u);
  // The y fills the last free byte and sends the buffer to the file, while the z waits for Close.
  ar.Write("yz", 2);
  EXPECT_EQ(fs::file_size(dir.File("out")), CArchive::kBufferSize);
  ar.Close();
  EXPECT_EQ(fs::file_size(dir.File("out")), CArchive::kBufferSize + 1);
}

TEST(CArchive, LoadingArchiveRefusesToWrite) {
  TempDir dir;
  // The temporary stream is destroyed at the end of this statement, so the bytes are in the file
  // before it is opened for reading.
  std::ofstream(dir.File("in")) << "abc";
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("in"), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  EXPECT_THROW(ar.Write("x", 1), CArchiveException);
  ar.Close();
}

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // On Linux, character device 1,7 can be opened, but each write to it fails for lack of space.
    // Making the node takes privileges; without them the skip here also skips the test's body.
    if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
      GTEST_SKIP() << "may not make a device node";
    }
    ASSERT_TRUE(file.Open(path, CFile::modeWrite));
  }
  TempDir dir;
  // Declared after dir, because members are initialised in the order of their declaration.
  const std::string path = dir.File("full");
  CFile file;
};

// Bytes kept in the buffer fail when they are flushed, with the file's own cause.
TEST_F(FullDiskTest, FlushRaisesTheFileException) {
  CArchive ar(&file, CArchive::store);
  ar.Write("abc", 3);
  try {
    ar.Close();
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
}

TEST_F(FullDiskTest, WriterReportsFalseOnceTheBufferOverflows) {
  CArchive ar(&file, CArchive::store);
  // One byte more than the buffer holds forces a write while the encoder is still running, so the
  // failure comes back as its return value and not as an exception from Close.
  const std::string text = SampleText(CArchive::kBufferSize + 1);
  EXPECT_FALSE(WriteEncodedText(0, 1, ar, reinterpret_cast<const uint8_t*>(text.data()), 0,
                                uint32_t(text.size()), false));
}

TEST(CFile, OpenReportsTheCause) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open("/nonexistent-dir/x.txt", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, "/nonexistent-dir/x.txt");
  // The system lets a directory be opened for reading, so this refusal has to come from CFile. The
  // same error object is used again and must take the new cause.
  EXPECT_FALSE(file.Open("/", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

}  // namespace
