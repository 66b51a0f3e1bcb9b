/*
 * Checks how the encoding of a byte string is guessed from its escape sequences, its high bytes
 * and the caller's preference. The detector returns one packed value holding a set of candidates
 * and a single guess, which the tests take apart or build for comparison. Further tests pin the
 * rounding of the shares that decide between JIS and the 8-bit encodings, and the step from a
 * packed value to an encoding kind.
 */
#include "codec/detect_encoding.h"

#include <gtest/gtest.h>

#include "tests/codec/bytes.h"

namespace {
// One bit for each encoding, so that candidates combine with |; a guess is a single bit, or 0 when
// the text gives no evidence.
constexpr uint16_t S = 1, J = 2, E = 4;

struct Case {
  const char* name;
  std::string text;
  bool preferWindowsText;
  uint16_t candidates, guess;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kJisLine = "\x1B$B\x24\x22\x1B(B";  // ESC $ B あ ESC ( B
}  // namespace

TEST(DetectEncoding, DecisionTable) {
  // A4 A2 A4 A4 is valid both as Shift_JIS half-width kana and as EUC hiragana; EUC wins unless
  // Windows text is preferred. An escape counts only with two bytes after its ESC, so a final ESC
  // ( leaves the JIS bit unset.
  const Case cases[] = {
      {"empty", "", false, 0, 0},
      {"plain ASCII", "hello\r\n", false, 0, 0},
      {"escapes only", kJisLine + "abc", false, J, J},
      {"EUC kana share decides", "x\xA4\xA2\xA4\xA4", false, S | E, E},
      {"preference for Windows text", "x\xA4\xA2\xA4\xA4", true, S | E, S},
      {"only Shift_JIS passes", "\x82\xA0", false, S, S},
      {"both pass, no kana", "\x8E\xB1", false, S | E, S},
      {"neither passes", "a\xFF", false, S | E, S},
      {"neither passes, with escapes", "\x1B(Ba\xFF", false, J, J},
      {"ESC in the last two bytes is no escape", "a\xFF\x1B(", false, S | E, S},
      {"only EUC passes", "\xA4\xA2\xB0\xA1\xFE\xFE", false, E, E},
      {"EUC first byte last is accepted", "\xA4\xA2\xA4", false, S | E, E},
      {"Shift_JIS lead last is accepted", "\x82\xA0\x82", false, S, S},
      {"mostly Shift_JIS with one stray escape", Repeat("\x82\xA0\x83\x41", 20) + "\x1B(B", false,
       S | J | E, S},
      {"JIS with a few 8-bit bytes", Repeat(kJisLine, 10) + "\x82\xA0", false, S | J | E, J},
      {"JIS with 8-bit bytes, Windows text preferred", Repeat(kJisLine, 10) + "\x82\xA0", true,
       S | J | E, S},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteVector t = Bytes(c.text);
    const DetectionResult r = DetectEncoding(t.data(), uint32_t(t.size()), c.preferWindowsText);
    EXPECT_EQ(CandidatesOf(r), c.candidates);
    EXPECT_EQ(GuessOf(r), c.guess);
  }
}

TEST(DetectEncoding, EscapeAndHighSharesRoundHalfUp) {
  // 200 bytes with one escape sequence (1.5 %, rounded to 2 %) and valid
  // Shift_JIS pairs: with 4 high bytes (2 %) the escapes still win; with 6 (3 %)
  // they do not. Truncating would give 1 % for the escapes and lose the first.
  struct Row {
    int pairs;
    uint16_t guess;
  };
  for (const Row r : {Row{2, J}, Row{3, S}}) {
    const std::string text =
        "\x1B(B" + std::string(197 - 2 * r.pairs, 'a') + Repeat("\x82\xA0", r.pairs);
    ASSERT_EQ(text.size(), 200u);
    const ByteVector t = Bytes(text);
    // All three candidates stay set although 82 A0 is not valid EUC: escapes together with high
    // bytes keep every encoding possible, and only the guess changes. At 2 % each, the tie goes to
    // JIS.
    EXPECT_EQ(DetectEncoding(t.data(), 200, false), MakeDetectionResult(S | J | E, r.guess))
        << r.pairs << " pairs";
  }
}

// An empty detection counts as sure and falls back to Shift_JIS; two candidates make the guess
// unsure.
TEST(DetectEncoding, GuessTurnsIntoAKind) {
  EXPECT_EQ(GuessedKind(0), kShiftJis);
  EXPECT_EQ(GuessedKind(MakeDetectionResult(J, J)), kJis);
  EXPECT_EQ(GuessedKind(MakeDetectionResult(S | E, E)), kEucJp);
  EXPECT_TRUE(IsSureDetection(0));
  EXPECT_FALSE(IsSureDetection(MakeDetectionResult(S | E, S)));
}
