#include "codec/unicode_map.h"

#include <array>
#include <memory>

#include "codec/cp932_table.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr char32_t kPrivateUseA0 = 0xF8F0;

// The other forms of characters code page 932 codes under one Unicode value.
constexpr std::array<std::pair<char16_t, uint16_t>, 8> kTwinForms = {{
    {u'\u301C', 0x8160},  // WAVE DASH / FULLWIDTH TILDE
    {u'\u2016', 0x8161},  // DOUBLE VERTICAL LINE / PARALLEL TO
    {u'\u2212', 0x817C},  // MINUS SIGN / FULLWIDTH HYPHEN-MINUS
    {u'\u00A2', 0x8191},  // CENT SIGN / FULLWIDTH CENT SIGN
    {u'\u00A3', 0x8192},  // POUND SIGN / FULLWIDTH POUND SIGN
    {u'\u00AC', 0x81CA},  // NOT SIGN / FULLWIDTH NOT SIGN
    {u'\u2014', 0x815C},  // EM DASH / HORIZONTAL BAR
    {u'\u00A6', 0xFA55},  // BROKEN BAR / FULLWIDTH BROKEN BAR
}};

using EncodeTable = std::array<uint16_t, 0x10000>;

std::unique_ptr<EncodeTable> MakeEncodeTable() {
  auto table = std::make_unique<EncodeTable>();
  table->fill(kNoCp932Code);
  for (unsigned b = 0; b < 0x100; ++b) {
    if (!IsLeadByte(static_cast<uint8_t>(b))) {
      (*table)[Cp932SingleByteToUnicode(static_cast<uint8_t>(b))] = static_cast<uint16_t>(b);
    }
  }
  for (auto [first, last] : kCp932LeadPreference) {
    for (unsigned lead = first; lead <= last; ++lead) {
      if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        const char16_t u =
            kCp932PairTable[Cp932LeadIndex(static_cast<uint8_t>(lead)) * kCp932TrailCount +
                            (trail - 0x40)];
        if (u != 0 && (*table)[u] == kNoCp932Code)
          (*table)[u] = static_cast<uint16_t>(lead << 8 | trail);
      }
    }
  }
  for (auto [u, code] : kTwinForms) {
    if ((*table)[u] == kNoCp932Code) (*table)[u] = code;
  }
  return table;
}

const EncodeTable& Table() {
  static const std::unique_ptr<EncodeTable> table = MakeEncodeTable();
  return *table;
}
}  // namespace

char32_t Cp932SingleByteToUnicode(uint8_t b) {
  if (b < 0x80) return b;
  if (IsHalfwidthKana(b)) return 0xFF61 + (b - 0xA1u);
  if (b == 0x80) return 0x80;
  if (b == 0xA0) return kPrivateUseA0;
  if (b >= 0xFD) return kPrivateUseA0 + (b - 0xFCu);
  return kCp932DefaultUnicode;  // a lead byte on its own
}

char32_t Cp932PairToUnicode(uint8_t lead, uint8_t trail) {
  const char16_t u = kCp932PairTable[Cp932LeadIndex(lead) * kCp932TrailCount + (trail - 0x40u)];
  return u != 0 ? u : kCp932DefaultUnicode;
}

uint16_t UnicodeToCp932(char32_t u) { return u < 0x10000 ? Table()[u] : kNoCp932Code; }

const uint16_t* UnicodeToCp932Table() { return Table().data(); }
