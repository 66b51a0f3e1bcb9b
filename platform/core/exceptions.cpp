/*
 * Turns errno values into the coarser causes that messages are chosen by, keeping the raw number
 * in the exception.
 */
#include "platform/core/exceptions.h"

#include <cerrno>

int CFileException::OsErrorToException(int osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    // SaveLoadMessageId has no case for this cause or lockViolation, so the user sees the caller's
    // default message.
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case EAGAIN: return lockViolation;
    // An exhausted quota or a file over the size limit also reads as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case ESPIPE:
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    default: return generic;
  }
}

void CFileException::ThrowOsError(int osError, const std::string& fileName) {
  throw CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::Throw(int cause, const std::string& fileName) {
  throw CFileException(cause, 0, fileName);
}
