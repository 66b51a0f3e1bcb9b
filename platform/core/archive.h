#pragma once
// A loading or storing archive over an open file. Storing appends each block
// to the file; a failure throws the file's exception.

#include <cstdint>

#include "codec/output_sink.h"
#include "platform/core/file.h"

class CArchive final : public OutputSink {
 public:
  enum Mode { load = 1, store = 0 };

  CArchive(CFile* file, Mode mode) : m_pFile(file), m_nMode(mode) {}

  bool IsLoading() const { return m_nMode == load; }
  bool IsStoring() const { return m_nMode == store; }
  CFile* GetFile() const { return m_pFile; }

  void Write(const void* data, uint32_t count) override;
  uint32_t Read(void* buffer, uint32_t count);

 private:
  CFile* m_pFile;
  Mode m_nMode;
};
