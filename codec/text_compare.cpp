/*
 * Orders two Shift_JIS strings character by character. One template loop serves both entry points,
 * which differ only in the folding of single bytes. A flag set on equal lead bytes makes the next
 * pair of bytes compare as trails.
 */
#include "codec/text_compare.h"

#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t FoldCase(uint8_t b) { return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b; }
constexpr uint8_t KeepCase(uint8_t b) { return b; }

int Sign(uint8_t t, uint8_t p) { return t < p ? -1 : 1; }

template <uint8_t (*Fold)(uint8_t)>
int CompareText(const uint8_t* text, const uint8_t* pattern, uint32_t count) {
  bool trailNext = false;
  uint32_t i = 0;
  for (; i < count && text[i] != 0 && pattern[i] != 0; ++i) {
    const uint8_t t = text[i], p = pattern[i];
    // A trail byte can have a letter's value, so it is never folded: 0x83 0x41 and 0x83 0x61 stay
    // different.
    if (trailNext) {
      if (t != p) return Sign(t, p);
      trailNext = false;
    } else if (IsLeadByte(t) && IsLeadByte(p)) {
      if (t != p) return Sign(t, p);
      trailNext = true;
    } else if (IsLeadByte(t)) {
      // Lead bytes sort after single bytes whatever their values: 0x83 follows the kana 0xB1.
      return 1;
    } else if (IsLeadByte(p)) {
      return -1;
    } else if (Fold(t) != Fold(p)) {
      return Sign(Fold(t), Fold(p));
    }
  }
  if (i == count || (text[i] == 0 && pattern[i] == 0)) return 0;
  return text[i] == 0 ? -1 : 1;
}
}  // namespace

int CompareTextFolded(const uint8_t* text, const uint8_t* pattern, uint32_t count) {
  return CompareText<FoldCase>(text, pattern, count);
}

int CompareTextExact(const uint8_t* text, const uint8_t* pattern, uint32_t count) {
  return CompareText<KeepCase>(text, pattern, count);
}
