/*
 * Checks the text search, the word-break tests and the find seed in two ways: on short texts with
 * the answers spelled out, and against the plain versions in `reference` on random texts. Each
 * text goes through a LaidOut, whose View() is handed to the functions under test and whose
 * Reference() is handed to the plain ones. Positions are byte offsets, and FindText takes its
 * start and gives back the match in the same variable. The random rounds share one generator with
 * a fixed seed, so a failing round comes back on the next run.
 */
#include "document/text_search.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/document/laid_out.h"
#include "tests/document/random_text.h"

namespace {
constexpr uint32_t kNone = UINT32_MAX;

// Start of the match FindText reports from `from`, or kNone.
uint32_t Find(const LaidOut& laid, uint32_t from, const std::string& what, bool down,
              bool matchCase = true, bool wholeWord = false) {
  // The value left here counts as a match only when the call returned true.
  TextPos pos = from;
  return FindText(laid.View(), pos, what, down, matchCase, wholeWord) ? pos : kNone;
}
}  // namespace

TEST(FindText, Rules) {
  struct Row {
    const char* name;
    std::string text;
    uint32_t from;
    std::string what;
    bool down, matchCase, wholeWord;
    // Offset of the first byte of the match, or kNone.
    uint32_t found;
  };
  // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
  // would stop at "ab".
  const std::string nul("ab\0ab", 5);
  // A search down may match at `from` itself. A search up judges a match by where it starts: in
  // "xxabcxx" from 3 the match at 2 counts, although it runs on to offset 5.
  const Row rows[] = {
      {"down finds at the start", "ABAB", 0, "AB", true, true, false, 0},
      {"down from one after a match", "ABAB", 1, "AB", true, true, false, 2},
      {"down past the last match", "ABAB", 3, "AB", true, true, false, kNone},
      {"overlapping matches", "aaa", 1, "aa", true, true, false, 1},
      {"overlap runs out", "aaa", 2, "aa", true, true, false, kNone},
      {"match at the very end", "xyzab", 0, "ab", true, true, false, 3},
      {"up from the end", "abxab", 5, "ab", false, true, false, 3},
      {"up finds a match ending beyond the start point", "xxabcxx", 3, "abc", false, true, false,
       2},
      {"up from inside the first match", "abcab", 1, "ab", false, true, false, 0},
      {"up start clipped to the last fit", "abcd", 4, "cd", false, true, false, 2},
      {"folded finds upper case", "xABCx", 0, "abc", true, false, false, 1},
      {"folded finds mixed case", "xAbCx", 0, "aBc", true, false, false, 1},
      {"exact skips other case", "ABC abc", 0, "abc", true, true, false, 4},
      {"trail byte 0x41 is not an A", "\x83\x41", 0, "A", true, true, false, kNone},
      {"trail byte 0x61 is not folded into A", "\x83\x61", 0, "A", true, false, false, kNone},
      {"up skips a trail byte 0x41", "A\x83\x41", 3, "A", false, false, false, 0},
      {"double-byte pattern", "a\x82\xA0\x82\xA2", 0, "\x82\xA2", true, true, false, 3},
      {"double-byte pattern not at a second byte", "\x88\x82\xA0", 0, "\x82\xA0", true, true, false,
       kNone},
      {"pattern crosses a line end", "abc\ndef", 0, "c\nd", true, true, false, 2},
      {"match after a NUL", nul, 2, "ab", true, true, false, 3},
      {"empty pattern", "abc", 0, "", true, true, false, kNone},
      {"pattern longer than the text", "ab", 0, "abc", true, true, false, kNone},
      {"empty text", "", 0, "a", true, true, false, kNone},
      {"whole word between spaces", "the cat sat", 0, "cat", true, true, true, 4},
      {"whole word before a period", "cat.", 0, "cat", true, true, true, 0},
      {"whole word at a line end", "a cat\nb", 0, "cat", true, true, true, 2},
      {"not a word inside cats", "cats", 0, "cat", true, true, true, kNone},
      {"not a word inside concat", "concat", 0, "cat", true, true, true, kNone},
      {"whole word next to double-byte characters",
       "\x82\xA0"
       "cat\x82\xA0",
       0, "cat", true, true, true, 2},
      {"whole word after a trail byte that looks like a letter",
       "\x83\x41"
       "cat",
       0, "cat", true, true, true, 2},
      {"half-width katakana are word characters",
       "\xB1"
       "cat",
       0, "cat", true, true, true, kNone},
      {"whole word skips to the next fit", "cats cat", 0, "cat", true, false, true, 5},
  };
  for (const Row& r : rows) {
    // A failure in the loop reports the same source line for each row, so the trace adds the row's
    // name.
    SCOPED_TRACE(r.name);
    const LaidOut laid(r.text, 10, 8);
    EXPECT_EQ(Find(laid, r.from, r.what, r.down, r.matchCase, r.wholeWord), r.found);
  }
}

TEST(FindText, FailureLeavesThePositionAlone) {
  const LaidOut laid("abc", 10, 8);
  // The start is 1 and not 0, so that a failed search which reset the position to 0 would show.
  TextPos pos = 1;
  EXPECT_FALSE(FindText(laid.View(), pos, "x", true, true, false));
  EXPECT_EQ(pos, 1u);
}

TEST(FindText, WordBreaks) {
  const LaidOut laid(
      "a \x82\xA0"
      "b\xB1\xA5",
      10, 8);
  const LaidOutText t = laid.View();
  // The text is a, a space, the pair 82 A0 at 2 and 3, then b, B1 and A5. Both bytes of the pair
  // answer as breaks, B1 belongs to a word and A5 does not, and the end of the text is a break
  // too.
  const bool expected[] = {false, true,  true, true,
                           false, false, true, true};  // offsets 0..7 (7 is the end)
  for (TextPos pos = 0; pos <= 7; ++pos) EXPECT_EQ(IsWordBreakAt(t, pos), expected[pos]) << pos;
  EXPECT_TRUE(IsWholeWordAt(t, 0, 1));
  EXPECT_FALSE(IsWholeWordAt(t, 4, 5));  // b is followed by the kana letter
}

TEST(GetFindSeed, StopsAtTheFirstUnprintableByte) {
  // The pair lies at 2 and 3, B1 at 4, the space at 5, c at 6, the tab at 7, d at 8, the line feed
  // at 9 and e at 10.
  const LaidOut laid("ab\x82\xA0\xB1 c\td\ne", 20, 8);
  const LaidOutText t = laid.View();
  EXPECT_EQ(GetFindSeed(t, 0, 11), "ab\x82\xA0\xB1 c");
  EXPECT_EQ(GetFindSeed(t, 3, 4), "\x82\xA0");  // a start on a second byte moves back
  EXPECT_EQ(GetFindSeed(t, 2, 3), "");          // the end moves back onto the start
  EXPECT_EQ(GetFindSeed(t, 5, 5), "");
  EXPECT_EQ(GetFindSeed(t, 8, 11), "d");
}

TEST(GetFindSeed, LimitedTo255Bytes) {
  const LaidOut printable(std::string(300, 'p'), 80, 8);
  EXPECT_EQ(GetFindSeed(printable.View(), 0, 300), std::string(255, 'p'));
  std::string text(254, 'p');
  text += "\x82\xA0";
  const LaidOut pair(text, 80, 8);
  EXPECT_EQ(GetFindSeed(pair.View(), 0, 256), std::string(254, 'p'));  // the pair would need 256
}

TEST(FindText, MatchesThePlainSearch) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> size(1, 700), percent(0, 99), patternLength(1, 6);
  // 300 rounds of 12 trials in 8 modes compare 28,800 searches.
  for (int round = 0; round < 300; ++round) {
    const auto flavour = round % 3 == 2 ? test_text::Flavour::kRaw : test_text::Flavour::kDecoded;
    // The second argument runs from 2 to 61. As 60 is a multiple of 3, a given value keeps its
    // flavour: the raw rounds get 4, 7 and so on up to 61.
    const LaidOut laid(test_text::Random(rng, size_t(size(rng)), flavour), 2 + round % 60, 8);
    const reference::Laid r = laid.Reference();
    const auto length = uint32_t(laid.text.size());
    // Both ends are included, so a search can also start at the end of the text, behind its last
    // byte.
    std::uniform_int_distribution<uint32_t> offset(0, length);
    for (int trial = 0; trial < 12; ++trial) {
      // Mostly pieces of the text itself (so that matches exist), with the
      // case of letters flipped at times; otherwise random pieces of text.
      std::string what;
      const uint32_t at = offset(rng), n = uint32_t(patternLength(rng));
      if (percent(rng) < 75 && at + n <= length) {
        // The piece is cut at any byte, so it may begin or end with half of a pair.
        what.assign(laid.text.begin() + at, laid.text.begin() + at + n);
        if (percent(rng) < 30) {
          // Flipping 0x20 turns 0x41 (A) into 0x61 (a) and back. The cast matters because isalpha
          // is undefined for negative values, which bytes from 0x80 up are where char is signed.
          for (char& c : what) c = char(std::isalpha(uint8_t(c)) ? c ^ 0x20 : c);
        }
      } else {
        const auto piece = test_text::Random(rng, n, test_text::Flavour::kRaw);
        what.assign(piece.begin(), piece.end());
      }
      const TextPos from = offset(rng);
      for (int mode = 0; mode < 8; ++mode) {
        // Each bit of mode is one option: mode 5 is 101 in binary, a whole-word search down that
        // ignores case.
        const bool down = mode & 1, matchCase = mode & 2, wholeWord = mode & 4;
        TextPos fast = from, plain = from;
        const bool found = FindText(laid.View(), fast, what, down, matchCase, wholeWord);
        ASSERT_EQ(found, reference::FindText(r, plain, what, down, matchCase, wholeWord))
            << "round " << round << " from " << from << " mode " << mode;
        // Compared after a failed search too, when the position must not have moved.
        ASSERT_EQ(fast, plain) << "round " << round << " from " << from << " mode " << mode;
      }
    }
    for (int trial = 0; trial < 20; ++trial) {
      const TextPos a = offset(rng), b = offset(rng);
      ASSERT_EQ(GetFindSeed(laid.View(), std::min(a, b), std::max(a, b)),
                reference::GetFindSeed(r, std::min(a, b), std::max(a, b)));
      ASSERT_EQ(IsWordBreakAt(laid.View(), a), reference::IsWordBreakAt(r, a));
    }
  }
}

TEST(FindText, LongTextsCrossTheVectorBlocks) {
  // Matches placed at every offset of the last 130 bytes and of the first
  // 130, in both directions, against a filler full of near misses.
  for (uint32_t place = 0; place < 260; ++place) {
    std::string text(600, 'x');
    // The filler reads nxxnxx and so on, which differs from the pattern "nex" in the middle byte
    // only.
    for (size_t i = 0; i < text.size(); i += 3) text[i] = 'n';
    // Places 0 to 129 are offsets from the start. Places 130 to 259 run back from 597, the last
    // offset where three bytes fit into 600, down to 468.
    const uint32_t at = place < 130 ? place : uint32_t(text.size()) - 3 - (place - 130);
    text.replace(at, 3, "nEx");
    const LaidOut laid(text, 80, 8);
    const reference::Laid r = laid.Reference();
    for (bool down : {true, false}) {
      for (bool matchCase : {true, false}) {
        TextPos fast = down ? 0 : uint32_t(text.size()), plain = fast;
        const bool found = FindText(laid.View(), fast, "nex", down, matchCase, false);
        ASSERT_EQ(found, reference::FindText(r, plain, "nex", down, matchCase, false)) << at;
        // The capital E in the text rules out an exact match, and the filler holds no e, so the
        // only match is the folded one at `at`.
        ASSERT_EQ(found, !matchCase) << at;
        if (found) {
          ASSERT_EQ(fast, at);
        }
      }
    }
  }
}
