// A profile file of any content: it parses, reads and writes without
// failing, its text parses back to the same text, a key written is read back
// (without its surrounding blanks) from the rewritten text, a key of another
// section is as it was, and the integer rule saturates instead of
// overflowing.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PrivateProfile profile;
  profile.Parse(text);
  const std::string once = profile.Text();
  PrivateProfile again;
  again.Parse(once);
  Check(again.Text() == once);

  // A section, key and value cut from the input's first line, as typed.
  const std::string first = text.substr(0, text.find('\n'));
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
