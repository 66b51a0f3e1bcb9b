/*
 * Maps half-width katakana to Shift_JIS codes through a table and folds a following sound mark
 * into the kana where a combined character exists. The folding is arithmetic on the table's code,
 * so it relies on voiced and semi-voiced forms directly following the plain one.
 */
#include "codec/kana_widening.h"

#include <array>
#include <cassert>

#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kFirstKana = 0xA1;
constexpr uint8_t kVoicedMark = 0xDE;
constexpr uint8_t kSemiVoicedMark = 0xDF;

// Indexed by byte - 0xA1.
constexpr std::array<uint16_t, 63> kFullwidth = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348,
    0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A,
    0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360,
    0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374,
    0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,
};

bool TakesVoicedMark(uint8_t c) { return (c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE); }
bool TakesSemiVoicedMark(uint8_t c) { return c >= 0xCA && c <= 0xCE; }
}  // namespace

uint16_t FullwidthOfKana(uint8_t b) {
  assert(IsHalfwidthKana(b));
  return kFullwidth[b - kFirstKana];
}

// For 0xCA the table gives 0x836E; a following 0xDE makes it 0x836F, 0xDF makes it 0x8370.
uint16_t WidenKanaAt(const uint8_t*& pos, const uint8_t* end) {
  assert(pos < end);
  const uint8_t c = *pos++;
  uint16_t w = FullwidthOfKana(c);
  if (pos == end) return w;
  if (*pos == kVoicedMark) {
    // Adding 1 to this kana's 0x8345 would give 0x8346, a different kana, hence the fixed code.
    if (c == 0xB3) {
      ++pos;
      return 0x8394;  // ヴ
    }
    if (TakesVoicedMark(c)) {
      ++pos;
      return static_cast<uint16_t>(w + 1);
    }
  } else if (*pos == kSemiVoicedMark && TakesSemiVoicedMark(c)) {
    ++pos;
    return static_cast<uint16_t>(w + 2);
  }
  // An unmerged mark stays at `pos`.
  return w;
}
