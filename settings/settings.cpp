/*
 * Binds each persistent setting to its section, key, default and range rule, and moves the whole
 * set between memory and a profile. The constructor builds the items and lists their addresses in
 * m_items; LoadAll and SaveAll walk that list, so an item left out of it would be neither read nor
 * written. The helpers in the unnamed namespace are handed to the numeric items as functions that
 * bring a number into range. The overloads taking a path wrap those taking a profile with reading
 * and, for saving, writing the file.
 */
#include "settings/settings.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kWindow[] = "Window";
constexpr char kView[] = "View";
constexpr char kAnalyzeEncoding[] = "AnalyzeEncoding";
constexpr char kExternalEditor[] = "ExternalEditor";
constexpr char kEtc[] = "Etc";

constexpr int16_t kNoValue = -1;
// Each element is spelled out because an initialiser that stops short fills the rest with 0, which
// is a real coordinate and not the "no value" mark.
constexpr int16_t kFramePositionDefaults[Settings::kFramePositionCount] = {kNoValue, kNoValue,
                                                                           kNoValue, kNoValue};
// The width of -1 matters most here: LimitLogFont takes a width below 0 as no saved font, while 0
// would pass as a saved one.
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

// The LogFont setting's order: five 16-bit fields, then eight bytes.
enum LogFontField {
  kLfHeight,
  kLfWidth,
  kLfEscapement,
  kLfOrientation,
  kLfWeight,
  kLfItalic,
  kLfUnderline,
  kLfStrikeOut,
  kLfCharSet,
  kLfOutPrecision,
  kLfClipPrecision,
  kLfQuality,
  kLfPitchAndFamily,
};
// The fields serve as indexes into lists of kLogFontCount numbers, so the last field, 12, has to
// be the last index of a list of 13.
static_assert(kLfPitchAndFamily + 1 == Settings::kLogFontCount);

// Tenths of a degree, one turn either way.
constexpr int kMaxAngle = 3600;
constexpr int kMaxWeight = 1000;
constexpr int kMaxByte = 255;
constexpr int kLastOutPrecision = 7;                   // OUT_TT_ONLY_PRECIS
constexpr int kLastQuality = 2;                        // PROOF_QUALITY
constexpr int kPitchMask = 0x03, kLastPitch = 0x02;    // VARIABLE_PITCH
constexpr int kFamilyMask = 0xF0, kLastFamily = 0x50;  // FF_DECORATIVE

// The number is clamped before it is narrowed: 65537 cast first would turn into 1, while clamped
// to 1..64 it gives 64. Low must not exceed high, as std::clamp requires.
constexpr int16_t Clamp(int number, int low, int high) {
  return static_cast<int16_t>(std::clamp(number, low, high));
}

// With the bounds as template arguments, each instance is a plain function of one number, the same
// shape as Switch, and can be passed to an item. Clamped<1, 64> turns 0 into 1 and 100 into 64.
template <int Low, int High>
int16_t Clamped(int number) {
  static_assert(Low <= High && Low >= std::numeric_limits<int16_t>::min() &&
                High <= std::numeric_limits<int16_t>::max());
  return Clamp(number, Low, High);
}

// Switches are stored as 0 or 1, whatever nonzero value turned them on.
int16_t Switch(int number) { return number != 0 ? 1 : 0; }

// An unknown pitch or family reads as the default one; other bits are dropped.
int16_t PitchAndFamily(int number) {
  // 0x32 keeps pitch 2 and family 0x30. 0x63 has pitch 3 and family 0x60, both past the last
  // choice, so it gives 0. 300 is first cut to 0xFF and ends as 0 too.
  const int byte = std::clamp(number, 0, kMaxByte);
  const int pitch = (byte & kPitchMask) <= kLastPitch ? byte & kPitchMask : 0;
  const int family = (byte & kFamilyMask) <= kLastFamily ? byte & kFamilyMask : 0;
  return static_cast<int16_t>(family | pitch);
}

// Coordinates as far as 16 bits reach; the frame fits them onto the screen.
void LimitFramePosition(const ProfileIntList::Read& read, const ProfileIntList::Numbers&,
                        ProfileIntList::Numbers& values) {
  constexpr int kLeast = std::numeric_limits<int16_t>::min();
  constexpr int kGreatest = std::numeric_limits<int16_t>::max();
  for (int i = 0; i < Settings::kFramePositionCount; ++i) {
    values[i] = Clamp(read[i], kLeast, kGreatest);
  }
}

void LimitLogFont(const ProfileIntList::Read& read, const ProfileIntList::Numbers& defaults,
                  ProfileIntList::Numbers& values) {
  // A negative width means that no font was saved: the list is that state.
  if (read[kLfWidth] < 0) {
    // The list is replaced as a whole, so no height or weight is kept from a font without a valid
    // width.
    values = defaults;
    return;
  }
  constexpr int kPixels = Settings::kMaxLogFontPixels;
  // The sign of the height survives: -400 becomes -320. The width below needs no negative range,
  // since the early return has already taken those.
  values[kLfHeight] = Clamp(read[kLfHeight], -kPixels, kPixels);
  values[kLfWidth] = Clamp(read[kLfWidth], 0, kPixels);
  values[kLfEscapement] = Clamp(read[kLfEscapement], -kMaxAngle, kMaxAngle);
  values[kLfOrientation] = Clamp(read[kLfOrientation], -kMaxAngle, kMaxAngle);
  values[kLfWeight] = Clamp(read[kLfWeight], 0, kMaxWeight);
  for (int field : {kLfItalic, kLfUnderline, kLfStrikeOut}) values[field] = Switch(read[field]);
  values[kLfCharSet] = Clamp(read[kLfCharSet], 0, kMaxByte);
  values[kLfOutPrecision] = Clamp(read[kLfOutPrecision], 0, kLastOutPrecision);
  values[kLfClipPrecision] = Clamp(read[kLfClipPrecision], 0, kMaxByte);
  values[kLfQuality] = Clamp(read[kLfQuality], 0, kLastQuality);
  values[kLfPitchAndFamily] = PitchAndFamily(read[kLfPitchAndFamily]);
}

}  // namespace

// Members are initialised in the order the header declares them, with m_items last, so the list
// points at constructed items. The pointers lead into this very object, which a copied list would
// still refer to; the class therefore forbids copying.
Settings::Settings()
    : SaveFrameStatus(kWindow, "SaveFrameStatus", 1, Switch),
      FramePosition(kWindow, "FramePosition", kFramePositionCount, kFramePositionDefaults,
                    LimitFramePosition),
      FrameIsMax(kWindow, "FrameIsMax", 0, Switch),
      ShowToolBar(kWindow, "ShowToolBar", 1, Switch),
      ShowStatusBar(kWindow, "ShowStatusBar", 1, Switch),
      Tabstops(kView, "Tabstops", kDefaultTabstops, Clamped<kMinTabstops, kMaxTabstops>),
      WrapColumns(kView, "WrapColumns", kDefaultWrapColumns,
                  Clamped<kMinWrapColumns, kMaxWrapColumns>),
      PaintBkgnd(kView, "PaintBkgnd", 1, Switch),
      LogFont(kView, "LogFont", kLogFontCount, kLogFontDefaults, LimitLogFont),
      FontName(kView, "FontName", ""),
      FontStyle(kView, "FontStyle", kDefaultFontStyle),
      InquireWhenStrayed(kAnalyzeEncoding, "InquireWhenStrayed", 0, Switch),
      PreferWinText(kAnalyzeEncoding, "PreferWinText", 1, Switch),
      RecognizeUnicode(kAnalyzeEncoding, "RecognizeUnicode", 1, Switch),
      Path(kExternalEditor, "Path", kDefaultEditor),
      ViaClipboard(kExternalEditor, "ViaClipboard", 0, Switch),
      Arguments(kExternalEditor, "Arguments", kDefaultArguments),
      ResembleLess(kEtc, "ResembleLess", 0, Switch),
      InquireWhenPaste(kEtc, "InquireWhenPaste", 1, Switch),
      m_items{
          &SaveFrameStatus, &FramePosition,      &FrameIsMax,    &ShowToolBar,      &ShowStatusBar,
          &Tabstops,        &WrapColumns,        &PaintBkgnd,    &LogFont,          &FontName,
          &FontStyle,       &InquireWhenStrayed, &PreferWinText, &RecognizeUnicode, &Path,
          &ViaClipboard,    &Arguments,          &ResembleLess,  &InquireWhenPaste} {}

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
  // The items go on top of what was just read, which is how sections and keys outside the
  // catalogue survive the rewrite.
  SaveAll(profile);
  return profile.Save(path);
}
