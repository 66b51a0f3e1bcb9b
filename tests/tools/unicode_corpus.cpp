// Measures the Unicode recognition on real Japanese text: each UTF-8 document
// named on the command line (roff requests and escapes stripped plainly) is
// cut into texts from 16 bytes to the whole document, with kana-only and
// half-width-kana variants, and each text is converted with iconv(3) into
// Shift_JIS (CP932), EUC-JP and ISO-2022-JP. Reports per encoding how many
// texts of 16 bytes or more are recognised as UTF-8 (sure or not), and the
// most multi-byte sequences a non-UTF-8 text had while well-formed UTF-8.
// The corpus itself is never kept: tests/tools/unicode_corpus.sh feeds it.

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "codec/recognize_unicode.h"
#include "codec/utf8_scan.h"

namespace {
constexpr size_t kMinLength = 16;
const size_t kLengths[] = {16, 17, 18, 20, 24, 28, 32, 40, 48, 64, 96, 128, 256, 1024, 4096};
constexpr int kSlicesPerLength = 40;

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Drops request lines and the common inline escapes.
std::string StripRoff(const std::string& roff) {
  std::string out;
  size_t i = 0;
  while (i < roff.size()) {
    const size_t eol = std::min(roff.find('\n', i), roff.size());
    const std::string line = roff.substr(i, eol - i);
    i = eol + 1;
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) continue;
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k] != '\\' || k + 1 >= line.size()) {
        out += line[k];
        continue;
      }
      const char e = line[++k];
      if (e == 'f' || e == 's') {
        ++k;  // \fB, \s0
      } else if (e == '(') {
        k += 2;
      } else if (e == '-' || e == 'e') {
        out += e == '-' ? '-' : '\\';
      }
    }
    out += '\n';
  }
  return out;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters of the text as UTF-8 strings.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < s.size();) {
    size_t j = i + 1;
    while (j < s.size() && IsUtf8Continuation(s[j])) ++j;
    chars.push_back(s.substr(i, j - i));
    i = j;
  }
  return chars;
}

char32_t CodePoint(const std::string& c) {
  const auto* b = reinterpret_cast<const unsigned char*>(c.data());
  if (c.size() == 1) return b[0];
  if (c.size() == 2) return (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu);
  if (c.size() == 3) return (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu);
  return 0;
}

std::string Utf8Of(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += char(u);
  } else if (u < 0x800) {
    s += char(0xC0 | u >> 6), s += char(0x80 | (u & 0x3F));
  } else {
    s += char(0xE0 | u >> 12), s += char(0x80 | ((u >> 6) & 0x3F)), s += char(0x80 | (u & 0x3F));
  }
  return s;
}

// The kana of the document in order (hiragana, katakana, the long mark).
std::string KanaOnly(const std::vector<std::string>& chars) {
  std::string out;
  for (const std::string& c : chars) {
    const char32_t u = CodePoint(c);
    if ((u >= 0x3041 && u <= 0x3093) || (u >= 0x30A1 && u <= 0x30F3) || u == 0x30FC) out += c;
  }
  return out;
}

// The kana-only text as half-width katakana, voiced sounds with their mark.
std::string HalfwidthKana(const std::string& kana) {
  // The katakana with a half-width form, in the order of U+FF66-U+FF9D.
  static const std::u16string kFull =
      u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメ"
      u"モヤユヨラリルレロワン";
  std::string out;
  for (const std::string& c : Characters(kana)) {
    char32_t u = CodePoint(c);
    if (u >= 0x3041 && u <= 0x3096) u += 0x60;  // hiragana -> katakana
    // A voiced kana follows its plain one in the code (ガ = カ + 1, パ = ハ + 2).
    char32_t mark = 0;
    size_t at = kFull.find(static_cast<char16_t>(u));
    if (at == std::u16string::npos && u >= 0x30AC && u <= 0x30DD) {
      at = kFull.find(static_cast<char16_t>(u - 1));
      mark = 0xFF9E;
      if (at == std::u16string::npos && u >= 0x30D1) {
        at = kFull.find(static_cast<char16_t>(u - 2));
        mark = 0xFF9F;
      }
    }
    if (at == std::u16string::npos) continue;  // small kana without a half-width form
    out += Utf8Of(0xFF66 + char32_t(at));
    if (mark) out += Utf8Of(mark);
  }
  return out;
}

// `text` in `encoding`; characters the encoding lacks are left out.
std::string Convert(const std::string& text, const char* encoding) {
  iconv_t cd = iconv_open(encoding, "UTF-8");
  std::string out;
  char buffer[16384];
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (true) {
    char* o = buffer;
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(cd, inLeft ? &in : nullptr, &inLeft, &o, &outLeft);
    out.append(buffer, size_t(o - buffer));
    if (r != size_t(-1) && inLeft == 0) {
      o = buffer, outLeft = sizeof buffer;
      iconv(cd, nullptr, nullptr, &o, &outLeft);  // back to ASCII (ISO-2022-JP)
      out.append(buffer, size_t(o - buffer));
      break;
    }
    if (r == size_t(-1) && inLeft != 0 && outLeft >= 16) {  // skip one unconvertible character
      do ++in, --inLeft;
      while (inLeft && IsUtf8Continuation(*in));
    }
  }
  iconv_close(cd);
  return out;
}

struct Tally {
  const char* name;
  long texts = 0, recognised = 0, sure = 0, pureAscii = 0;
  uint32_t mostSequencesWellFormed = 0, fewestSequences = UINT32_MAX;
};

void Measure(Tally& t, const std::string& text, bool isUtf8) {
  if (text.size() < kMinLength) return;
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto n = uint32_t(text.size());
  const Utf8Scan scan = ScanUtf8(p, n);
  if (std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; }) &&
      text.find('\x1B') == std::string::npos) {
    ++t.pureAscii;  // the existing rules decide these, in every encoding alike
    return;
  }
  ++t.texts;
  const UnicodeRecognition r = RecognizeUnicode(p, n);
  if (r.kind == kUtf8) ++t.recognised;
  if (r.kind == kUtf8 && r.sure) ++t.sure;
  if (scan.wellFormed && !isUtf8)
    t.mostSequencesWellFormed = std::max(t.mostSequencesWellFormed, scan.sequences);
  if (isUtf8) t.fewestSequences = std::min(t.fewestSequences, scan.sequences);
}
}  // namespace

int main(int argc, char** argv) {
  std::mt19937 rng(13);
  Tally tallies[] = {{"UTF-8"}, {"Shift_JIS"}, {"EUC-JP"}, {"ISO-2022-JP"}};
  const char* encodings[] = {nullptr, "CP932", "EUC-JP", "ISO-2022-JP"};
  long documents = 0;
  for (int a = 1; a < argc; ++a) {
    const std::string plain = StripRoff(ReadFile(argv[a]));
    const std::vector<std::string> chars = Characters(plain);
    const std::string kana = KanaOnly(chars);
    std::vector<std::string> sources = {plain, kana, HalfwidthKana(kana)};
    ++documents;
    std::vector<std::string> texts;
    for (const std::string& source : sources) {
      texts.push_back(source);
      const std::vector<std::string> cs = Characters(source);
      for (size_t length : kLengths) {
        for (int s = 0; s < kSlicesPerLength && !cs.empty(); ++s) {
          // Characters from a random start until the UTF-8 text holds `length` bytes.
          size_t i = std::uniform_int_distribution<size_t>(0, cs.size() - 1)(rng);
          std::string t;
          while (i < cs.size() && t.size() < length) t += cs[i++];
          if (t.size() >= length) texts.push_back(t);
        }
      }
    }
    for (const std::string& t : texts) {
      Measure(tallies[0], t, true);
      for (int e = 1; e < 4; ++e) Measure(tallies[e], Convert(t, encodings[e]), false);
    }
  }
  std::printf("documents %ld, threshold %u multi-byte sequences\n", documents, kSureUtf8Sequences);
  for (const Tally& t : tallies) {
    std::printf(
        "%-12s texts >= 16 bytes %6ld  recognised as UTF-8 %6ld  sure %6ld  (pure ASCII %ld)",
        t.name, t.texts, t.recognised, t.sure, t.pureAscii);
    if (t.fewestSequences != UINT32_MAX) std::printf("  fewest sequences %u", t.fewestSequences);
    if (t.name[0] != 'U')
      std::printf("  most sequences while well-formed %u", t.mostSequencesWellFormed);
    std::printf("\n");
  }
  return 0;
}
