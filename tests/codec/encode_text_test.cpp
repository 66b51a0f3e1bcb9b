/*
 * Checks how internal text, Shift_JIS with LF line ends, is written to a sink as Shift_JIS, EUC-JP
 * or JIS. Table cases join the blocks the sink received and compare the bytes, while other tests
 * look at the block sizes, a failing sink and ranges inside a text. Random texts are then encoded
 * and passed back through the decoder, which must restore them. The last test holds the separate
 * kana widening function against the Shift_JIS writer with widening on.
 */
#include "codec/encode_text.h"

#include <gtest/gtest.h>

#include <random>

#include "codec/decode_text.h"
#include "codec/encoding_kind.h"
#include "codec/sjis_bytes.h"
#include "tests/codec/recording_sink.h"

namespace {
// A failed write is only recorded as a test failure; the bytes that reached the sink are still
// returned and compared.
ByteVector Encode(int kind, int lineEnd, const std::string& text, bool widen) {
  const ByteVector t = Bytes(text);
  RecordingSink sink;
  EXPECT_TRUE(WriteEncodedText(kind, lineEnd, sink, t.data(), 0, uint32_t(t.size()), widen));
  return sink.All();
}

struct Case {
  const char* name;
  std::string text;
  bool widen;
  std::string sjis, euc, jis;
};
}  // namespace

TEST(WriteEncodedText, CharactersInEachEncoding) {
  // A literal "\0" would make an empty string, so the NUL is built by count.
  const std::string nul(1, '\0');
  // JIS output switches character set only when the next character needs it, and a line end first
  // returns to ASCII; text ending in kanji gets no closing escape. An ESC in the text becomes NUL
  // in JIS, where it would otherwise read as the start of a designation. F0 40 has no counterpart
  // in EUC or JIS and comes out as A1 A1 or 21 21.
  const Case cases[] = {
      {"hiragana a", "\x82\xA0", false, "\x82\xA0", "\xA4\xA2", "\x1B$B\x24\x22"},
      {"kanji then ASCII",
       "\x82\xA0"
       "a",
       false,
       "\x82\xA0"
       "a",
       "\xA4\xA2"
       "a",
       "\x1B$B\x24\x22\x1B(Ba"},
      {"half-width a", "\xB1", false, "\xB1", "\x8E\xB1", "\x1B(I\x31"},
      {"half-width a widened", "\xB1", true, "\x83\x41", "\xA5\xA2", "\x1B$B\x25\x22"},
      {"ka with voiced mark widened", "\xB6\xDE", true, "\x83\x4B", "\xA5\xAC", "\x1B$B\x25\x2C"},
      {"user-defined character", "\xF0\x40", false, "\xF0\x40", "\xA1\xA1", "\x1B$B\x21\x21"},
      {"two kanji share one designation", "\x82\xA0\x82\xA0", false, "\x82\xA0\x82\xA0",
       "\xA4\xA2\xA4\xA2", "\x1B$B\x24\x22\x24\x22"},
      {"kanji, kana, kanji", "\x82\xA0\xB1\x82\xA0", false, "\x82\xA0\xB1\x82\xA0",
       "\xA4\xA2\x8E\xB1\xA4\xA2", "\x1B$B\x24\x22\x1B(I\x31\x1B$B\x24\x22"},
      {"ESC byte", "\x1B", false, "\x1B", "\x1B", nul},
      {"stray high bytes", "\x80\xA0\xFD", false, nul + nul + nul, nul + nul + nul,
       nul + nul + nul},
      {"line end returns JIS to ASCII", "\x82\xA0\n", false, "\x82\xA0\r\n", "\xA4\xA2\r\n",
       "\x1B$B\x24\x22\x1B(B\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(Encode(kShiftJis, kLineEndCrLf, c.text, c.widen)), Hex(Bytes(c.sjis)));
    EXPECT_EQ(Hex(Encode(kEucJp, kLineEndCrLf, c.text, c.widen)), Hex(Bytes(c.euc)));
    EXPECT_EQ(Hex(Encode(kJis, kLineEndCrLf, c.text, c.widen)), Hex(Bytes(c.jis)));
  }
}

TEST(WriteEncodedText, LineEndTranslation) {
  EXPECT_EQ(Hex(Encode(kShiftJis, kLineEndCrLf, "A\nB", false)), Hex(Bytes("A\r\nB")));
  EXPECT_EQ(Hex(Encode(kShiftJis, kLineEndCr, "A\nB", false)), Hex(Bytes("A\rB")));
  EXPECT_EQ(Hex(Encode(kShiftJis, kLineEndLf, "A\nB", false)), Hex(Bytes("A\nB")));
  // A line end value outside the known kinds leaves the LF as it is.
  EXPECT_EQ(Hex(Encode(kShiftJis, 7, "A\nB", false)), Hex(Bytes("A\nB")));
}

// The voiced mark DE lies just past the range, so B6 must widen alone to 83 4A. Looking at the
// next byte without checking the end would merge the two into 83 4B.
TEST(WriteEncodedText, WideningStopsAtTheEndOfTheRange) {
  const ByteVector t = Bytes("\xB6\xDE");
  RecordingSink sink;
  ASSERT_TRUE(WriteEncodedText(kShiftJis, kLineEndCrLf, sink, t.data(), 0, 1, true));
  EXPECT_EQ(Hex(sink.All()), Hex(Bytes("\x83\x4A")));
}

TEST(WriteEncodedText, BlocksOf512) {
  struct Row {
    uint32_t length;
    std::vector<size_t> blocks;
  };
  // Empty text still sends one empty block, but an exact multiple such as 512 sends no empty block
  // after it. 1100 bytes split into 512 + 512 + 76.
  const Row rows[] = {{0, {0}}, {1, {1}}, {512, {512}}, {513, {512, 1}}, {1100, {512, 512, 76}}};
  for (const Row& r : rows) {
    const ByteVector text(r.length, 'x');
    RecordingSink sink;
    ASSERT_TRUE(WriteEncodedText(kShiftJis, kLineEndLf, sink, text.data(), 0, r.length, false));
    std::vector<size_t> sizes;
    for (const ByteVector& b : sink.blocks) sizes.push_back(b.size());
    EXPECT_EQ(sizes, r.blocks) << r.length << " bytes";
  }
}

TEST(WriteEncodedText, FailingSinkReturnsFalseAfterTheFirstBlock) {
  const ByteVector text(2000, 'x');
  // Blocks count from 0, so the first 512 bytes are recorded and the second block fails. The
  // failure must come back as false, with no further block recorded.
  RecordingSink sink(/*failOnBlock=*/1);
  EXPECT_FALSE(WriteEncodedText(kEucJp, kLineEndCrLf, sink, text.data(), 0, 2000, false));
  ASSERT_EQ(sink.blocks.size(), 1u);
  EXPECT_EQ(sink.blocks[0].size(), 512u);
}

TEST(WriteEncodedText, RangeInsideTheText) {
  const ByteVector t = Bytes("ab\x82\xA0\ncd");
  RecordingSink sink;
  // The range is half-open, in byte offsets: 2 to 5 covers 82 A0 and the LF, and both ends fall
  // between characters.
  ASSERT_TRUE(WriteEncodedText(kEucJp, kLineEndLf, sink, t.data(), 2, 5, false));
  EXPECT_EQ(Hex(sink.All()), Hex(Bytes("\xA4\xA2\n")));
}

// Internal text of random Japanese-like characters: ASCII, controls, kana,
// JIS X 0208 pairs, line ends.
ByteVector RandomInternalText(std::mt19937& rng, size_t chars, bool withUnmappable) {
  ByteVector out;
  std::uniform_int_distribution<int> pick(0, 9), jis(0x21, 0x7E), kana(0xA1, 0xDF),
      ascii(0x20, 0x7E);
  for (size_t i = 0; i < chars; ++i) {
    switch (pick(rng)) {
      case 0: out.push_back('\n'); break;
      case 1: out.push_back(uint8_t(kana(rng))); break;
      case 2: out.push_back('\t'); break;
      case 3: out.push_back(uint8_t(ascii(rng))); break;
      case 4:
        // This pair does not survive a round trip, as EUC and JIS replace it. Without it, this
        // case falls through and makes one more JIS X 0208 pair.
        if (withUnmappable) {
          out.push_back(0xF0);
          out.push_back(0x40);
          break;
        }
        [[fallthrough]];
      default: {
        const uint16_t s = JisToShiftJis(uint16_t(jis(rng) << 8 | jis(rng)));
        out.push_back(uint8_t(s >> 8));
        out.push_back(uint8_t(s));
      }
    }
  }
  return out;
}

TEST(WriteEncodedText, RoundTripsThroughEveryEncodingAndLineEnd) {
  std::mt19937 rng(20261220);
  for (int trial = 0; trial < 20; ++trial) {
    const ByteVector text = RandomInternalText(rng, 600, false);
    RecordingSink wideSink;
    ASSERT_TRUE(WriteEncodedText(kShiftJis, kLineEndLf, wideSink, text.data(), 0,
                                 uint32_t(text.size()), true));
    // Written as Shift_JIS with LF, internal text keeps its form, so this is the internal text
    // with its kana widened: what decoding must give back whenever widening was on.
    const ByteVector widened = wideSink.All();
    for (int kind : {kShiftJis, kJis, kEucJp}) {
      for (int lineEnd : {kLineEndCrLf, kLineEndLf, kLineEndCr}) {
        for (bool widen : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << "kind " << kind << ", line end " << lineEnd << ", widen " << widen);
          RecordingSink sink;
          ASSERT_TRUE(
              WriteEncodedText(kind, lineEnd, sink, text.data(), 0, uint32_t(text.size()), widen));
          const ByteVector encoded = sink.All();
          // With keepCrLf false the decoded text is no longer than its source, since pairs stay
          // two bytes and line ends shrink to one LF, so the encoded size is room enough.
          ByteVector decoded(encoded.size());
          const uint32_t n = DecodeText(kind, false, decoded.data(), encoded.data(),
                                        uint32_t(encoded.size()), nullptr, nullptr);
          decoded.resize(n);
          ASSERT_EQ(Hex(decoded), Hex(widen ? widened : text));
        }
      }
    }
  }
}

TEST(WidenKanaBuffer, MatchesTheShiftJisWriterWithWidening) {
  std::mt19937 rng(7);
  const ByteVector text = RandomInternalText(rng, 2000, true);
  uint32_t kana = 0;
  // This also counts trail bytes in the kana range, so it is an upper bound. A kana grows by at
  // most one byte, from B1 to 83 41 for example, which makes text size plus this count sufficient.
  for (uint8_t b : text) kana += (b >= 0xA1 && b <= 0xDF);
  ByteVector dest(text.size() + kana);
  const uint32_t n = WidenKanaBuffer(dest.data(), text.data(), uint32_t(text.size()));
  dest.resize(n);
  RecordingSink sink;
  // LF line ends keep the writer from changing anything but the kana, which is all the buffer
  // function does. Unmappable pairs can take part because Shift_JIS output keeps them.
  ASSERT_TRUE(
      WriteEncodedText(kShiftJis, kLineEndLf, sink, text.data(), 0, uint32_t(text.size()), true));
  EXPECT_EQ(Hex(dest), Hex(sink.All()));
}
