// The core's code page 932 mapping (generated from the C library's
// converter) against the toolkit's Shift_JIS converter, which the clipboard
// and the text drawing use: every code, both ways.

#include <gtest/gtest.h>

#include <QStringDecoder>

#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"
#include "platform/ui/sjis_text.h"

namespace {
// Compares the core's code page 932 functions with those of the window layer, so that a byte or
// character means the same in both. The first test walks the double-byte pairs, the second the
// single bytes, and the third goes from Unicode back to bytes. Pairs the core maps to
// kCp932DefaultUnicode are not held against the plain Qt decoder, and the final count guards
// against having skipped nearly all of them.
TEST(Cp932Unicode, EveryPairDecodesAsTheToolkitDecodesIt) {
  QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
  ASSERT_TRUE(decoder.isValid());
  int compared = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(uint8_t(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(uint8_t(trail))) continue;
      const uint8_t pair[2] = {uint8_t(lead), uint8_t(trail)};
      const char32_t core = Cp932PairToUnicode(pair[0], pair[1]);
      EXPECT_EQ(char32_t(DecodeCp932Char(pair, 2).unicode), core)
          << std::hex << lead << " " << trail;
      const QString direct = decoder(QByteArray(reinterpret_cast<const char*>(pair), 2));
      if (core != kCp932DefaultUnicode) {
        ASSERT_EQ(direct.size(), 1) << std::hex << lead << " " << trail;
        EXPECT_EQ(char32_t(direct[0].unicode()), core) << std::hex << lead << " " << trail;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 9000);
}

TEST(Cp932Unicode, SingleBytesAsTheWindowLayer) {
  for (unsigned b = 0; b < 0x100; ++b) {
    if (IsLeadByte(uint8_t(b))) continue;
    const uint8_t byte = uint8_t(b);
    EXPECT_EQ(char32_t(DecodeCp932Char(&byte, 1).unicode), Cp932SingleByteToUnicode(byte)) << b;
  }
}

TEST(Cp932Unicode, EveryBmpCharacterEncodesAsTheWindowLayerEncodesIt) {
  for (char32_t u = 1; u < 0x10000; ++u) {
    // Surrogates are halves of characters and have no encoding alone.
    if (u >= 0xD800 && u < 0xE000) continue;
    const std::string qt = QStringToCp932(QString(QChar(char16_t(u))));
    const uint16_t core = UnicodeToCp932(u);
    // The window layer writes "?" for what it cannot encode, so a real question mark is left to
    // the single-byte branch.
    if (qt == "?" && u != '?') {
      EXPECT_EQ(core, kNoCp932Code) << std::hex << unsigned(u);
    } else if (qt.size() == 2) {
      // The core packs a pair with the lead byte on top, 0x93 0xFA as 0x93FA. The casts stop a
      // signed char from spreading its sign bit.
      EXPECT_EQ(core, uint16_t(uint8_t(qt[0]) << 8 | uint8_t(qt[1]))) << std::hex << unsigned(u);
    } else {
      ASSERT_EQ(qt.size(), 1u);
      EXPECT_EQ(core, uint8_t(qt[0])) << std::hex << unsigned(u);
    }
  }
}
}  // namespace
