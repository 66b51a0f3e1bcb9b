/*
 * Checks how Shift_JIS, JIS and EUC-JP bytes become internal text, which is Shift_JIS with LF line
 * ends unless CR LF is asked for. Most cases go through one helper that gives the decoder room for
 * growth and returns the text with the reported line end kind and kana count, which the tables
 * compare with expected values. Other tests call the decoder directly, to decode in place and to
 * stop at truncated sequences. The last two cover functions that rework a finished buffer: one
 * ends it as a C string, the other expands line ends within a fixed capacity.
 */
#include "codec/decode_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/codec/bytes.h"

namespace {
struct Decoded {
  ByteVector text;
  int16_t lineEnd;
  uint32_t kana;
};

Decoded Decode(int kind, const std::string& source, bool keepCrLf = false) {
  const ByteVector src = Bytes(source);
  // A lone LF or CR can grow to CR LF, so the output may need twice the source size; the extra
  // byte keeps the buffer non-empty for an empty source.
  ByteVector dest(src.size() * 2 + 1);
  // No case expects a kana count of 99, so a count that the decoder leaves unset fails the
  // comparison.
  Decoded d{{}, 99, 99};
  const uint32_t n = DecodeText(kind, keepCrLf, dest.data(), src.data(), uint32_t(src.size()),
                                &d.lineEnd, &d.kana);
  d.text.assign(dest.begin(), dest.begin() + n);
  return d;
}

struct Case {
  const char* name;
  int kind;
  std::string source;
  std::string expected;
  uint32_t kana = 0;
};
}  // namespace

TEST(DecodeText, LineEndKinds) {
  struct Row {
    const char* name;
    std::string source;
    int16_t kind;
    std::string text;
  };
  // Text without a line end reports CR LF. LF CR LF is read as an LF followed by a CR LF pair, so
  // it gives two LFs and counts as mixed.
  const Row rows[] = {
      {"empty", "", kLineEndCrLf, ""},
      {"no line end", "AB", kLineEndCrLf, "AB"},
      {"CR LF", "A\r\nB\r\n", kLineEndCrLf, "A\nB\n"},
      {"LF", "A\nB", kLineEndLf, "A\nB"},
      {"CR", "A\rB\r", kLineEndCr, "A\nB\n"},
      {"mixed CR LF and LF", "A\r\nB\n", kLineEndMixed, "A\nB\n"},
      {"LF CR LF is two line ends", "A\n\r\nB", kLineEndMixed, "A\n\nB"},
      {"CR as last byte", "A\r", kLineEndCr, "A\n"},
  };
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.name << ", kind " << kind);
      const Decoded d = Decode(kind, r.source);
      EXPECT_EQ(Hex(d.text), Hex(Bytes(r.text)));
      EXPECT_EQ(d.lineEnd, r.kind);
    }
  }
}

// An existing CR LF must not be doubled: A CR B CR LF grows only from 5 to 6 bytes. In the JIS
// text the line end does not leave kanji mode, so the second 24 22 still decodes to 82 A0.
TEST(DecodeText, KeepCrLfWritesCrLfForEveryLineEnd) {
  EXPECT_EQ(Hex(Decode(kShiftJis, "A\nB", true).text), Hex(Bytes("A\r\nB")));
  EXPECT_EQ(Hex(Decode(kShiftJis, "A\rB\r\n", true).text), Hex(Bytes("A\r\nB\r\n")));
  EXPECT_EQ(Hex(Decode(kJis, "\x1B$B\x24\x22\n\x24\x22", true).text),
            Hex(Bytes("\x82\xA0\r\n\x82\xA0")));
}

TEST(DecodeText, CharactersOfEachEncoding) {
  // The explicit length keeps the NUL; built from the literal alone, the string would end after A.
  const std::string nul("A\0B", 3);
  // A lead byte or escape that cannot be completed becomes one space, and decoding resumes at the
  // very next byte: EUC 8F B0 A1 gives a space for 8F, then B0 A1 converts to 88 9F. Some literals
  // are split because a hex escape would otherwise swallow a following letter such as A.
  const Case cases[] = {
      {"SJIS pair copied", kShiftJis, "\x82\xA0", "\x82\xA0"},
      {"SJIS lead before space", kShiftJis, "\x82\x20", "  "},
      {"SJIS lead as last byte", kShiftJis, "A\x82", "A "},
      {"SJIS lead before CR LF", kShiftJis, "\x82\r\n", " \n"},
      {"SJIS kana counted", kShiftJis, "\xB1\xDE", "\xB1\xDE", 2},
      {"SJIS trail-range kana not counted", kShiftJis, "\x83\xB1", "\x83\xB1", 0},
      {"SJIS stray bytes kept", kShiftJis, "\x80\xA0\xFD\xFF", "\x80\xA0\xFD\xFF"},
      {"SJIS ESC and controls kept", kShiftJis, "\x1B\t\x0C\x1A\x7F", "\x1B\t\x0C\x1A\x7F"},
      {"SJIS NUL kept", kShiftJis, nul, nul},
      {"EUC pair converted", kEucJp, "\xA4\xA2", "\x82\xA0"},
      {"EUC kana", kEucJp, "\x8E\xB1", "\xB1", 1},
      {"EUC single shift before ASCII", kEucJp, "\x8E\x41", " A"},
      {"EUC single shift last", kEucJp, "\x8E", " "},
      {"EUC JIS X 0212", kEucJp, "\x8F\xB0\xA1", " \x88\x9F"},
      {"EUC first byte alone", kEucJp,
       "\xA4"
       "A",
       " A"},
      {"EUC first byte last", kEucJp, "A\xA4", "A "},
      {"EUC other lead bytes", kEucJp, "\x81\x9F", "  "},
      {"EUC stray bytes kept", kEucJp, "\x80\xA0\xFF", "\x80\xA0\xFF"},
      {"EUC NUL kept", kEucJp, nul, nul},
      {"JIS kanji", kJis, "\x1B$B\x24\x22\x1B(B", "\x82\xA0"},
      {"JIS old kanji designation", kJis, "\x1B$@\x30\x21\x1B(J", "\x88\x9F"},
      {"JIS katakana", kJis, "\x1B(I\x31\x1B(B", "\xB1", 1},
      {"JIS katakana already 8-bit", kJis, "\x1B(I\xB1\x60", "\xB1 ", 1},
      {"JIS unknown escape", kJis, "\x1B$(D", " $(D"},
      {"JIS ESC near the end", kJis, "A\x1B(", "A ("},
      {"JIS ESC last", kJis, "A\x1B", "A "},
      {"JIS kanji mode kept across lines", kJis, "\x1B$B\x24\x22\r\n\x24\x22",
       "\x82\xA0\n\x82\xA0"},
      {"JIS kanji half pair", kJis, "\x1B$B\x24 \x24", "   "},
      {"JIS kanji space", kJis, "\x1B$B \x24\x22", " \x82\xA0"},
      {"JIS 8-bit in ASCII mode", kJis, "\xB1", " "},
      {"JIS SO SI pass through", kJis, "\x0E\x0F", "\x0E\x0F"},
      {"JIS NUL kept in kanji mode", kJis, "\x1B$B" + nul, " " + nul.substr(1, 1) + " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.kind, c.source);
    EXPECT_EQ(Hex(d.text), Hex(Bytes(c.expected)));
    EXPECT_EQ(d.kana, c.kana);
  }
}

// Decoding in place works only while writing does not overtake reading. Here 15 source bytes
// shrink to 12, as CR LF and the two-byte EUC kana each become one byte.
TEST(DecodeText, InPlaceGivesTheSameResultAndOutputsAreOptional) {
  const std::string source = "\xA4\xA2\r\n\x8E\xB1xyz\r\r\n\x8F\xB0\xA1";
  const Decoded expected = Decode(kEucJp, source);
  ByteVector buffer = Bytes(source);
  const uint32_t n = DecodeText(kEucJp, false, buffer.data(), buffer.data(),
                                uint32_t(buffer.size()), nullptr, nullptr);
  buffer.resize(n);
  EXPECT_EQ(Hex(buffer), Hex(expected.text));
}

TEST(DecodeText, NeverReadsPastTheSource) {
  // Each source ends in a truncated sequence; the byte after it would pair.
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    // A final CR belongs here too, since telling it from CR LF takes a look at the next byte.
    for (const std::string& source :
         {std::string("\x82"), std::string("\x8E"), std::string("\xA4"), std::string("\x1B$"),
          std::string("\x1B$B\x24"), std::string("\r")}) {
      ByteVector heap(source.begin(), source.end());  // exact size, so ASan sees overreads
      ByteVector dest(2 * heap.size() + 2);
      DecodeText(kind, true, dest.data(), heap.data(), uint32_t(heap.size()), nullptr, nullptr);
    }
  }
}

TEST(TerminateAsString, NulBecomesSpace) {
  ByteVector b = {'A', 0, 'B', 'x'};
  // The length leaves out the terminator: the x at index 3 is overwritten, so the buffer must hold
  // one byte more than the length.
  TerminateAsString(b.data(), 3);
  EXPECT_EQ(Hex(b), Hex(ByteVector{'A', ' ', 'B', 0}));
}

TEST(ExpandLineEndsToCrLf, FitsOrDropsTheLastCharacter) {
  struct Row {
    const char* name;
    std::string text;
    uint32_t capacity;
    std::string result;
    bool fits;
  };
  // Capacity includes the terminating NUL. A LF B expands to 4 bytes plus NUL, so 5 is enough; AB
  // LF would need 5 but has 4, so it ends after the CR and the call returns false.
  const Row rows[] = {
      {"enough room", "A\nB\rC", 16, "A\r\nB\r\nC", true},
      {"pairs stay", "A\r\nB", 6, "A\r\nB", true},
      {"exactly enough", "A\nB", 5, "A\r\nB", true},
      {"no spare byte", "A\nB\rC", 6, "A\r\nB\r", false},
      {"lone LF last without room", "AB\n", 4, "AB\r", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The non-zero fill means that the string read back below ends only where a NUL was really
    // written, also when the text did not fit.
    ByteVector b(r.capacity, 0xEE);
    std::memcpy(b.data(), r.text.c_str(), r.text.size() + 1);
    EXPECT_EQ(ExpandLineEndsToCrLf(b.data(), r.capacity), r.fits);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data())), r.result);
  }
}
