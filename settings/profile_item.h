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
  // Brings a number read from the profile (any int) into the item's range.
  using Limit = int16_t (*)(int number);

  // Without a limit a number read keeps its low 16 bits, as the 16-bit
  // profile functions deliver it.
  ProfileInt(std::string sectionName, std::string keyName, int16_t defaultNumber,
             Limit limitNumber = nullptr);
  void Load(const PrivateProfile& profile) override;
  void Save(PrivateProfile& profile) const override;

  const int16_t defaultValue;
  int16_t value;
  const Limit limit;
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
  using Numbers = std::array<int16_t, kMaxProfileListCount>;
  using Read = std::array<int, kMaxProfileListCount>;
  // Brings the numbers read from the profile (any ints, the first `count`
  // of `read`) into the list's ranges, into `values`.
  using Limit = void (*)(const Read& read, const Numbers& defaults, Numbers& values);

  // Without a limit each number read keeps its low 16 bits.
  ProfileIntList(std::string sectionName, std::string keyName, int listCount,
                 const int16_t* defaultNumbers, Limit limitNumbers = nullptr);
  void Load(const PrivateProfile& profile) override;
  void Save(PrivateProfile& profile) const override;

  // The numbers' text form (first `count` of them).
  std::string FormatList(const Numbers& numbers) const;
  // Fills `values` from a text: each number is read at a cursor that then
  // moves past the next comma; once no comma follows, the rest are 0. The
  // limit applies to the numbers so read.
  void ParseList(const std::string& text);

  const int count;
  Numbers defaults{};
  Numbers values{};
  const Limit limit;
};

// The first `maxCharacters` UTF-8 characters of `text`.
std::string CutToCharacters(const std::string& text, size_t maxCharacters);
