#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "codec/encode_text.h"
#include "platform/core/archive.h"

namespace fs = std::filesystem;

TEST(CArchive, StoringAppendsBlocksToTheFile) {
  const fs::path path = fs::temp_directory_path() / ("nomika_archive_" + std::to_string(getpid()));
  CFile file;
  ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store);
  const std::string text(1000, 'x');
  ASSERT_TRUE(WriteEncodedText(0, 0, ar, reinterpret_cast<const uint8_t*>(text.data()), 0,
                               uint32_t(text.size()), false));
  file.Close();
  EXPECT_EQ(fs::file_size(path), 1000u);
  fs::remove(path);
}

TEST(CArchive, FullDiskRaisesTheFileExceptionAndTheWriterReportsFalse) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  CFile file;
  ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite));
  CArchive ar(&file, CArchive::store);
  try {
    ar.Write("abc", 3);
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
  const uint8_t text[] = {'a'};
  EXPECT_FALSE(WriteEncodedText(0, 0, ar, text, 0, 1, false));
}

TEST(CFile, OpenReportsTheCause) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open("/nonexistent-dir/x.txt", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, "/nonexistent-dir/x.txt");
  EXPECT_FALSE(file.Open("/", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}
