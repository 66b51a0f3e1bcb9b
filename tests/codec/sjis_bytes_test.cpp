/*
 * Pins down the byte-level helpers that the codecs rest on: the Shift JIS byte classes, the
 * conversion between JIS and Shift JIS codes, kana widening and the text comparisons. Tables cover
 * the edges and special cases, while loops run through the whole JIS grid and all half-width kana.
 * The cases are independent and share no state.
 */
#include "codec/sjis_bytes.h"

#include <gtest/gtest.h>

#include "codec/kana_widening.h"
#include "codec/text_compare.h"
#include "tests/codec/bytes.h"

TEST(ByteClasses, BoundariesOfEachClass) {
  struct Row {
    uint8_t byte;
    bool lead, trail, kana;
  };
  // The rows sit on both sides of each range limit. Kana and many lead bytes are trail bytes as
  // well, so the role of a byte depends on the one before it.
  const Row rows[] = {
      {0x3F, false, false, false}, {0x40, false, true, false},  {0x7E, false, true, false},
      {0x7F, false, false, false}, {0x80, false, true, false},  {0x81, true, true, false},
      {0x9F, true, true, false},   {0xA0, false, true, false},  {0xA1, false, true, true},
      {0xDF, false, true, true},   {0xE0, true, true, false},   {0xFC, true, true, false},
      {0xFD, false, false, false}, {0xFF, false, false, false}, {0x00, false, false, false},
  };
  for (const Row& r : rows) {
    // The cast makes the byte print as a number instead of a character.
    SCOPED_TRACE(testing::Message() << "byte " << std::hex << int(r.byte));
    EXPECT_EQ(IsLeadByte(r.byte), r.lead);
    EXPECT_EQ(IsTrailByte(r.byte), r.trail);
    EXPECT_EQ(IsHalfwidthKana(r.byte), r.kana);
  }
}

TEST(JisArithmetic, KnownCodes) {
  EXPECT_EQ(JisToShiftJis(0x2422), 0x82A0);  // あ
  EXPECT_EQ(JisToShiftJis(0x2121), 0x8140);
  // 0x2121 and 0x7E7E are the two corners of the grid. The next two codes lie just outside 0x21 to
  // 0x7E, in both bytes or in the second, and must give 0.
  EXPECT_EQ(JisToShiftJis(0x7E7E), 0xEFFC);
  EXPECT_EQ(JisToShiftJis(0x2020), 0);
  EXPECT_EQ(JisToShiftJis(0x217F), 0);
  EXPECT_EQ(ShiftJisToJis(0x82A0), 0x2422);
  EXPECT_EQ(ShiftJisToJis(0x889F), 0x3021);
  EXPECT_EQ(ShiftJisToJis(0xF040), 0);  // user-defined area
  EXPECT_EQ(ShiftJisToJis(0x817F), 0);  // 0x7F is no trail byte
  EXPECT_EQ(ShiftJisToJis(0x4142), 0);
}

// Covers all 94 x 94 = 8836 cells, assigned or not. Coming back to the same code also proves that
// no two cells share a Shift JIS code.
TEST(JisArithmetic, EveryJisCodeRoundTrips) {
  for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1) {
    for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
      const uint16_t jis = static_cast<uint16_t>(j1 << 8 | j2);
      const uint16_t sjis = JisToShiftJis(jis);
      // ASSERT stops at the first bad code, where EXPECT could report thousands.
      ASSERT_TRUE(IsLeadByte(sjis >> 8) && IsTrailByte(sjis & 0xFF)) << std::hex << jis;
      ASSERT_EQ(ShiftJisToJis(sjis), jis) << std::hex << jis;
    }
  }
}

TEST(KanaWidening, MergesSoundMarksWithinTheRange) {
  struct Row {
    const char* name;
    std::string text;
    // May be shorter than the text: in the last row the voiced mark exists but lies past the end,
    // so it must be neither merged nor consumed.
    size_t range;
    uint16_t wide;
    size_t used;
  };
  const Row rows[] = {
      {"ka alone", "\xB6", 1, 0x834A, 1},
      {"ka with voiced mark", "\xB6\xDE", 2, 0x834B, 2},
      {"ha with semi-voiced mark", "\xCA\xDF", 2, 0x8370, 2},
      {"u with voiced mark", "\xB3\xDE", 2, 0x8394, 2},
      {"a leaves voiced mark", "\xB1\xDE", 2, 0x8341, 1},
      {"lone voiced mark", "\xDE", 1, 0x814A, 1},
      {"lone semi-voiced mark", "\xDF", 1, 0x814B, 1},
      {"ka leaves semi-voiced mark", "\xB6\xDF", 2, 0x834A, 1},
      {"wa", "\xDC", 1, 0x838F, 1},
      {"punctuation", "\xA1", 1, 0x8142, 1},
      {"mark beyond the range", "\xB6\xDE", 1, 0x834A, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ByteVector text = Bytes(r.text);
    // WidenKanaAt advances this pointer, and the distance from the start is compared with `used`.
    const uint8_t* pos = text.data();
    EXPECT_EQ(WidenKanaAt(pos, text.data() + r.range), r.wide);
    EXPECT_EQ(size_t(pos - text.data()), r.used);
  }
}

TEST(KanaWidening, EveryKanaWidensToADoubleByteCharacter) {
  for (unsigned b = 0xA1; b <= 0xDF; ++b) {
    const uint16_t w = FullwidthOfKana(static_cast<uint8_t>(b));
    EXPECT_TRUE(IsLeadByte(w >> 8) && IsTrailByte(w & 0xFF)) << std::hex << b;
    // A nonzero JIS code means that widened kana never take the encoders' fallback to a full-width
    // space.
    EXPECT_NE(ShiftJisToJis(w), 0) << std::hex << b;
  }
}

TEST(TextCompare, FoldsOnlySingleByteLetters) {
  struct Row {
    const char* name;
    std::string text, pattern;
    uint32_t count;
    bool folded, exact;
  };
  // 82 41 against 82 61 would match if case were folded byte by byte; the second byte belongs to a
  // double-byte character and must be compared exactly. Strings with a NUL inside are built with
  // an explicit length, as a plain literal would end there.
  const Row rows[] = {
      {"letters differ in case", "Abc", "aBC", 3, true, false},
      {"same bytes", "Abc", "Abc", 3, true, true},
      {"differ after count", "Abx", "Aby", 2, true, true},
      {"trail byte in A-Z vs lower case", "\x82\x41", "\x82\x61", 2, false, false},
      {"double-byte exact", "\x82\xA0", "\x82\xA0", 2, true, true},
      {"NUL inside text", std::string("A\0C", 3), "ABC", 3, false, false},
      {"both end at NUL", std::string("A\0", 2), std::string("A\0", 2), 2, true, true},
      {"text lead vs pattern single", "\x82\xA0", "AB", 2, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ByteVector t = Bytes(r.text), p = Bytes(r.pattern);
    // Only equality is checked here, so a nonzero result of either sign counts as different.
    EXPECT_EQ(CompareTextFolded(t.data(), p.data(), r.count) == 0, r.folded);
    EXPECT_EQ(CompareTextExact(t.data(), p.data(), r.count) == 0, r.exact);
  }
}

TEST(TextCompare, SignFollowsTheTextByte) {
  const ByteVector a = Bytes("abc"), b = Bytes("abd");
  EXPECT_LT(CompareTextExact(a.data(), b.data(), 3), 0);
  EXPECT_GT(CompareTextExact(b.data(), a.data(), 3), 0);
  const ByteVector lead = Bytes("\x82\xA0"), single = Bytes("ab");
  // 0x82 must rank above 'a' (0x61); a comparison through signed char would turn the order round.
  EXPECT_GT(CompareTextExact(lead.data(), single.data(), 2), 0);
  EXPECT_LT(CompareTextExact(single.data(), lead.data(), 2), 0);
}
