// A profile file of any content: it parses, reads and writes without
// failing, its text parses back to the same text, every line of it ends as
// the input's first line end (LF, CRs then LF, or CR; LF without one), a key
// written is read back (without its surrounding blanks) from the rewritten
// text, a key of another section is as it was, and the integer rule
// saturates instead of overflowing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/profile.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "\n", "\r\n" (for any CRs before the LF) or "\r"; "\n" for a text without
// a line end.
std::string FirstLineEnd(const std::string& text) {
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string::npos) return "\n";
  const size_t crEnd = text.find_first_not_of('\r', end);
  if (crEnd != std::string::npos && text[crEnd] == '\n') return crEnd == end ? "\n" : "\r\n";
  return "\r";
}

// Every CR or LF of `text` is part of a `lineEnd`, and the text (when not
// empty) ends with one.
bool EndsEveryLineWith(const std::string& text, const std::string& lineEnd) {
  for (size_t i = text.find_first_of("\r\n"); i != std::string::npos;
       i = text.find_first_of("\r\n", i)) {
    if (text.compare(i, lineEnd.size(), lineEnd) != 0) return false;
    i += lineEnd.size();
  }
  return text.empty() || text.ends_with(lineEnd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PrivateProfile profile;
  profile.Parse(text);
  const std::string once = profile.Text();
  PrivateProfile again;
  again.Parse(once);
  Check(again.Text() == once);
  Check(EndsEveryLineWith(once, FirstLineEnd(text)));

  // A section, key and value cut from the input's first line, as typed.
  const std::string first = text.substr(0, text.find_first_of("\r\n"));
  const size_t third = first.size() / 3;
  const std::string section = first.substr(0, third);
  const std::string key = first.substr(third, third);
  const std::string value = first.substr(2 * third);
  // A key of a section that differs from the written one.
  const std::string elsewhere = Trim(section) == "Other" ? "Another" : "Other";
  const std::optional<std::string> before = profile.Find(elsewhere, "Key");
  if (profile.Write(section, key, value)) {
    PrivateProfile written;
    written.Parse(profile.Text());
    Check(written.Find(section, key) == Trim(value));
    Check(written.Find(elsewhere, "Key") == before);
  }
  (void)ParseProfileInt(first);
  return 0;
}
