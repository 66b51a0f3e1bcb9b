/*
 * Handles file names as raw bytes and turns them into QString only for display. Paths made
 * absolute or taken from a file URL need not be UTF-8. For display, a name that is not valid UTF-8
 * but consists wholly of assigned code page 932 characters is decoded as such, and any other is
 * read as UTF-8.
 */
#include "platform/ui/local_file_name.h"

#include <QByteArray>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/ui/sjis_text.h"

namespace {

constexpr char kLocalHost[] = "localhost";
constexpr uint8_t kMiddleDotLead = 0x81, kMiddleDotTrail = 0x45;  // U+30FB itself

// Whether every character is one that code page 932 assigns (the bytes the
// decoder shows as its default character, or as a private-use or C1 code,
// are not).
bool IsCleanCp932(const std::string& bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    const Cp932Char c = DecodeCp932Char(p + i, bytes.size() - i);
    // The decoder's default character is also a real character, so only the bytes 81 45 tell a
    // genuine one from a failed decoding.
    const bool middleDot = c.length == 2 && p[i] == kMiddleDotLead && p[i + 1] == kMiddleDotTrail;
    if (c.unicode == kCp932DefaultChar && !middleDot) return false;
    if (c.unicode == u'\u0080' || (c.unicode >= u'\uE000' && c.unicode <= u'\uF8FF')) return false;
    i += c.length;
  }
  return true;
}

}  // namespace

std::string AbsoluteFilePath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  if (failed) return path;
  // Normalising works on the text alone: "/a/b/../c/" becomes "/a/c" even if b is a symbolic link.
  // The root "/" keeps its slash.
  std::string normal = absolute.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string LocalFileOfUrl(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // The encoded path is ASCII, so toLatin1 loses nothing, and %83 comes out as the byte 0x83. A
  // decoded QString could not carry bytes that are not UTF-8 unchanged.
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  std::string file(path.constData(), static_cast<size_t>(path.size()));
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(kLocalHost, Qt::CaseInsensitive) != 0) {
    file = "//" + host.toStdString() + file;
  }
  return file;
}

QString DisplayFileName(const std::string& name) {
  if (!IsValidUtf8(name) && IsCleanCp932(name)) return Cp932ToQString(name);
  return QString::fromStdString(name);
}

QString DisplayFileTitle(const std::string& path) {
  const size_t slash = path.rfind('/');
  QString title = DisplayFileName(slash == std::string::npos ? path : path.substr(slash + 1));
  for (QChar& c : title) {
    // Only ASCII letters are raised: "é.txt" becomes "é.TXT".
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  }
  return title;
}
