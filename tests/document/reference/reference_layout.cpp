/*
 * Lays out Shift_JIS text into wrapped display lines and answers questions about positions, cells,
 * words and matches by walking bytes. LayoutText runs first: its table of line starts goes into a
 * Laid, whose wrap and tab must be the values it was built with. The other functions keep no state
 * and rescan from a line start, which never falls inside a double-byte character, so lead and
 * second bytes can be told apart from there.
 */
#include "tests/document/reference/reference_layout.h"

#include <algorithm>

#include "codec/sjis_bytes.h"
#include "codec/text_compare.h"

namespace reference {
namespace {
constexpr uint8_t kTab = 0x09, kLf = 0x0A;

bool IsPair(const Bytes& t, uint32_t q) { return IsLeadByte(t[q]) && q + 1 < t.size(); }

// A TAB that overruns the wrap is clipped to the cells left: with wrap 10 and tab 8, one at column
// 8 gets 2. On a full line it gets 0.
int TabCells(const Laid& t, int c) { return std::min(t.tab - c % t.tab, t.wrap - c); }

bool IsPrintable(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }

// Half-width katakana count from 0xA6, since 0xA1 to 0xA5 are punctuation.
bool IsWordByte(uint8_t b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         (b >= 0xA6 && b <= 0xDF);
}
}  // namespace

// Line i spans starts[i] to starts[i + 1], so the table closes with the text length; empty text
// gives an empty table. The wrap must be at least 2, or a pair would push its line's start twice.
std::vector<uint32_t> LayoutText(const Bytes& t, int wrap, int tab) {
  std::vector<uint32_t> s;
  const uint32_t length = uint32_t(t.size());
  if (length == 0) return s;
  s.push_back(0);
  int c = 0;
  uint32_t p = 0;
  while (p < length) {
    const uint8_t b = t[p++];
    int w;
    if (IsLeadByte(b) && p < length) {
      ++p;
      w = 2;
    } else if (b == kTab) {
      w = tab - c % tab;
    } else {
      w = 1;
    }
    if (b != kLf && c + w <= wrap) {
      // An overflowing TAB or any LF stays on the line it ends, so the next line starts after it.
      c += w;
    } else if (b == kLf || b == kTab) {
      s.push_back(p);
      c = 0;
    } else {
      // Only one- and two-byte characters get here, where cells equal bytes, so stepping back w
      // finds the character's first byte.
      s.push_back(p - uint32_t(w));
      c = w;
    }
  }
  // After a final LF the end is already in the table, and no empty line is added.
  if (s.back() < p) s.push_back(p);
  return s;
}

int32_t LineOfTextPos(const Laid& t, TextPos pos) {
  const int32_t n = t.LineCount();
  if (pos == t.text.size()) return n;
  for (int32_t line = 0; line < n; ++line) {
    if (t.starts[line + 1] > pos) return line;
  }
  return n;
}

// A column inside a wide character or TAB yields that character's start; one past the line's cells
// yields the next line's start.
TextPos DisplayPosToTextPos(const Laid& t, DisplayPos p) {
  if (p.line == t.LineCount()) return TextPos(t.text.size());
  int c = 0;
  uint32_t q = t.starts[p.line];
  const uint32_t e = t.starts[p.line + 1];
  while (q < e) {
    const uint8_t b = t.text[q];
    int w = 1, bytes = 1;
    if (b == kTab) {
      w = TabCells(t, c);
    } else if (IsPair(t.text, q)) {
      w = bytes = 2;
    }
    if (c + w > p.column) return q;
    c += w;
    q += uint32_t(bytes);
  }
  return e;
}

DisplayPos TextPosToDisplayPos(const Laid& t, TextPos pos) {
  const int32_t line = LineOfTextPos(t, pos);
  if (line == t.LineCount()) return {0, line};
  int c = 0;
  bool secondNext = false;
  // Here q + 1 is still inside the text, so a lead byte needs no check for a partner. A second
  // byte counts one cell even if its value is TAB.
  for (uint32_t q = t.starts[line]; q < pos; ++q) {
    if (secondNext) {
      ++c;
      secondNext = false;
    } else if (IsLeadByte(t.text[q])) {
      ++c;
      secondNext = true;
    } else if (t.text[q] == kTab) {
      c += TabCells(t, c);
    } else {
      ++c;
    }
  }
  return {c, line};
}

bool IsSecondByte(const Laid& t, TextPos pos) {
  if (pos == t.text.size()) return false;
  bool flag = false;
  for (uint32_t q = t.starts[LineOfTextPos(t, pos)]; q < pos; ++q) {
    flag = flag ? false : IsLeadByte(t.text[q]);
  }
  return flag;
}

// Emits one char per cell, so an index into the string is a column.
std::string DisplayLineText(const Laid& t, int32_t line) {
  std::string out;
  if (line == t.LineCount()) return out;
  int c = 0;
  for (uint32_t q = t.starts[line]; q < t.starts[line + 1]; ++q) {
    const uint8_t b = t.text[q];
    if (b == kTab) {
      const int k = TabCells(t, c);
      out.append(size_t(k), ' ');
      c += k;
    } else if (IsPair(t.text, q)) {
      const uint8_t second = t.text[++q];
      out += IsTrailByte(second) ? char(b) : ' ';
      out += IsTrailByte(second) ? char(second) : ' ';
      c += 2;
    } else {
      out += IsPrintable(b) ? char(b) : ' ';
      ++c;
    }
  }
  return out;
}

// Each cell holds its distance from its character's first cell: a TAB of three cells gives 0, 1,
// 2.
std::vector<uint8_t> DisplayLineMap(const Laid& t, int32_t line) {
  std::vector<uint8_t> out;
  if (line == t.LineCount()) return out;
  int c = 0;
  for (uint32_t q = t.starts[line]; q < t.starts[line + 1]; ++q) {
    if (t.text[q] == kTab) {
      const int k = TabCells(t, c);
      for (int i = 0; i < k; ++i) out.push_back(uint8_t(i));
      c += k;
    } else if (IsPair(t.text, q)) {
      out.push_back(0);
      out.push_back(1);
      ++q;
      c += 2;
    } else {
      out.push_back(0);
      ++c;
    }
  }
  return out;
}

bool IsWordBreakAt(const Laid& t, TextPos pos) {
  if (pos == t.text.size()) return true;
  // A Shift_JIS lead byte is not a word byte, so every double-byte character counts as a break.
  if (IsSecondByte(t, pos)) --pos;
  return !IsWordByte(t.text[pos]);
}

bool IsWholeWordAt(const Laid& t, TextPos from, TextPos to) {
  return (from == 0 || IsWordBreakAt(t, from - 1)) && IsWordBreakAt(t, to);
}

bool FindText(const Laid& t, TextPos& pos, const std::string& what, bool down, bool matchCase,
              bool wholeWord) {
  const uint32_t length = uint32_t(t.text.size()), len = uint32_t(what.size());
  if (length == 0 || len == 0 || length < len) return false;
  const auto* pattern = reinterpret_cast<const uint8_t*>(what.data());
  auto accepted = [&](uint32_t q) {
    const int order = matchCase ? CompareTextExact(t.text.data() + q, pattern, len)
                                : CompareTextFolded(t.text.data() + q, pattern, len);
    return order == 0 && !IsSecondByte(t, q) && (!wholeWord || IsWholeWordAt(t, q, q + len));
  };
  if (down) {
    // The 64-bit q keeps q + len from wrapping; pos changes only on a match.
    for (uint64_t q = pos;; ++q) {
      if (q + len > length) return false;
      if (accepted(uint32_t(q))) {
        pos = uint32_t(q);
        return true;
      }
    }
  }
  uint32_t start = pos;
  if (uint64_t{start} + len > length) start = length - len;
  // Signed, so the loop can pass below 0 and end.
  for (int64_t q = start; q >= 0; --q) {
    if (accepted(uint32_t(q))) {
      pos = uint32_t(q);
      return true;
    }
  }
  return false;
}

std::string GetFindSeed(const Laid& t, TextPos from, TextPos to) {
  // Both ends round down to a character start, so a pair with only its lead byte selected is
  // dropped.
  if (IsSecondByte(t, from)) --from;
  if (IsSecondByte(t, to)) --to;
  std::string seed;
  for (uint32_t q = from; q < to && seed.size() < 255;) {
    const uint8_t b = t.text[q];
    if (IsPair(t.text, q)) {
      // After 127 pairs, 254 bytes, another pair would be cut in half, so the seed stops there.
      if (seed.size() + 2 > 255) break;
      seed += char(b);
      seed += char(t.text[q + 1]);
      q += 2;
    } else if (IsPrintable(b)) {
      seed += char(b);
      ++q;
    } else {
      break;
    }
  }
  return seed;
}
}  // namespace reference
