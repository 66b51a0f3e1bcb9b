#pragma once
// A loading or storing archive over an open file. Storing collects the blocks
// in a buffer of kBufferSize bytes and hands the file one whole buffer at a
// time, so a long save costs one write per buffer rather than one per block.
// A failure throws the file's exception unchanged. Close (or Flush) must run
// before the file is committed or closed: bytes still buffered when the
// archive is destroyed are dropped, as a failed save drops them.

#include <cstdint>
#include <memory>

#include "codec/output_sink.h"
#include "platform/core/file.h"

class CArchive final : public OutputSink {
 public:
  enum Mode { load = 1, store = 0 };
  static constexpr uint32_t kBufferSize = 64 * 1024;

  CArchive(CFile* file, Mode mode) : m_pFile(file), m_nMode(mode) {}
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return m_nMode == load; }
  bool IsStoring() const { return m_nMode == store; }
  CFile* GetFile() const { return m_pFile; }

  // Bytes of at least kBufferSize that arrive with the buffer empty go to
  // the file directly; the buffer is taken at the first Write.
  void Write(const void* data, uint32_t count) override;
  // Hands the buffered bytes to the file; nothing to do when loading.
  void Flush();
  // Flushes; the archive stays usable and the file stays open.
  void Close() { Flush(); }

 private:
  void WriteBuffer();

  CFile* m_pFile;
  Mode m_nMode;
  std::unique_ptr<uint8_t[]> m_buffer;
  uint32_t m_fill = 0;
};
