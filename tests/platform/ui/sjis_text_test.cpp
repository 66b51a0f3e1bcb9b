/*
 * Checks the conversion between code page 932 bytes and Unicode in both directions. Tables pin
 * single mappings where the code page has a choice to make or has no character at all, once for
 * decoding and once for encoding. Two sweeps then cover what tables can't: that decoding always
 * moves forward, and that what decodes to one character survives being encoded and decoded again.
 */
#include "platform/ui/sjis_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string unicode;
};

// Rows of code page 932 that plain Shift_JIS maps differently or not at all.
const DecodeCase kDecodeCases[] = {
    {"ascii keeps backslash and tilde", "a\\~", u"a\\~"},
    {"half-width kana first and last", "\xA1\xB1\xDF", u"\uFF61\uFF71\uFF9F"},
    {"kanji", "\x93\xFA\x96\x7B\x8C\xEA", u"日本語"},
    {"hiragana and full-width space", "\x82\xA0\x81\x40", u"あ\u3000"},
    {"wave dash is the full-width tilde", "\x81\x60", u"\uFF5E"},
    {"minus is the full-width hyphen-minus", "\x81\x7C", u"\uFF0D"},
    {"not sign", "\x81\xCA", u"\uFFE2"},
    {"NEC row 13 circled one", "\x87\x40", u"\u2460"},
    {"NEC row 13 roman numeral one", "\x87\x54", u"\u2160"},
    {"NEC-selected IBM extension", "\xED\x40", u"\u7E8A"},
    {"IBM extension small roman one", "\xFA\x40", u"\u2170"},
    {"user-defined area", "\xF0\x40\xF9\xFC", u"\uE000\uE757"},
    {"unassigned pair is the default char", "\x85\x40", u"\u30FB"},
    {"lead byte before a non-trail byte", "\x81\x20", u"\u30FB "},
    {"lead byte at the end", "a\x82", u"a\u30FB"},
    {"single bytes outside both sets", "\x80\xA0\xFD\xFF", u"\u0080\uF8F0\uF8F1\uF8F3"},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesCodePage932Characters) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Cp932ToQString(c.bytes).toStdU16String(), c.unicode);
}

INSTANTIATE_TEST_SUITE_P(Cp932, DecodeTest, testing::ValuesIn(kDecodeCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    // The cast matters, as isalnum is undefined for negative char values. Test names may not hold
    // spaces or hyphens, so "half-width kana" becomes half_width_kana.
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(DecodeCp932Char, EveryByteSequenceAdvancesAndNothingIsDropped) {
  // Every pair of bytes decodes into one or two characters covering both.
  for (int a = 0; a < 256; ++a) {
    // Steps of 7 try 37 second bytes for each first one, from 0 to 252, which keeps the sweep
    // short.
    for (int b = 0; b < 256; b += 7) {
      const uint8_t bytes[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
      const Cp932Char first = DecodeCp932Char(bytes, 2);
      ASSERT_GE(first.length, 1);
      // A length of 1 means the second byte was not taken, so it must decode on its own.
      if (first.length == 1) {
        EXPECT_EQ(DecodeCp932Char(bytes + 1, 1).length, 1);
      }
    }
  }
  // Only empty input may give 0; a loop that advances by length would otherwise stand still.
  EXPECT_EQ(DecodeCp932Char(nullptr, 0).length, 0);
}

struct EncodeCase {
  const char* name;
  std::u16string unicode;
  std::string bytes;
};

const EncodeCase kEncodeCases[] = {
    {"kanji and kana", u"日本ｱ", "\x93\xFA\x96\x7B\xB1"},
    {"full-width tilde", u"\uFF5E", "\x81\x60"},
    {"JIS wave dash takes the same code", u"\u301C", "\x81\x60"},
    {"JIS minus sign", u"\u2212", "\x81\x7C"},
    {"roman numeral prefers NEC row 13", u"\u2160", "\x87\x54"},
    {"small roman prefers IBM extension", u"\u2170", "\xFA\x40"},
    {"not sign prefers JIS row", u"\uFFE2", "\x81\xCA"},
    {"no code gives question mark", u"\u00E9\U0001F600", "??"},
};

TEST(QStringToCp932, EncodesWithThePreferredCodes) {
  for (const EncodeCase& c : kEncodeCases) {
    EXPECT_EQ(QStringToCp932(QString::fromStdU16String(c.unicode)), c.bytes) << c.name;
  }
}

TEST(QStringToCp932, RoundTripsEveryAssignedPairThatIsPreferred) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      const QString text = Cp932ToQString(pair);
      // Leaves out pairs that decode to two characters, or to the default character as the
      // unassigned 0x85 0x40 does; there is no pair to get back from those.
      if (text.size() != 1 || text[0] == QChar(kCp932DefaultChar)) continue;
      // Duplicates encode to one preferred code, which decodes back alike.
      EXPECT_EQ(Cp932ToQString(QStringToCp932(text)), text) << std::hex << lead << trail;
    }
  }
}

}  // namespace
