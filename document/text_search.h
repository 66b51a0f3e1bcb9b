#pragma once
// The document's side of the text search: finding a pattern from an offset
// forwards or backwards, whole-word tests, and the find dialog's suggestion.
//
// Word characters are ASCII digits and letters and the half-width katakana
// letters 0xA6-0xDF; every other byte, and every double-byte character,
// separates words.

#include <cstdint>
#include <string>
#include <string_view>

#include "document/laid_out_text.h"

// Longest suggestion GetFindSeed hands to the find dialog.
inline constexpr uint32_t kMaxFindSeedBytes = 255;

// Searches from pos inclusive, towards the end when `down`, else towards the
// start; on success stores the match's start in pos. A match starts on a
// character start, compares with CompareTextExact (matchCase) or
// CompareTextFolded, and with wholeWord has a separator or the text's edge on
// both sides. An empty pattern or one longer than the text never matches.
bool FindText(const LaidOutText& text, TextPos& pos, std::string_view what, bool down,
              bool matchCase, bool wholeWord);

// The printable text from `from` up to `to`, stopping at the first TAB, line
// end or other control byte, at most kMaxFindSeedBytes bytes and never half a
// character.
std::string GetFindSeed(const LaidOutText& text, TextPos from, TextPos to);

// Whether the character at pos separates words; TRUE at the text's end.
bool IsWordBreakAt(const LaidOutText& text, TextPos pos);
// Whether [from, to) has a separator or the text's start before it and a
// separator or the text's end after it.
bool IsWholeWordAt(const LaidOutText& text, TextPos from, TextPos to);
