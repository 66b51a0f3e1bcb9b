/*
 * Gathers successive Write calls into one fixed buffer that WriteBuffer empties into the file;
 * m_fill, the count of waiting bytes, stays below kBufferSize between calls.
 */
#include "platform/core/archive.h"

#include <algorithm>
#include <cassert>
#include <cstring>

void CArchive::Write(const void* data, uint32_t count) {
  if (IsLoading()) throw CArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
  const auto* p = static_cast<const uint8_t*>(data);
  if (!m_buffer) m_buffer = std::make_unique<uint8_t[]>(kBufferSize);
  while (count > 0) {
    if (m_fill == 0 && count >= kBufferSize) {
      m_pFile->Write(p, count);
      return;
    }
    // With 65,000 bytes waiting and 70,000 arriving, 536 fill the buffer; the other 69,464 then go
    // straight to the file, still in order.
    const uint32_t take = std::min(count, kBufferSize - m_fill);
    std::memcpy(m_buffer.get() + m_fill, p, take);
    m_fill += take;
    p += take;
    count -= take;
    if (m_fill == kBufferSize) WriteBuffer();
  }
}

void CArchive::WriteBuffer() {
  assert(m_fill <= kBufferSize);
  // Emptied first: after a failure the same bytes are not offered again.
  const uint32_t fill = m_fill;
  m_fill = 0;
  m_pFile->Write(m_buffer.get(), fill);
}

void CArchive::Flush() {
  if (IsStoring() && m_fill > 0) WriteBuffer();
}
