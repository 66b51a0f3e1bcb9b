// The Unicode side of the codec: the code page 932 mapping and its round
// trip, the recognition before the three-way detection, the UTF-8 and UTF-16
// decoders and the UTF-8 writer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/decode_text.h"
#include "codec/decode_unicode.h"
#include "codec/encode_text.h"
#include "codec/encode_utf8.h"
#include "codec/recognize_unicode.h"
#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"
#include "codec/utf8_scan.h"
#include "tests/codec/bytes.h"
#include "tests/codec/recording_sink.h"

namespace {
// Checks the codec by sending text through its public functions and comparing the bytes that come
// out, mostly as tables of named cases run by one parameterized test each. Two helpers carry most
// of the traffic: one turns code page 932 text with LF line ends into UTF-8 through a recording
// sink, the other turns UTF-8 or UTF-16 back into that form. The round-trip tests chain the two,
// so an error in either direction shows there, while the later tables pin one direction at a time.
// The tests share no mutable state and can run in any order.
struct Decoded {
  ByteVector text;
  int16_t lineEnd = 7;
  // Start values that match no count expected below, so a decoder that leaves a count unset fails
  // the comparison instead of passing by luck.
  uint32_t kana = 99, replaced = 99;
};

// Passes the same buffer as destination and source, so the decoder must not overwrite input it has
// yet to read. The false asks for line ends as plain LF; in that mode the output fits in the space
// of the source, which is what makes decoding in place possible.
Decoded Decode(int kind, const std::string& source) {
  Decoded d;
  ByteVector buffer = Bytes(source);
  const uint32_t n = DecodeUnicodeText(kind, false, buffer.data(), buffer.data(),
                                       uint32_t(buffer.size()), &d.lineEnd, &d.kana, &d.replaced);
  // The buffer keeps its full size after the call; bytes from n on are left over from the source
  // and are not part of the result.
  d.text.assign(buffer.begin(), buffer.begin() + n);
  return d;
}

// Takes code page 932 text with LF line ends and returns the sink's blocks joined into one string.
// A failed write is reported but does not stop the helper, so the caller still compares whatever
// reached the sink.
std::string WriteUtf8(const std::string& text, int lineEnd, bool widen, bool mark = false) {
  RecordingSink sink;
  const ByteVector t = Bytes(text);
  EXPECT_TRUE(WriteUtf8Text(lineEnd, sink, t.data(), 0, uint32_t(t.size()), widen, mark));
  const ByteVector all = sink.All();
  return std::string(all.begin(), all.end());
}

// Splits each code unit into two bytes in the wanted order and adds no byte order mark; callers
// that want one put it in front. A surrogate pair is simply two units here: U+3042 gives 42 30 in
// little-endian and 30 42 in big-endian order.
std::string Utf16(const std::u16string& s, bool bigEndian) {
  std::string out;
  for (char16_t u : s) {
    const char hi = char(u >> 8), lo = char(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// Codes that share their character with a code the encoder prefers: the
// NEC-selected IBM extensions, and NEC row 13 / IBM symbols doubled elsewhere.
bool IsKnownDuplicate(uint16_t code) {
  // The check works one way: a code inside these ranges may still come back as itself, but one
  // outside them may not change. The exact number of duplicates expected by the round-trip test
  // closes that gap.
  return (code >= 0xED40 && code <= 0xEEFC) || (code >= 0x8790 && code <= 0x879C) ||
         (code >= 0xFA4A && code <= 0xFA5B);
}

// Walks all lead and trail combinations, writes each assigned pair as UTF-8 and decodes it again.
// The pair must return as itself or as another code for the same character.
TEST(Cp932RoundTrip, EveryPairThroughUtf8GivesItsPreferredCode) {
  int assigned = 0, duplicates = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(uint8_t(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(uint8_t(trail))) continue;
      const char32_t u = Cp932PairToUnicode(uint8_t(lead), uint8_t(trail));
      const uint16_t code = uint16_t(lead << 8 | trail);
      // An unassigned pair maps to the default character, but 0x8145 has that very character as
      // its proper meaning. Without the exception it would be skipped and the assigned total would
      // be one short.
      if (u == kCp932DefaultUnicode && code != 0x8145) continue;  // unassigned
      ++assigned;
      const std::string pair = {char(lead), char(trail)};
      const Decoded d = Decode(kUtf8, WriteUtf8(pair, kLineEndLf, false));
      ASSERT_EQ(d.replaced, 0u) << std::hex << code;
      // Stops the test here because the next lines index both bytes; a shorter result would be
      // read out of range.
      ASSERT_EQ(d.text.size(), 2u) << std::hex << code;
      const uint16_t back = uint16_t(d.text[0] << 8 | d.text[1]);
      if (back != code) {
        ++duplicates;
        EXPECT_TRUE(IsKnownDuplicate(code)) << std::hex << code << " came back as " << back;
        // A changed code is acceptable only if it still stands for the same character, so the
        // round trip loses the code but not the text.
        EXPECT_EQ(Cp932PairToUnicode(d.text[0], d.text[1]), u);
      }
    }
  }
  // JIS X 0208, NEC row 13, the NEC-selected and the IBM extensions, the user-defined area.
  EXPECT_EQ(assigned, 6879 + 83 + 374 + 388 + 1880);
  // Pins the encoder's preferences: if it began to choose another code among doubles, this number
  // or the range check above would change. The NEC-selected extensions give 374, and 24 of the 31
  // codes in the other two ranges make up the rest.
  EXPECT_EQ(duplicates, 398);
}

TEST(Cp932RoundTrip, EverySingleByteThroughUtf8) {
  for (unsigned b = 0; b < 0x100; ++b) {
    // A lead byte alone is not a character, and a CR that reaches the decoder becomes LF, so these
    // cannot be expected to return unchanged. The bytes that remain include the control codes and
    // half-width katakana.
    if (IsLeadByte(uint8_t(b)) || b == '\n' || b == '\r') continue;
    const Decoded d = Decode(kUtf8, WriteUtf8(std::string(1, char(b)), kLineEndLf, false));
    EXPECT_EQ(d.text, ByteVector{uint8_t(b)}) << std::hex << b;
  }
}

// Two Unicode characters that share one code page 932 code. Decoding accepts both, while writing
// has to settle on one, so a text holding the JIS form does not survive a round trip through this
// code unchanged.
struct TwinCase {
  const char* name;
  const char* jisForm;        // UTF-8
  const char* microsoftForm;  // UTF-8
  uint16_t code;
};

class TwinForms : public testing::TestWithParam<TwinCase> {};

TEST_P(TwinForms, BothFormsGiveTheOneCharacter) {
  const TwinCase& c = GetParam();
  // The lead byte is the high half of the code: 0x8160 becomes 81 60.
  const ByteVector expected = {uint8_t(c.code >> 8), uint8_t(c.code)};
  EXPECT_EQ(Decode(kUtf8, c.jisForm).text, expected);
  EXPECT_EQ(Decode(kUtf8, c.microsoftForm).text, expected);
  // The JIS form counts as a proper mapping, not as a replaced character, so it must leave the
  // count at zero.
  EXPECT_EQ(Decode(kUtf8, c.jisForm).replaced, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cp932, TwinForms,
                         testing::Values(TwinCase{"wave_dash", "\u301C", "\uFF5E", 0x8160},
                                         TwinCase{"double_vertical_line", "\u2016", "\u2225",
                                                  0x8161},
                                         TwinCase{"minus", "\u2212", "\uFF0D", 0x817C},
                                         TwinCase{"cent", "\u00A2", "\uFFE0", 0x8191},
                                         TwinCase{"pound", "\u00A3", "\uFFE1", 0x8192},
                                         TwinCase{"not", "\u00AC", "\uFFE2", 0x81CA}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeDecode, CharactersWithoutACodeBecomeGetaAndAreCounted) {
  // é, 𠮷, an emoji, and the text around them.
  const Decoded d = Decode(kUtf8, "a\u00E9\U00020BB7b\U0001F600");
  // The geta mark is 81 AC. The literal is split before the b because b is a hexadecimal digit and
  // would otherwise be read as part of the escape.
  EXPECT_EQ(d.text, Bytes("a\x81\xAC\x81\xAC"
                          "b\x81\xAC"));
  EXPECT_EQ(d.replaced, 3u);
  // The surrogate pair is two code units but one character, so it yields one geta and adds one to
  // the count: é and the pair make 2.
  const Decoded w = Decode(kUtf16Le, Utf16(u"a\u00E9\U00020BB7", false));
  EXPECT_EQ(w.text, Bytes("a\x81\xAC\x81\xAC"));
  EXPECT_EQ(w.replaced, 2u);
}

// In the first text, 80 is a stray continuation, C3 lacks its continuation, and E0 80 80 is
// overlong. That gives two spaces, the untouched parenthesis and three more spaces. In UTF-16 the
// two bytes of an unpaired surrogate share a single space, and an odd last byte gets its own.
TEST(UnicodeDecode, MalformedBytesBecomeOneSpaceEach) {
  EXPECT_EQ(Decode(kUtf8, "a\x80\xC3(\xE0\x80\x80").text, Bytes("a  (   "));
  // Malformed input is kept apart from characters without a code: it turns into spaces but does
  // not raise the replaced count.
  EXPECT_EQ(Decode(kUtf8, "a\x80").replaced, 0u);
  // An unpaired surrogate and an odd last byte.
  EXPECT_EQ(
      Decode(kUtf16Le, Utf16(u"a", false) + std::string("\x00\xD8", 2) + Utf16(u"b", false) + "c")
          .text,
      Bytes("a b "));
}

struct LineEndCase {
  const char* name;
  std::u16string text;
  std::string internal;
  int16_t kind;
};

class UnicodeLineEnds : public testing::TestWithParam<LineEndCase> {};

// Builds the same text as UTF-8, as marked UTF-16 in both byte orders and as unmarked big-endian
// UTF-16. All four must agree, which also shows that the mark is dropped when present and not
// required.
TEST_P(UnicodeLineEnds, EveryKindGivesTheSameInternalText) {
  const LineEndCase& c = GetParam();
  std::string utf8;
  for (char16_t u : c.text) {
    if (u < 0x80) {
      utf8 += char(u);
    } else {
      // Covers the three-byte form alone, which is enough because the cases hold nothing but ASCII
      // and U+3042. That character gives E3 81 82. A case with a character from U+0080 to U+07FF
      // or a surrogate pair would need more branches.
      utf8 += char(0xE0 | u >> 12), utf8 += char(0x80 | ((u >> 6) & 0x3F)),
          utf8 += char(0x80 | (u & 0x3F));
    }
  }
  const Decoded a = Decode(kUtf8, utf8);
  const Decoded le = Decode(kUtf16Le, "\xFF\xFE" + Utf16(c.text, false));
  const Decoded be = Decode(kUtf16Be, "\xFE\xFF" + Utf16(c.text, true));
  const Decoded unmarked = Decode(kUtf16Be, Utf16(c.text, true));
  for (const Decoded* d : {&a, &le, &be, &unmarked}) {
    EXPECT_EQ(d->text, Bytes(c.internal));
    // Text without any line end is expected to report CR LF, the decoder's default, as the "none"
    // case shows.
    EXPECT_EQ(d->lineEnd, c.kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnicodeLineEnds,
    testing::Values(LineEndCase{"crlf", u"\u3042\r\nb\r\n", "\x82\xA0\nb\n", kLineEndCrLf},
                    LineEndCase{"lf", u"\u3042\nb\n", "\x82\xA0\nb\n", kLineEndLf},
                    LineEndCase{"cr", u"\u3042\rb\r", "\x82\xA0\nb\n", kLineEndCr},
                    LineEndCase{"mixed", u"\u3042\r\nb\n", "\x82\xA0\nb\n", kLineEndMixed},
                    LineEndCase{"none", u"\u3042", "\x82\xA0", kLineEndCrLf}),
    [](const auto& info) { return std::string(info.param.name); });

// The four half-width characters, sound marks included, become one byte each and are counted. The
// full-width U+30AB becomes the pair 83 4A and is not, hence 4.
TEST(UnicodeDecode, HalfwidthKatakanaAreCounted) {
  const Decoded d = Decode(kUtf8, "\uFF61\uFF76\uFF9E\uFF9F\u30AB");
  EXPECT_EQ(d.text, Bytes("\xA1\xB6\xDE\xDF\x83\x4A"));
  EXPECT_EQ(d.kana, 4u);
}

// The UTF-8 decoder's runs of three-byte sequences and of ASCII: where they
// start and stop, and what they leave to the one-character path.
struct FastPathCase {
  const char* name;
  std::string utf8;
  std::string internal;
  uint32_t kana, replaced;
  int16_t lineEnd;
};

class Utf8FastPath : public testing::TestWithParam<FastPathCase> {};

TEST_P(Utf8FastPath, DecodesInPlaceAndIntoABufferOfTheSourcesSize) {
  const FastPathCase& c = GetParam();
  const Decoded d = Decode(kUtf8, c.utf8);
  EXPECT_EQ(d.text, Bytes(c.internal));
  EXPECT_EQ(d.kana, c.kana);
  EXPECT_EQ(d.replaced, c.replaced);
  EXPECT_EQ(d.lineEnd, c.lineEnd);
  const ByteVector source = Bytes(c.utf8);
  // Exactly as long as the source, with no slack, so the case also holds the decoder to the rule
  // that LF output needs no more room than its input.
  ByteVector dest(source.size());
  // The three result pointers are null here, since callers may leave out the line end and the
  // counts; the text must come out the same.
  const uint32_t n = DecodeUnicodeText(kUtf8, false, dest.data(), source.data(),
                                       uint32_t(source.size()), nullptr, nullptr, nullptr);
  EXPECT_EQ(ByteVector(dest.begin(), dest.begin() + n), Bytes(c.internal));
}

// Sixteen ASCII bytes from which the block cases are built. In blocks_with_lf the LF after the
// first copy moves the second one to offset 17, away from a multiple of sixteen.
const std::string k16 = "0123456789abcdef";

INSTANTIATE_TEST_SUITE_P(
    Edges, Utf8FastPath,
    testing::Values(
        // A block of ASCII copied while the output is level with the input.
        FastPathCase{"block_before_kana", k16 + "xy\u3042z", k16 + "xy\x82\xA0z", 0, 0,
                     kLineEndCrLf},
        FastPathCase{"block_is_the_text", k16, k16, 0, 0, kLineEndCrLf},
        FastPathCase{"blocks_with_lf", k16 + "\n" + k16 + "\n", k16 + "\n" + k16 + "\n", 0, 0,
                     kLineEndLf},
        // The runs need four bytes: a sequence in the last three is left.
        FastPathCase{"sequence_in_last_four", "\u3042a",
                     "\x82\xA0"
                     "a",
                     0, 0, kLineEndCrLf},
        FastPathCase{"sequence_in_last_three", "a\u3042", "a\x82\xA0", 0, 0, kLineEndCrLf},
        FastPathCase{"three_sequences", "\u3042\u3044\u3046", "\x82\xA0\x82\xA2\x82\xA4", 0, 0,
                     kLineEndCrLf},
        // Leads E0 and ED (overlong forms, surrogates) leave the run.
        FastPathCase{"lead_e0_and_ed", "\u3042\u0800\uD7FF\u3044",
                     "\x82\xA0\x81\xAC\x81\xAC\x82\xA2", 0, 2, kLineEndCrLf},
        FastPathCase{"overlong_and_surrogate", "\u3042\xE0\x80\x80\xED\xA0\x80\u3044",
                     "\x82\xA0      \x82\xA2", 0, 0, kLineEndCrLf},
        // Flags of the run's table: a half-width katakana, a character without a code.
        FastPathCase{"kana_and_replaced", "\u3042\uFF76\u20AC\u3044x",
                     "\x82\xA0\xB6\x81\xAC\x82\xA2x", 1, 1, kLineEndCrLf},
        FastPathCase{"cut_sequence", "\u3042\u3044\xE3\x81", "\x82\xA0\x82\xA2  ", 0, 0,
                     kLineEndCrLf},
        // LF is copied and counted in the runs; CR, DEL and TAB are left.
        FastPathCase{"line_ends",
                     "\u3042\n\u3044\r\n\u3046\t\x7F"
                     "abcd",
                     "\x82\xA0\n\x82\xA2\n\x82\xA4\t\x7F"
                     "abcd",
                     0, 0, kLineEndMixed},
        FastPathCase{"lf_only", "\u3042\n\u3044\nabcd", "\x82\xA0\n\x82\xA2\nabcd", 0, 0,
                     kLineEndLf}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through the general entry point to show that it passes Unicode kinds on, with the same
// treatment of marks and line ends as the direct call.
TEST(UnicodeDecode, DecodeTextTakesTheUnicodeKinds) {
  ByteVector b = Bytes("\xEF\xBB\xBF\xE3\x81\x82\r\n");
  int16_t lineEnd = 7;
  uint32_t kana = 9;
  const uint32_t n =
      DecodeText(kUtf8, false, b.data(), b.data(), uint32_t(b.size()), &lineEnd, &kana);
  EXPECT_EQ(ByteVector(b.begin(), b.begin() + n), Bytes("\x82\xA0\n"));
  // With the flag set, line ends come out as CR LF, even for the lone LF in this source. Output
  // can then be longer than a UTF-8 source, so callers need a larger, separate buffer; 16 bytes
  // are ample for the four produced here.
  ByteVector kept(16);
  // The explicit length keeps the final zero byte, the high half of the LF unit; a plain C string
  // would end before it and leave an odd byte.
  const ByteVector src = Bytes(std::string("\xFF\xFE\x42\x30\n\x00", 6));
  const uint32_t m =
      DecodeText(kUtf16Le, true, kept.data(), src.data(), uint32_t(src.size()), nullptr, nullptr);
  EXPECT_EQ(ByteVector(kept.begin(), kept.begin() + m), Bytes("\x82\xA0\r\n"));
}

struct RecognitionCase {
  const char* name;
  std::string text;
  // A kind of -1 means the text was not recognized as Unicode and is left to the other detection.
  // Plain ASCII and empty text fall here too, as they hold no evidence either way.
  int16_t kind;
  // Set for a byte order mark or for enough multi-byte sequences; a single sequence gives the kind
  // but leaves this false.
  bool sure;
};

class Recognition : public testing::TestWithParam<RecognitionCase> {};

TEST_P(Recognition, Decides) {
  const RecognitionCase& c = GetParam();
  const ByteVector t = Bytes(c.text);
  const UnicodeRecognition r = RecognizeUnicode(t.data(), uint32_t(t.size()));
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(r.sure, c.sure);
  const Utf8Scan s = ScanUtf8(t.data(), uint32_t(t.size()));
  // The vector and the scalar scan must agree on the same bytes, whichever of them the recognition
  // relied on.
  EXPECT_EQ(s.wellFormed, ScanUtf8Scalar(t.data(), uint32_t(t.size())).wellFormed);
}

// Sequences placed after it start at offset 40. The case missing_continuation_at_block_end uses 31
// bytes instead, so that the lead is at offset 31 and the continuation it lacks would be at 32,
// across the block edge.
const std::string kPad(40, 'x');  // past one vector block

INSTANTIATE_TEST_SUITE_P(
    Texts, Recognition,
    testing::Values(
        RecognitionCase{"utf8_mark", "\xEF\xBB\xBFplain", kUtf8, true},
        RecognitionCase{"utf16le_mark",
                        "\xFF\xFE"
                        "a",
                        kUtf16Le, true},
        RecognitionCase{"utf16be_mark", "\xFE\xFF", kUtf16Be, true},
        RecognitionCase{"ascii_is_not", "plain text\r\n", -1, false},
        RecognitionCase{"empty", "", -1, false},
        RecognitionCase{"few_sequences_unsure", "\xE3\x81\x82 abc", kUtf8, false},
        RecognitionCase{"enough_sequences_sure", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xC3\xA9",
                        kUtf8, true},
        RecognitionCase{"sure_after_a_block",
                        kPad + "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88", kUtf8, true},
        RecognitionCase{"two_byte_sequences_also_whole_euc_jp_are_left",
                        "Copyright \xC2\xA9 2001 \xC3\xBC", -1, false},
        RecognitionCase{"two_byte_sequences_not_euc_jp", "caf\xC3\xA9 \xC3\x97", kUtf8, false},
        RecognitionCase{"three_byte_sequences_also_euc_jp", "gpg(1)\n\xE8\xA9\xB3\xE7\xB4\xB0",
                        kUtf8, false},
        RecognitionCase{"shift_jis_is_not", "\x82\xA0\x82\xA2\x82\xA4", -1, false},
        RecognitionCase{"euc_jp_is_not", "\xA4\xA2\xA4\xA4\xA4\xA6", -1, false},
        RecognitionCase{"overlong_is_not", "\xC0\xAF", -1, false},
        RecognitionCase{"overlong_3_is_not", kPad + "\xE0\x80\xAF", -1, false},
        RecognitionCase{"surrogate_is_not", kPad + "\xED\xA0\x80", -1, false},
        RecognitionCase{"too_large_is_not", "\xF4\x90\x80\x80", -1, false},
        RecognitionCase{"cut_sequence_allowed", "\xE3\x81\x82\xE3\x81", kUtf8, false},
        RecognitionCase{"cut_after_a_block", kPad + "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xF0\x9F",
                        kUtf8, true},
        RecognitionCase{"cut_but_wrong_is_not", "abc\xE0\x80", -1, false},
        RecognitionCase{"stray_continuation_in_block_is_not", kPad + "\x80" + kPad, -1, false},
        RecognitionCase{"missing_continuation_at_block_end",
                        std::string(31, 'x') + "\xE3" + "x" + kPad, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither text has a mark, so the zero bytes must decide. For "abc" they are at offsets 0, 2 and 4
// in big-endian order and at 1, 3 and 5 in little-endian order.
TEST(Utf16Guess, ZerosAtEvenOffsetsAreBigEndian) {
  const std::string be = Utf16(u"abc", true), le = Utf16(u"abc", false);
  EXPECT_EQ(GuessUtf16Kind(reinterpret_cast<const uint8_t*>(be.data()), uint32_t(be.size())),
            kUtf16Be);
  EXPECT_EQ(GuessUtf16Kind(reinterpret_cast<const uint8_t*>(le.data()), uint32_t(le.size())),
            kUtf16Le);
}

struct WriteCase {
  const char* name;
  std::string internal;
  // What each LF of the internal text is written as: with CR, two LFs in a row become two CRs.
  int lineEnd;
  // Turns half-width katakana into full-width and joins a sound mark to the letter before it, so
  // the three bytes B6 DE B1 become two characters, U+30AC and U+30A2.
  bool widen;
  // Puts a byte order mark first, even when there is no text to follow it.
  bool mark;
  std::string utf8;
};

class Utf8Writer : public testing::TestWithParam<WriteCase> {};

// The last case covers bad input: the unassigned pair 85 40 gives one U+30FB for both its bytes,
// and a lead byte cut off by the end of the text gives another.
TEST_P(Utf8Writer, Writes) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(WriteUtf8(c.internal, c.lineEnd, c.widen, c.mark), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Utf8Writer,
    testing::Values(
        WriteCase{"crlf", "\x82\xA0\nb\n", kLineEndCrLf, false, false, "\u3042\r\nb\r\n"},
        WriteCase{"lf", "\x82\xA0\nb", kLineEndLf, false, false, "\u3042\nb"},
        WriteCase{"cr", "a\n\n", kLineEndCr, false, false, "a\r\r"},
        WriteCase{"kana_kept", "\xB6\xDE", kLineEndLf, false, false, "\uFF76\uFF9E"},
        WriteCase{"kana_widened", "\xB6\xDE\xB1", kLineEndLf, true, false, "\u30AC\u30A2"},
        WriteCase{"mark", "a", kLineEndLf, false, true,
                  "\uFEFF"
                  "a"},
        WriteCase{"empty_with_mark", "", kLineEndLf, false, true, "\uFEFF"},
        WriteCase{"wave_dash_microsoft_form", "\x81\x60", kLineEndLf, false, false, "\uFF5E"},
        WriteCase{"unassigned_pair_and_lone_lead", "\x85\x40\x82", kLineEndLf, false, false,
                  "\u30FB\u30FB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Writer, WriteEncodedTextTakesUtf8) {
  RecordingSink sink;
  const ByteVector t = Bytes("\x82\xA0\n");
  // The end offset 3 covers the pair 82 A0 and the LF, which is written as two bytes.
  ASSERT_TRUE(WriteEncodedText(kUtf8, kLineEndCrLf, sink, t.data(), 0, 3, false));
  EXPECT_EQ(sink.All(), Bytes("\xE3\x81\x82\r\n"));
}

TEST(Utf8Writer, AFailingSinkEndsTheWrite) {
  RecordingSink sink(1);
  // ASCII keeps its length in UTF-8, so 4000 bytes need several of the writer's blocks and the
  // text cannot be finished within the single block the sink ends up holding.
  const ByteVector t(4000, 'a');
  EXPECT_FALSE(WriteUtf8Text(kLineEndLf, sink, t.data(), 0, uint32_t(t.size()), false, false));
  EXPECT_EQ(sink.blocks.size(), 1u);
}
}  // namespace
