#pragma once
// Replacing a file so that a failure at any point leaves the old contents:
// the new contents go to a temporary file in the same directory, which is
// renamed over the target only after it was written, flushed and closed.

#include <cstdint>
#include <string>

#include "platform/core/file.h"

// The file a write to `path` must replace: the final target when `path` is a
// symbolic link (so the link stays a link), otherwise `path` itself.
std::string ResolveReplaceTarget(const std::string& path);

// Fails (false, `error` filled) where truncating `target` would have failed:
// a directory, or an existing file the user may not write. A missing target
// passes.
bool CheckReplaceable(const std::string& target, CFileException* error);

// Creates and opens for writing a new file with a unique name in the
// directory of `target`, mode 0666 less the umask; when `target` exists, its
// permission bits are copied. False with `error` filled.
bool CreateTemporaryBeside(const std::string& target, CFile& file, CFileException* error);

// Flushes and closes `temporary`, renames it to `target` and flushes the
// directory. Throws CFileException; the caller removes the temporary file.
void CommitTemporary(CFile& temporary, const std::string& target);

// Removes a temporary file, ignoring failure.
void DiscardTemporary(CFile& temporary);

// Writes `bytes` as the whole new contents of `path` (see above). Throws
// CFileException; on failure `path` is as it was and no temporary remains.
void ReplaceFileContents(const std::string& path, const std::string& bytes);
