#pragma once
// Private profile (INI) files: "[section]" lines followed by "key=value"
// lines, ended by LF, CR LF or CR. Section and key names compare without
// regard to ASCII case; the first matching section and the first matching
// key in it count. Leading and trailing blanks around names and values are
// not part of them. Lines the reader does not understand (comments, text
// without "=") are kept as they are when the file is rewritten. Texts are
// UTF-8.
//
// A missing or unreadable file reads as empty, so every key gives its
// default. A write replaces the whole file atomically (temporary file and
// rename), so a crash leaves either the old or the new profile; missing
// folders on the way to it are created first, private to the user.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An INI file held in memory, for reading many keys or writing many keys
// with one rewrite of the file.
class PrivateProfile {
 public:
  // Reads `path`. A missing file gives an empty profile and true; a file that
  // exists but cannot be read (or is far too large) gives an empty profile
  // and false, and must then not be overwritten.
  bool Load(const std::string& path);
  // Lines end at an LF (with any CRs right before it) or at a CR alone.
  void Parse(const std::string& text);
  // The file's text, every line ended as the first line end read was (LF,
  // CR LF or CR); LF for a text without one.
  std::string Text() const;
  // Writes Text() to `path` atomically, creating its missing folders; false
  // when that failed.
  bool Save(const std::string& path) const;

  // The value of the key, or nothing when the section or key is absent.
  std::optional<std::string> Find(const std::string& section, const std::string& key) const;
  // Sets a key, creating it at the end of its section, or the section at the
  // end of the file. False, with nothing changed, for a section or key that
  // the file could not hold (empty, CR or LF, "]" in a section, "=" in a key,
  // a key starting with "[" or ";") or a value with CR or LF.
  bool Write(const std::string& section, const std::string& key, const std::string& value);
  // Removes the key, or with no key the whole section; absent ones are fine.
  void Remove(const std::string& section, const std::optional<std::string>& key = std::nullopt);

 private:
  struct SectionSpan {
    size_t header;  // index of the "[section]" line
    size_t end;     // one past the section's last line
  };
  std::optional<SectionSpan> FindSection(const std::string& section) const;
  std::optional<size_t> FindKeyLine(const SectionSpan& span, const std::string& key) const;

  enum LineEnd { kLf, kCrLf, kCr };

  std::vector<std::string> m_lines;  // without CR or LF
  LineEnd m_lineEnd = kLf;
};

// $XDG_CONFIG_HOME (or ~/.config) / <baseName in ASCII capitals>.INI.
std::string ProfilePath(const std::string& baseName);

// The key's integer: leading blanks, an optional sign and decimal digits
// (no digits give 0, values beyond int saturate); `defaultValue` when absent.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file);
// Copies the key's text, or `defaultValue` when absent, into `buffer`, cut to
// at most size - 1 bytes without splitting a UTF-8 character and always
// NUL-terminated. Returns the bytes copied, terminator excluded.
uint32_t GetPrivateProfileString(const std::string& section, const std::string& key,
                                 const char* defaultValue, char* buffer, uint32_t size,
                                 const std::string& file);
// Sets the key (null value: removes it; null key: removes the section).
// False when the value was refused or the file could not be written.
bool WritePrivateProfileString(const std::string& section, const char* key, const char* value,
                               const std::string& file);

// The integer rule of GetPrivateProfileInt, on a text.
int ParseProfileInt(const std::string& text);
// The longest prefix of `text` of at most `maxBytes` bytes that does not end
// inside a UTF-8 character.
size_t Utf8PrefixLength(const std::string& text, size_t maxBytes);
