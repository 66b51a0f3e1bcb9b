#pragma once
// The catalogue of the eighteen persistent settings, each a member named by
// its profile key. Loading and saving walk the catalogue order, which is also
// the order of the keys in a newly written profile.

#include <array>
#include <string>

#include "settings/profile_item.h"

class Settings {
 public:
  static constexpr int kItemCount = 18;
  static constexpr int kFramePositionCount = 4;
  static constexpr int kLogFontCount = 13;

  Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Every item from the profile at `path` (defaults where it has no key, and
  // all defaults when there is no such file or it cannot be read).
  void LoadAll(const std::string& path);
  void LoadAll(const PrivateProfile& profile);
  // Every item, changed or not, into the profile at `path` in one atomic
  // rewrite, keeping the profile's other sections and keys. False when the
  // file could not be read or written; the values stay in memory.
  bool SaveAll(const std::string& path) const;
  void SaveAll(PrivateProfile& profile) const;

  // The items in catalogue order.
  const std::array<ProfileItem*, kItemCount>& Items() const { return m_items; }

  ProfileInt SaveFrameStatus;
  ProfileIntList FramePosition;
  ProfileInt FrameIsMax;
  ProfileInt ShowToolBar;
  ProfileInt ShowStatusBar;
  ProfileInt Tabstops;
  ProfileInt WrapColumns;
  ProfileInt PaintBkgnd;
  ProfileIntList LogFont;
  ProfileString FontName;
  ProfileString FontStyle;
  ProfileInt InquireWhenStrayed;
  ProfileInt PreferWinText;
  ProfileString Path;
  ProfileInt ViaClipboard;
  ProfileString Arguments;
  ProfileInt ResembleLess;
  ProfileInt InquireWhenPaste;

 private:
  std::array<ProfileItem*, kItemCount> m_items;
};
