#pragma once
// The catalogue of the eighteen persistent settings, each a member named by
// its profile key. Loading and saving walk the catalogue order, which is also
// the order of the keys in a newly written profile.
//
// A number read from the profile is brought into its setting's range, so a
// hand-edited profile cannot make the program wait or vanish off-screen:
// switches read as 0 or 1 (any nonzero as 1); Tabstops within 1..64 and
// WrapColumns within 2..255, as the display settings dialog allows; a number
// beyond the range reads as its nearer end. FramePosition's coordinates stop
// at the 16-bit limits (the frame fits the rectangle onto the screen). LogFont with a
// negative width reads as "no font saved" (its defaults); otherwise its
// height within +-kMaxLogFontPixels, width 0..kMaxLogFontPixels (the view
// narrows both to the font dialog's sizes at the display's density), angles
// within one turn, weight 0..1000, italic, underline and strike-out 0 or 1,
// character set and clip precision a byte, output precision 0..7, quality
// 0..2, and pitch and family one of their choices.

#include <array>
#include <string>

#include "settings/profile_item.h"

class Settings {
 public:
  static constexpr int kItemCount = 19;
  static constexpr int kFramePositionCount = 4;
  static constexpr int kLogFontCount = 13;
  static constexpr int kMinTabstops = 1, kMaxTabstops = 64;
  static constexpr int kMinWrapColumns = 2, kMaxWrapColumns = 255;
  // 60 points at 384 dots per inch, four times the usual display density.
  static constexpr int kMaxLogFontPixels = 320;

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
  ProfileInt RecognizeUnicode;  // UTF-8 and UTF-16 recognised before the three-way detection
  ProfileString Path;
  ProfileInt ViaClipboard;
  ProfileString Arguments;
  ProfileInt ResembleLess;
  ProfileInt InquireWhenPaste;

 private:
  std::array<ProfileItem*, kItemCount> m_items;
};
