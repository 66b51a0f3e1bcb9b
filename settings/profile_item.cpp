/*
 * Moves settings between their fields in memory and the text of a profile key. Load takes the
 * key's text or the default, and numbers read pass through the item's limit, while strings are cut
 * to their longest length. Save writes the current value as it stands, so a number assigned
 * directly to the public field is not limited first.
 */
#include "settings/profile_item.h"

#include <cassert>
#include <cstdio>

namespace {

// A number as a 16-bit item holds it: the low 16 bits, as the platform's
// 16-bit profile functions deliver them.
int16_t ToInt16(int number) { return static_cast<int16_t>(number); }

// Converts all entries, also those past the list's count, which ParseList leaves 0. A number such
// as 70000 becomes 4464 (70000 - 65536).
void EachToInt16(const ProfileIntList::Read& read, const ProfileIntList::Numbers&,
                 ProfileIntList::Numbers& values) {
  for (size_t i = 0; i < read.size(); ++i) values[i] = ToInt16(read[i]);
}

}  // namespace

// Counts lead bytes and cuts before the first character too many, so no character is split. "aあb"
// cut to 2 stops at the "b", byte 4, and keeps "aあ".
std::string CutToCharacters(const std::string& text, size_t maxCharacters) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (characters == maxCharacters) return text.substr(0, i);
    ++characters;
  }
  return text;
}

ProfileItem::ProfileItem(std::string sectionName, std::string keyName)
    : section(std::move(sectionName)), key(std::move(keyName)) {
  // Checks the members, because the parameters have been moved from by now.
  assert(!section.empty() && section.size() <= kMaxProfileNameLength);
  assert(!key.empty() && key.size() <= kMaxProfileNameLength);
}

// Load calls `limit` without a null test, so a missing one is replaced here. The default itself is
// not limited.
ProfileInt::ProfileInt(std::string sectionName, std::string keyName, int16_t defaultNumber,
                       Limit limitNumber)
    : ProfileItem(std::move(sectionName), std::move(keyName)),
      defaultValue(defaultNumber),
      value(defaultNumber),
      limit(limitNumber ? limitNumber : ToInt16) {}

void ProfileInt::Load(const PrivateProfile& profile) {
  const auto text = profile.Find(section, key);
  value = text ? limit(ParseProfileInt(*text)) : defaultValue;
}

void ProfileInt::Save(PrivateProfile& profile) const {
  profile.Write(section, key, std::to_string(value));
}

// `value` copies the already cut default, which relies on `defaultValue` being declared before it.
ProfileString::ProfileString(std::string sectionName, std::string keyName, std::string defaultText)
    : ProfileItem(std::move(sectionName), std::move(keyName)),
      defaultValue(CutToCharacters(defaultText, kMaxProfileStringLength)),
      value(defaultValue) {}

void ProfileString::Load(const PrivateProfile& profile) {
  SetValue(profile.Find(section, key).value_or(defaultValue));
}

void ProfileString::Save(PrivateProfile& profile) const { profile.Write(section, key, value); }

void ProfileString::SetValue(const std::string& text) {
  value = CutToCharacters(text, kMaxProfileStringLength);
}

ProfileIntList::ProfileIntList(std::string sectionName, std::string keyName, int listCount,
                               const int16_t* defaultNumbers, Limit limitNumbers)
    : ProfileItem(std::move(sectionName), std::move(keyName)),
      count(listCount),
      limit(limitNumbers ? limitNumbers : EachToInt16) {
  // The arrays have a fixed size, so `count` bounds each loop over them; `defaultNumbers` must
  // hold at least that many.
  assert(count >= 1 && count <= kMaxProfileListCount);
  assert(defaultNumbers != nullptr);
  for (int i = 0; i < count; ++i) defaults[i] = values[i] = defaultNumbers[i];
}

std::string ProfileIntList::FormatList(const Numbers& numbers) const {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(numbers[i]);
    text += ',';
  }
  if (!text.empty()) text.pop_back();
  return text;
}

// With a count of 4, "5,12" gives 5, 12, 0, 0: missing numbers become 0, not their defaults,
// unless the limit puts those in.
void ProfileIntList::ParseList(const std::string& text) {
  Read read{};
  size_t cursor = 0;
  bool exhausted = false;
  for (int i = 0; i < count && !exhausted; ++i) {
    // After a trailing comma the cursor equals the size, which substr accepts, giving an empty
    // text.
    read[i] = ParseProfileInt(text.substr(cursor));
    const size_t comma = text.find(',', cursor);
    if (comma == std::string::npos) {
      exhausted = true;
    } else {
      cursor = comma + 1;
    }
  }
  limit(read, defaults, values);
}

// Defaults take the same way through text and limit as stored numbers, unlike in ProfileInt. The
// cut cannot hurt a saved list: 20 numbers of up to 6 characters and 19 commas make 139.
void ProfileIntList::Load(const PrivateProfile& profile) {
  // The profile buffer of a list holds as much as that of a string.
  const std::string text = profile.Find(section, key).value_or(FormatList(defaults));
  ParseList(text.substr(0, kMaxProfileStringLength));
}

void ProfileIntList::Save(PrivateProfile& profile) const {
  profile.Write(section, key, FormatList(values));
}
