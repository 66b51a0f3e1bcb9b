#include "platform/core/archive.h"

#include <cassert>

void CArchive::Write(const void* data, uint32_t count) {
  if (IsLoading()) throw CArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
  m_pFile->Write(data, count);
}

uint32_t CArchive::Read(void* buffer, uint32_t count) {
  if (IsStoring()) throw CArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
  return m_pFile->ReadHuge(buffer, count);
}
