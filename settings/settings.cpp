#include "settings/settings.h"

namespace {

constexpr char kWindow[] = "Window";
constexpr char kView[] = "View";
constexpr char kAnalyzeEncoding[] = "AnalyzeEncoding";
constexpr char kExternalEditor[] = "ExternalEditor";
constexpr char kEtc[] = "Etc";

constexpr int16_t kNoValue = -1;
constexpr int16_t kFramePositionDefaults[Settings::kFramePositionCount] = {kNoValue, kNoValue,
                                                                           kNoValue, kNoValue};
constexpr int16_t kLogFontDefaults[Settings::kLogFontCount] = {
    kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue,
    kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue};

constexpr int16_t kDefaultTabstops = 8;
constexpr int16_t kDefaultWrapColumns = 80;
// Opens a file with the desktop's associated program; a Linux desktop has no
// single default text editor binary.
constexpr char kDefaultEditor[] = "xdg-open";
constexpr char kDefaultArguments[] = "$file";
constexpr char kDefaultFontStyle[] = "標準";

}  // namespace

Settings::Settings()
    : SaveFrameStatus(kWindow, "SaveFrameStatus", 1),
      FramePosition(kWindow, "FramePosition", kFramePositionCount, kFramePositionDefaults),
      FrameIsMax(kWindow, "FrameIsMax", 0),
      ShowToolBar(kWindow, "ShowToolBar", 1),
      ShowStatusBar(kWindow, "ShowStatusBar", 1),
      Tabstops(kView, "Tabstops", kDefaultTabstops),
      WrapColumns(kView, "WrapColumns", kDefaultWrapColumns),
      PaintBkgnd(kView, "PaintBkgnd", 1),
      LogFont(kView, "LogFont", kLogFontCount, kLogFontDefaults),
      FontName(kView, "FontName", ""),
      FontStyle(kView, "FontStyle", kDefaultFontStyle),
      InquireWhenStrayed(kAnalyzeEncoding, "InquireWhenStrayed", 0),
      PreferWinText(kAnalyzeEncoding, "PreferWinText", 1),
      Path(kExternalEditor, "Path", kDefaultEditor),
      ViaClipboard(kExternalEditor, "ViaClipboard", 0),
      Arguments(kExternalEditor, "Arguments", kDefaultArguments),
      ResembleLess(kEtc, "ResembleLess", 0),
      InquireWhenPaste(kEtc, "InquireWhenPaste", 1),
      m_items{&SaveFrameStatus, &FramePosition,      &FrameIsMax,      &ShowToolBar, &ShowStatusBar,
              &Tabstops,        &WrapColumns,        &PaintBkgnd,      &LogFont,     &FontName,
              &FontStyle,       &InquireWhenStrayed, &PreferWinText,   &Path,        &ViaClipboard,
              &Arguments,       &ResembleLess,       &InquireWhenPaste} {}

void Settings::LoadAll(const PrivateProfile& profile) {
  for (ProfileItem* item : m_items) item->Load(profile);
}

void Settings::LoadAll(const std::string& path) {
  PrivateProfile profile;
  profile.Load(path);  // unreadable reads as empty: every default
  LoadAll(profile);
}

void Settings::SaveAll(PrivateProfile& profile) const {
  for (const ProfileItem* item : m_items) item->Save(profile);
}

bool Settings::SaveAll(const std::string& path) const {
  PrivateProfile profile;
  // A profile that exists but cannot be read is left alone rather than lost.
  if (!profile.Load(path)) return false;
  SaveAll(profile);
  return profile.Save(path);
}
