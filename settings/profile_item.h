#pragma once
// One persistent setting: a key of a section of the profile, with a default
// and a current value. Load replaces the current value with the profile's (or
// the default when the profile lacks the key); Save writes it back.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/profile.h"

// Longest section or key name, and longest string value, in characters.
constexpr size_t kMaxProfileNameLength = 79;
constexpr size_t kMaxProfileStringLength = 259;
constexpr int kMaxProfileListCount = 20;

class ProfileItem {
 public:
  virtual ~ProfileItem() = default;
  virtual void Load(const PrivateProfile&) {}
  virtual void Save(PrivateProfile&) const {}

  const std::string section;
  const std::string key;

 protected:
  ProfileItem(std::string sectionName, std::string keyName);
};

// A signed 16-bit number, written as "%d".
class ProfileInt : public ProfileItem {
 public:
  ProfileInt(std::string sectionName, std::string keyName, int16_t defaultNumber);
  void Load(const PrivateProfile& profile) override;
  void Save(PrivateProfile& profile) const override;

  const int16_t defaultValue;
  int16_t value;
};

// A text of at most kMaxProfileStringLength characters (UTF-8 code points);
// a longer one is cut there.
class ProfileString : public ProfileItem {
 public:
  ProfileString(std::string sectionName, std::string keyName, std::string defaultText);
  void Load(const PrivateProfile& profile) override;
  void Save(PrivateProfile& profile) const override;
  void SetValue(const std::string& text);
  const std::string& GetValue() const { return value; }

  const std::string defaultValue;
  std::string value;
};

// 1 to kMaxProfileListCount signed 16-bit numbers, written separated by
// single commas with no spaces.
class ProfileIntList : public ProfileItem {
 public:
  ProfileIntList(std::string sectionName, std::string keyName, int listCount,
                 const int16_t* defaultNumbers);
  void Load(const PrivateProfile& profile) override;
  void Save(PrivateProfile& profile) const override;

  // The numbers' text form (first `count` of them).
  std::string FormatList(const std::array<int16_t, kMaxProfileListCount>& numbers) const;
  // Fills `values` from a text: each number is read at a cursor that then
  // moves past the next comma; once no comma follows, the rest are 0.
  void ParseList(const std::string& text);

  const int count;
  std::array<int16_t, kMaxProfileListCount> defaults{};
  std::array<int16_t, kMaxProfileListCount> values{};
};

// The first `maxCharacters` UTF-8 characters of `text`.
std::string CutToCharacters(const std::string& text, size_t maxCharacters);
