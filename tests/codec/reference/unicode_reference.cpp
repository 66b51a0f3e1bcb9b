/*
 * Converts between Unicode text and Shift JIS (code page 932) one code point at a time, and
 * decides whether bytes look like Unicode at all. DecodeOne is the shared core: the UTF-8 scan
 * uses it to validate and count sequences, and CodePoints uses it to build the list that the
 * decoder then maps to code page bytes. Recognition checks for a byte order mark, then relies on
 * the scan and an EUC-JP cross-check. The writer goes the other way, from code page bytes to a
 * UTF-8 string.
 */
#include "tests/codec/reference/unicode_reference.h"

#include <vector>

#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/line_end_counts.h"
#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"

namespace {
// Lies above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t kBad = 0xFFFFFFFF;

// Decodes one sequence at text[i]; `used` its length (1 when malformed).
// `cut` tells that the text ended inside a sequence that was right so far.
char32_t DecodeOne(const uint8_t* t, uint32_t n, uint32_t i, uint32_t& used, bool& cut) {
  // Stays 1 on every failure, so decoding resumes at the very next byte: E3 81 41 gives two bad
  // marks and then A.
  used = 1;
  cut = false;
  const uint8_t b = t[i];
  if (b < 0x80) return b;
  uint32_t count;
  char32_t u, min;
  if ((b & 0xE0) == 0xC0) {
    // `min` is the smallest value that needs this length; it rejects overlong forms such as C0 80,
    // whose value 0 is below 0x80.
    count = 2, u = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    count = 3, u = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    count = 4, u = b & 0x07, min = 0x10000;
  } else {
    return kBad;
  }
  uint32_t k = 1;
  for (; k < count && i + k < n; ++k) {
    if ((t[i + k] & 0xC0) != 0x80) return kBad;
    u = u << 6 | (t[i + k] & 0x3F);
  }
  if (k < count) {
    // Cut: right when the bits so far could still end in a valid character.
    char32_t lo = u, hi = u;
    // lo and hi are the smallest and largest values the missing bytes could give. E3 81 spans 3040
    // to 307F and counts as cut; E0 80 reaches only 3F, and ED A0 lies wholly among the
    // surrogates, so both are plain errors.
    for (uint32_t r = k; r < count; ++r) lo = lo << 6, hi = hi << 6 | 0x3F;
    cut = hi >= min && lo <= 0x10FFFF && !(lo >= 0xD800 && hi <= 0xDFFF);
    return kBad;
  }
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return kBad;
  used = count;
  return u;
}

void PutCode(std::vector<uint8_t>& out, uint16_t code, uint32_t& kana) {
  if (code > 0xFF) {
    out.push_back(uint8_t(code >> 8));
    out.push_back(uint8_t(code));
  } else {
    if (IsHalfwidthKana(uint8_t(code))) ++kana;
    out.push_back(uint8_t(code));
  }
}

std::vector<char32_t> CodePoints(int kind, const uint8_t* t, uint32_t n) {
  std::vector<char32_t> cps;
  // A byte order mark is skipped here and never reaches the list.
  uint32_t i = ByteOrderMarkLength(kind, t, n);
  if (kind == kUtf8) {
    while (i < n) {
      uint32_t used;
      bool cut;
      cps.push_back(DecodeOne(t, n, i, used, cut));
      i += used;
    }
    return cps;
  }
  const bool be = kind == kUtf16Be;
  auto unit = [&](uint32_t j) -> char32_t {
    return be ? t[j] << 8 | t[j + 1] : t[j + 1] << 8 | t[j];
  };
  while (i + 2 <= n) {
    const char32_t u = unit(i);
    i += 2;
    // Units D83D DE00 give 10000 + F400 + 200 = 1F600. When the second unit does not fit, it stays
    // unread and is judged by itself.
    if (u >= 0xD800 && u < 0xDC00 && i + 2 <= n && unit(i) >= 0xDC00 && unit(i) < 0xE000) {
      cps.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(i) - 0xDC00));
      i += 2;
    } else {
      cps.push_back(u >= 0xD800 && u < 0xE000 ? kBad : u);
    }
  }
  // An odd byte at the end of UTF-16 yields one bad mark.
  if (i < n) cps.push_back(kBad);
  return cps;
}

// Writes at most three bytes, so u must be below 0x10000.
void PutUtf8(std::string& s, char32_t u) {
  if (u < 0x80) {
    s += char(u);
  } else if (u < 0x800) {
    s += char(0xC0 | u >> 6), s += char(0x80 | (u & 0x3F));
  } else {
    s += char(0xE0 | u >> 12), s += char(0x80 | ((u >> 6) & 0x3F)), s += char(0x80 | (u & 0x3F));
  }
}
}  // namespace

Utf8Scan ReferenceScanUtf8(const uint8_t* t, uint32_t n) {
  Utf8Scan scan;
  uint32_t i = 0;
  while (i < n) {
    uint32_t used;
    bool cut;
    const char32_t u = DecodeOne(t, n, i, used, cut);
    if (u == kBad && !cut) return {false, 0};
    // A sequence cut by the end of the text counts as one more, so a sample may stop anywhere.
    if (u == kBad) return {true, scan.sequences + 1};
    if (u >= 0x80) ++scan.sequences;
    i += used;
  }
  return scan;
}

UnicodeRecognition ReferenceRecognizeUnicode(const uint8_t* t, uint32_t n) {
  if (n >= 3 && t[0] == 0xEF && t[1] == 0xBB && t[2] == 0xBF) return {kUtf8, true};
  if (n >= 2 && t[0] == 0xFF && t[1] == 0xFE) return {kUtf16Le, true};
  if (n >= 2 && t[0] == 0xFE && t[1] == 0xFF) return {kUtf16Be, true};
  const Utf8Scan scan = ReferenceScanUtf8(t, n);
  // Plain ASCII is well formed but has no sequences, so it is not claimed as Unicode.
  if (!scan.wellFormed || scan.sequences == 0) return {};
  if (scan.sequences >= kSureUtf8Sequences) return {kUtf8, true};
  // Not when its sequences are all two bytes long and it is also EUC-JP of
  // whole characters.
  for (uint32_t i = 0; i < n; ++i) {
    // In well-formed UTF-8 such a byte leads a sequence of three or four bytes, which settles the
    // matter.
    if (t[i] >= 0xE0) return {kUtf8, false};
  }
  std::vector<int> eucChars;  // byte count of each character, 0 for a wrong one
  for (uint32_t i = 0; i < n;) {
    int len = t[i] < 0x80 ? 1 : t[i] == 0x8E ? 2 : t[i] == 0x8F ? 3 : 2;
    bool ok = i + uint32_t(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      const uint8_t c = t[i + uint32_t(k)];
      ok = t[i] == 0x8E ? c >= 0xA1 && c <= 0xDF : c >= 0xA1 && c <= 0xFE;
    }
    if (len == 2 && t[i] != 0x8E && !(t[i] >= 0xA1 && t[i] <= 0xFE)) ok = false;
    eucChars.push_back(ok ? len : 0);
    if (!ok) break;
    i += uint32_t(len);
  }
  // The walk stops at the first wrong character, so only the last entry needs a look. C2 A9 is
  // whole in EUC-JP too and is left undecided; C3 80 is not, and counts as UTF-8.
  if (eucChars.empty() || eucChars.back() != 0) return {};
  return {kUtf8, false};
}

uint32_t ReferenceDecodeUnicode(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                                uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut,
                                uint32_t* replacedOut) {
  const std::vector<char32_t> cps = CodePoints(kind, source, length);
  std::vector<uint8_t> out;
  LineEndCounts ends;
  uint32_t kana = 0, replaced = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t u = cps[i];
    if (u == '\r' || u == '\n') {
      // Line ends are matched on code points, so this works alike for UTF-8 and both UTF-16
      // orders.
      const bool pair = u == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n';
      if (pair) ++i;
      ++(pair ? ends.crLfCount : u == '\r' ? ends.crCount : ends.lfCount);
      if (keepCrLf) out.push_back('\r');
      out.push_back('\n');
    } else if (u == kBad) {
      // Malformed input becomes a space and is not added to `replaced`, which counts valid
      // characters that have no code in the page.
      out.push_back(' ');
    } else if (UnicodeToCp932(u) == kNoCp932Code) {
      ++replaced;
      PutCode(out, kCp932Replacement, kana);
    } else {
      PutCode(out, UnicodeToCp932(u), kana);
    }
  }
  // Copied only after all input has been read, so dest may overlap source.
  for (size_t i = 0; i < out.size(); ++i) dest[i] = out[i];
  if (lineEndKindOut) *lineEndKindOut = LineEndKindOf(ends);
  if (kanaCountOut) *kanaCountOut = kana;
  if (replacedOut) *replacedOut = replaced;
  return uint32_t(out.size());
}

std::string ReferenceWriteUtf8(int lineEnd, const uint8_t* text, uint32_t from, uint32_t to,
                               bool widenKana, bool byteOrderMark) {
  std::string s;
  if (byteOrderMark) PutUtf8(s, 0xFEFF);
  const uint8_t* p = text + from;
  const uint8_t* const end = text + to;
  while (p < end) {
    const uint8_t b = *p;
    if (b == '\n') {
      s += lineEnd == kLineEndCrLf ? "\r\n" : lineEnd == kLineEndCr ? "\r" : "\n";
      ++p;
    } else if (IsLeadByte(b) && end - p >= 2 && IsTrailByte(p[1])) {
      PutUtf8(s, Cp932PairToUnicode(p[0], p[1]));
      p += 2;
    } else if (IsHalfwidthKana(b) && widenKana) {
      // Moves p past the kana and any merged mark: B6 DE becomes 834B, U+30AC, written as E3 82
      // AC.
      const uint16_t w = WidenKanaAt(p, end);
      PutUtf8(s, Cp932PairToUnicode(uint8_t(w >> 8), uint8_t(w)));
    } else {
      PutUtf8(s, Cp932SingleByteToUnicode(b));
      ++p;
    }
  }
  return s;
}
