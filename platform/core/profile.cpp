/*
 * Holds an INI file as a plain list of lines and answers each lookup by scanning that list again.
 * Load passes the file's bytes to Parse, which fills the list and notes the line end; Find, Write
 * and Remove locate a section's span first and a key line within it second; Save joins the lines
 * through Text and replaces the file. The free functions that take a file name load it afresh on
 * each call, so nothing is cached between them. Spans and line indexes hold only until the list
 * next changes.
 */
#include "platform/core/profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/core/file.h"
#include "platform/core/temporary_file.h"

namespace {

constexpr char kBlanks[] = " \t";
constexpr char kProfileExtension[] = ".INI";
// A profile is a few kilobytes; anything far larger is not one to rewrite.
constexpr uint64_t kMaxProfileBytes = uint64_t{16} << 20;
// Configuration folders are the user's alone (XDG base directories).
constexpr mode_t kPrivateDirectoryMode = 0700;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Folds A to Z by hand, so the locale has no say and the bytes of non-ASCII UTF-8 characters must
// match exactly: "Ä" and "ä" are different names.
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string> SectionName(const std::string& line) {
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  // Text after the first "]" is ignored: "[ View ] x" names "View". "[]" yields an empty name
  // rather than nothing, so it still ends the section before it.
  const size_t close = trimmed.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing (comments, blank lines, sections).
std::optional<std::string> KeyName(const std::string& line) {
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  // The first "=" separates, so "a = b=c" has the key "a". A line such as "=x" yields an empty
  // name, which Write refuses to create.
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return Trim(trimmed.substr(0, equals));
}

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Blanks at either end are refused because SectionName trims them, and the name would not read
// back as it was given.
bool IsWritableSection(const std::string& section) {
  const std::string name = Trim(section);
  return !name.empty() && name == section && !HasLineBreak(section) &&
         section.find(']') == std::string::npos;
}

// The test for an empty name must come before key.front(), which needs a character. A key starting
// with "[" or ";" would be passed over by KeyName and not be found again.
bool IsWritableKey(const std::string& key) {
  const std::string name = Trim(key);
  return !name.empty() && name == key && !HasLineBreak(key) && key.find('=') == std::string::npos &&
         key.front() != '[' && key.front() != ';';
}

bool IsBlankLine(const std::string& line) { return Trim(line).empty(); }

// Creates each missing folder of the directory that holds `path` with mode
// 0700 (less the umask); folders that exist keep their mode. True when that
// directory exists afterwards.
bool MakeParentDirectories(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A bare name lies in the current folder and "/name" in the root; neither has a folder to
  // create.
  if (slash == std::string::npos || slash == 0) return true;
  const std::string directory = path.substr(0, slash);
  struct stat status;
  if (::stat(directory.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  // Walks the prefixes from the top: for "/a/b/X.INI" it makes "/a", then "/a/b". The search
  // starts at 1 to skip a leading slash, and npos makes substr return the whole directory for the
  // last round.
  for (size_t next = directory.find('/', 1);; next = directory.find('/', next + 1)) {
    const std::string prefix = directory.substr(0, next);
    // An existing folder keeps its mode; a file in the way fails below.
    if (::mkdir(prefix.c_str(), kPrivateDirectoryMode) != 0 && errno != EEXIST) return false;
    if (next == std::string::npos) break;
  }
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool PrivateProfile::Load(const std::string& path) {
  // Cleared before anything can fail, so each failing return leaves an empty profile in which
  // every key is absent.
  m_lines.clear();
  m_lineEnd = kLf;
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead, &error))
    return error.m_cause == CFileException::fileNotFound;
  try {
    const uint64_t length = file.GetLength();
    if (length > kMaxProfileBytes) return false;
    std::string text(static_cast<size_t>(length), '\0');
    // Cut to the bytes really read, in case the file shrank after GetLength; otherwise NULs would
    // trail the text. The size limit above keeps the cast to 32 bits exact.
    text.resize(file.ReadHuge(text.data(), static_cast<uint32_t>(length)));
    Parse(text);
    return true;
  } catch (const CFileException&) {
    m_lines.clear();
    return false;
  }
}

void PrivateProfile::Parse(const std::string& text) {
  m_lines.clear();
  m_lineEnd = kLf;
  bool lineEndKnown = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    m_lines.push_back(text.substr(start, end - start));
    // Text that stops without a line end still gives its last line, while "a\n" gives just "a" and
    // no empty line after it.
    if (end == text.size()) break;
    size_t crEnd = end;
    while (crEnd < text.size() && text[crEnd] == '\r') ++crEnd;
    LineEnd lineEnd;
    if (crEnd < text.size() && text[crEnd] == '\n') {
      // Every CR before an LF belongs to that line end. A rewrite writes one
      // line end a line, so CRs left in the line would read as part of a
      // value and vanish one at each save.
      lineEnd = crEnd == end ? kLf : kCrLf;
      start = crEnd + 1;
    } else {
      // CRs alone: each ends a line; the run is taken at once, so a long run
      // costs no more than its length.
      lineEnd = kCr;
      // The first CR ended the line just pushed; each further one adds an empty line. For "a\r\rb"
      // that is one, giving "a", "", "b".
      m_lines.resize(m_lines.size() + (crEnd - end - 1));
      start = crEnd;
    }
    if (!lineEndKnown) m_lineEnd = lineEnd;
    lineEndKnown = true;
  }
}

std::string PrivateProfile::Text() const {
  const char* lineEnd = m_lineEnd == kCrLf ? "\r\n" : m_lineEnd == kCr ? "\r" : "\n";
  std::string text;
  for (const std::string& line : m_lines) {
    // Parse cuts at line breaks and Write refuses them, so no line holds one; a line that did
    // would read back as two.
    assert(!HasLineBreak(line));
    text += line;
    text += lineEnd;
  }
  return text;
}

bool PrivateProfile::Save(const std::string& path) const {
  if (!MakeParentDirectories(path)) return false;
  try {
    ReplaceFileContents(path, Text());
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

std::optional<PrivateProfile::SectionSpan> PrivateProfile::FindSection(
    const std::string& section) const {
  const std::string wanted = Trim(section);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = SectionName(m_lines[i]);
    if (!name || !EqualsIgnoringAsciiCase(*name, wanted)) continue;
    // The span runs up to the next line SectionName accepts, so comments and blank lines before
    // that header belong to this section. The lines "[A]", "x=1", "", "[B]" give header 0 and end
    // 3.
    size_t end = i + 1;
    while (end < m_lines.size() && !SectionName(m_lines[end])) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> PrivateProfile::FindKeyLine(const SectionSpan& span,
                                                  const std::string& key) const {
  const std::string wanted = Trim(key);
  for (size_t i = span.header + 1; i < span.end; ++i) {
    const auto name = KeyName(m_lines[i]);
    if (name && EqualsIgnoringAsciiCase(*name, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> PrivateProfile::Find(const std::string& section,
                                                const std::string& key) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  const auto line = FindKeyLine(*span, key);
  if (!line) return std::nullopt;
  const std::string& text = m_lines[*line];
  // KeyName accepted this line, so it has an "=". Later ones stay in the value: "a = b=c" gives
  // "b=c".
  return Trim(text.substr(text.find('=') + 1));
}

bool PrivateProfile::Write(const std::string& section, const std::string& key,
                           const std::string& value) {
  // Everything is checked before the first change, so a refusal leaves the lines as they were.
  if (!IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value)) return false;
  const std::string keyLine = key + "=" + value;
  auto span = FindSection(section);
  if (!span) {
    // One blank line sets the new section apart, unless the file is empty or already ends in a
    // blank line.
    if (!m_lines.empty() && !IsBlankLine(m_lines.back())) m_lines.emplace_back();
    m_lines.push_back("[" + section + "]");
    m_lines.push_back(keyLine);
    return true;
  }
  // The line is rebuilt whole, so blanks around the name go: " Zoom = 1" set to 2 becomes
  // "Zoom=2".
  if (const auto line = FindKeyLine(*span, key)) {
    // The key keeps the spelling it has in the file.
    m_lines[*line] = *KeyName(m_lines[*line]) + "=" + value;
    return true;
  }
  // After the section's last non-blank line, so blank separators stay between sections.
  size_t at = span->end;
  while (at > span->header + 1 && IsBlankLine(m_lines[at - 1])) --at;
  // With "[A]", "x=1", "", "[B]" the new key goes in at index 2, before the blank line. In a
  // section without keys or comments it lands right below the header.
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
  return true;
}

void PrivateProfile::Remove(const std::string& section, const std::optional<std::string>& key) {
  const auto span = FindSection(section);
  if (!span) return;
  if (!key) {
    // Takes the header and all lines up to the next section, comments included.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(span->end));
    return;
  }
  // Removes the first match; a duplicate further down then becomes the one Find sees.
  if (const auto line = FindKeyLine(*span, *key)) {
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
  }
}

std::string ProfilePath(const std::string& baseName) {
  std::string directory;
  // A relative XDG_CONFIG_HOME is ignored and HOME is tried next; with neither, the profile lies
  // in the current folder.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    directory = config;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    directory = std::string(home) + "/.config";
  } else {
    directory = ".";
  }
  std::string name = baseName;
  for (char& c : name) {
    // ASCII letters only, whatever the locale: "viewer" becomes "VIEWER.INI".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return directory + "/" + name + kProfileExtension;
}

int ParseProfileInt(const std::string& text) {
  size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long long magnitude = 0;
  // One more than INT_MAX, so that "-2147483648" is reached exactly. Capping after each digit
  // keeps magnitude * 10 far inside long long however many digits follow.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
  }
  const long long value = negative ? -magnitude : magnitude;
  // Brings a positive magnitude at the limit back to INT_MAX. Text after the digits is ignored:
  // "12px" gives 12.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

size_t Utf8PrefixLength(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // text[length] is the first byte left out, and exists because the text is longer than maxBytes.
  // For "aé" (61 C3 A9) and 2 bytes it is A9, so the cut moves back to 1 and leaves "a".
  size_t length = maxBytes;
  // Back off continuation bytes (10xxxxxx) to the start of the cut character.
  size_t back = length;
  while (back > 0 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
  // A UTF-8 character has at most three continuation bytes. Backing off further means the text is
  // not UTF-8, and it is then cut plainly at maxBytes.
  if (length - back < 4) length = back;
  return length;
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file) {
  PrivateProfile profile;
  // The result can be ignored: after a failed load the profile is empty and the default applies.
  profile.Load(file);
  const auto value = profile.Find(section, key);
  return value ? ParseProfileInt(*value) : defaultValue;
}

uint32_t GetPrivateProfileString(const std::string& section, const std::string& key,
                                 const char* defaultValue, char* buffer, uint32_t size,
                                 const std::string& file) {
  if (buffer == nullptr || size == 0) return 0;
  PrivateProfile profile;
  profile.Load(file);
  const std::string value = profile.Find(section, key).value_or(defaultValue ? defaultValue : "");
  // The size of 0 was turned away above, so size - 1 cannot wrap; a size of 1 leaves room for the
  // terminator alone.
  const size_t length = Utf8PrefixLength(value, size - 1);
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<uint32_t>(length);
}

bool WritePrivateProfileString(const std::string& section, const char* key, const char* value,
                               const std::string& file) {
  PrivateProfile profile;
  // A profile that exists but cannot be read must not be replaced by one key.
  if (!profile.Load(file)) return false;
  // Tested before the value, which is ignored when the key is null.
  if (key == nullptr) {
    profile.Remove(section);
  } else if (value == nullptr) {
    profile.Remove(section, std::string(key));
  } else if (!profile.Write(section, key, value)) {
    return false;
  }
  // Also reached when Remove found nothing, so the file is rewritten, or created empty, even then.
  return profile.Save(file);
}
