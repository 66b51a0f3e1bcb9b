#pragma once
// A document whose contents are a Serialize callback, and a fixture that
// records what the user is told.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/document.h"
#include "platform/core/recording_user_interface.h"
#include "res/string_table.h"
#include "tests/platform/core/temp_dir.h"

namespace document_test {

class TestDocument : public CDocument {
 public:
  std::function<void(CArchive&)> serialize;
  int deleteCount = 0;
  int serializeCount = 0;
  bool waitCursorDuringSerialize = false;

  void DeleteContents() override { ++deleteCount; }
  void Serialize(CArchive& ar) override {
    ++serializeCount;
    waitCursorDuringSerialize = GetUserInterface().WaitCursorCount() > 0;
    if (serialize) serialize(ar);
  }
};

inline void Store(CArchive& ar, const std::string& bytes) {
  ar.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

class DocumentTest : public ::testing::Test {
 protected:
  // The one message shown, which must be the exclamation report of `id`.
  void ExpectReported(uint32_t id, const std::string& path) {
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, FormatMessage1(id, path));
    EXPECT_EQ(ui.Messages()[0].style, unsigned{MB_OK | MB_ICONEXCLAMATION});
    EXPECT_FALSE(ui.WaitCursorShown());
  }

  RecordingUserInterface ui;
  ScopedUserInterface installed{ui};
  TempDir dir;
  TestDocument doc;
};

[[noreturn]] inline void RaiseFile(int cause) { throw CFileException(cause, 0, "inner-name"); }

}  // namespace document_test
