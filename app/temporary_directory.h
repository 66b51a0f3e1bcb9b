#pragma once
// Files opened from the command line out of the temporary directory (mail
// attachments, say) stay out of the recent-file list.

#include <string>

// TEMP when set, else TMPDIR, else /tmp.
std::string TemporaryDirectory();
// Whether the first characters of `path`, as many as `directory` has, equal
// `directory` without regard to case (so /tmpdata counts as inside /tmp).
bool IsInTemporaryDirectory(const std::string& path, const std::string& directory);
