#pragma once
// A document over a headless host, with files in a fresh directory and the
// user interface recording what the user would see.

#include <gtest/gtest.h>

#include <string>

#include "document/headless_document_host.h"
#include "document/nomika_doc.h"
#include "platform/core/global_memory.h"
#include "platform/core/recording_user_interface.h"
#include "tests/platform/core/temp_dir.h"

class DocTest : public testing::Test {
 protected:
  ~DocTest() override { ClearGlobalAllocationBudget(); }

  // Opens a file holding `bytes` with the given encoding mode.
  bool Open(const std::string& bytes, int16_t encodingMode = kEncodingModeDetect,
            const std::string& name = "a.txt") {
    const std::string path = dir.File(name);
    WriteBytes(path, bytes);
    host.openRequest.encodingMode = encodingMode;
    if (!doc.OnOpenDocument(path)) return false;
    doc.SetPathName(path, false);  // as the document template does after an open
    return true;
  }

  std::string Text() const {
    return std::string(reinterpret_cast<const char*>(doc.m_text.data), doc.m_text.capacity);
  }

  TempDir dir;
  RecordingUserInterface ui;
  ScopedUserInterface scopedUi{ui};
  HeadlessDocumentHost host;
  CNomikaDoc doc{host};
};
