#include "document/text_search.h"

#include <algorithm>
#include <cassert>

#include "codec/sjis_bytes.h"
#include "codec/text_compare.h"
#include "document/byte_scan.h"

namespace {
bool IsWordByte(uint8_t b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         (b >= 0xA6 && b <= 0xDF);
}

bool IsPrintable(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || IsHalfwidthKana(b); }

uint8_t OtherCase(uint8_t b) {
  if (b >= 'A' && b <= 'Z') return uint8_t(b + ('a' - 'A'));
  if (b >= 'a' && b <= 'z') return uint8_t(b - ('a' - 'A'));
  return b;
}

// The bytes a text must hold at the first and the last compared offset for
// the comparison to succeed: the pattern's own, or either case of a letter
// when folding (a superset is harmless, every candidate is compared in full).
// The comparison stops at the pattern's first NUL, which must meet a NUL of
// the text, so nothing after it constrains the text.
CandidateFilter MakeFilter(std::string_view what, bool matchCase) {
  const size_t nul = what.find('\0');
  const uint32_t compared =
      nul == std::string_view::npos ? uint32_t(what.size()) : uint32_t(nul + 1);
  const auto first = uint8_t(what[0]), last = uint8_t(what[compared - 1]);
  return {{first, matchCase ? first : OtherCase(first)},
          {last, matchCase ? last : OtherCase(last)},
          compared - 1};
}
}  // namespace

bool FindText(const LaidOutText& text, TextPos& pos, std::string_view what, bool down,
              bool matchCase, bool wholeWord) {
  const uint32_t length = text.Length();
  if (length == 0 || what.empty() || what.size() > length) return false;
  const auto len = uint32_t(what.size());
  const auto* pattern = reinterpret_cast<const uint8_t*>(what.data());
  const uint8_t* t = text.Text();
  const auto compare = matchCase ? CompareTextExact : CompareTextFolded;
  const CandidateFilter filter = MakeFilter(what, matchCase);
  const uint32_t last = length - len;  // the last start a match fits at
  auto accepted = [&](uint32_t q) {
    return compare(t + q, pattern, len) == 0 && !text.IsSecondByte(q) &&
           (!wholeWord || IsWholeWordAt(text, q, q + len));
  };
  if (down) {
    for (uint32_t q = pos; q <= last; ++q) {
      q = NextCandidate(t, q, last + 1, filter);
      if (q == kNoCandidate) return false;
      if (accepted(q)) {
        pos = q;
        return true;
      }
    }
    return false;
  }
  for (uint32_t end = std::min(pos, last) + 1; end > 0;) {
    const uint32_t q = PrevCandidate(t, 0, end, filter);
    if (q == kNoCandidate) return false;
    if (accepted(q)) {
      pos = q;
      return true;
    }
    end = q;
  }
  return false;
}

std::string GetFindSeed(const LaidOutText& text, TextPos from, TextPos to) {
  assert(from <= to && to <= text.Length());
  to = std::min(to, text.Length());
  if (text.IsSecondByte(from)) --from;
  if (text.IsSecondByte(to)) --to;
  const uint8_t* t = text.Text();
  std::string seed;
  for (uint32_t q = from; q < to && seed.size() < kMaxFindSeedBytes;) {
    const uint8_t b = t[q];
    if (IsLeadByte(b) && q + 1 < text.Length()) {
      if (seed.size() + 2 > kMaxFindSeedBytes) break;
      seed += char(b);
      seed += char(t[q + 1]);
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

bool IsWordBreakAt(const LaidOutText& text, TextPos pos) {
  assert(pos <= text.Length());
  if (pos >= text.Length()) return true;
  // A second byte belongs to a double-byte character, which separates words.
  return !IsWordByte(text.Text()[pos]) || text.IsSecondByte(pos);
}

bool IsWholeWordAt(const LaidOutText& text, TextPos from, TextPos to) {
  return (from == 0 || IsWordBreakAt(text, from - 1)) && IsWordBreakAt(text, to);
}
