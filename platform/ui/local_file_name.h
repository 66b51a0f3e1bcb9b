#pragma once
// File names at the edge of the toolkit. A name is the file system's bytes
// (std::string) everywhere in the program; Linux allows any bytes but '/'
// and NUL, and names from old archives are often code page 932. Qt's own
// conversions (QString, QFile::encodeName, QUrl::toLocalFile) replace bytes
// that are not UTF-8, so a name never takes a round trip through QString on
// its way to open(); it is only turned into text to be shown.

#include <QString>
#include <string>

#include "platform/ui/utf8_validity.h"

class QUrl;

// `path` made absolute against the current folder and normalised ("." and
// ".." resolved by name, no trailing '/'), byte for byte otherwise; `path`
// itself when the current folder is unknown, empty for an empty one.
std::string AbsoluteFilePath(const std::string& path);

// The bytes of a local file URL's path, percent escapes decoded as bytes
// ("%93%FA" is 0x93 0xFA); a host other than localhost gives "//host/path"
// as QUrl::toLocalFile does. Empty for a URL that is not a local file.
std::string LocalFileOfUrl(const QUrl& url);

// `name` as text to show: as UTF-8 when it is valid UTF-8, else as code
// page 932 when every character of it is one, else as UTF-8 with U+FFFD in
// place of the bytes that are not.
QString DisplayFileName(const std::string& name);

// The last component of `path` to show (DisplayFileName), its ASCII letters
// in capitals as a document's title has them.
QString DisplayFileTitle(const std::string& path);
