#include "platform/ui/sjis_text.h"

#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <cassert>
#include <memory>
#include <vector>

#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"

namespace {

constexpr int kLeadCount = 256;
constexpr int kTrailCount = 256;
constexpr char16_t kUnassigned = 0;
constexpr char kEncodeDefault = '?';
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;

// JIS forms that code page 932 codes under another Unicode value.
constexpr std::array<std::pair<char16_t, uint16_t>, 8> kEncodeFallbacks = {{
    {u'\u301C', 0x8160},  // WAVE DASH
    {u'\u2016', 0x8161},  // DOUBLE VERTICAL LINE
    {u'\u2212', 0x817C},  // MINUS SIGN
    {u'\u00A2', 0x8191},  // CENT SIGN
    {u'\u00A3', 0x8192},  // POUND SIGN
    {u'\u00AC', 0x81CA},  // NOT SIGN
    {u'\u2014', 0x815C},  // EM DASH
    {u'\u00A6', 0xFA55},  // BROKEN BAR
}};

char16_t SingleByteChar(uint8_t b) {
  if (b < 0x80) return b;
  if (IsHalfwidthKana(b)) return static_cast<char16_t>(0xFF61 + (b - 0xA1));
  switch (b) {
    case 0x80: return u'\u0080';
    case 0xA0: return u'\uF8F0';
    case 0xFD: return u'\uF8F1';
    case 0xFE: return u'\uF8F2';
    case 0xFF: return u'\uF8F3';
    default: return kCp932DefaultChar;
  }
}

struct DecodeTable {
  std::vector<char16_t> pairs = std::vector<char16_t>(kLeadCount * kTrailCount, kUnassigned);
};

// Every valid pair followed by LF, decoded in one call: LF is never a trail
// byte, so the converter is back in its initial state after each one.
DecodeTable MakeDecodeTable() {
  DecodeTable table;
  QStringDecoder decoder("Shift_JIS");
  if (!decoder.isValid()) return table;
  QByteArray input;
  std::vector<uint16_t> codes;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(static_cast<uint8_t>(trail))) continue;
      input.append(static_cast<char>(lead)).append(static_cast<char>(trail)).append('\n');
      codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  const QString output = decoder(input);
  const QStringList pieces = output.split(u'\n');
  // The split leaves an empty piece after the final LF.
  if (pieces.size() != static_cast<qsizetype>(codes.size()) + 1) return table;
  for (size_t i = 0; i < codes.size(); ++i) {
    const QString& piece = pieces[static_cast<qsizetype>(i)];
    if (piece.size() != 1) continue;
    const char16_t u = piece[0].unicode();
    if (u == u'\uFFFD' || u == u'\u001A' || u == 0) continue;
    table.pairs[codes[i]] = u;
  }
  return table;
}

const DecodeTable& Table() {
  static const DecodeTable table = MakeDecodeTable();
  return table;
}

std::vector<uint16_t> MakeEncodeTable() {
  std::vector<uint16_t> table(0x10000, 0);
  for (int b = 0; b < 0x100; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (IsLeadByte(byte)) continue;
    const char16_t u = SingleByteChar(byte);
    if (u != kCp932DefaultChar && table[u] == 0 && b != 0) table[u] = byte;
  }
  const DecodeTable& decode = Table();
  for (auto [first, last] : kCp932LeadPreference) {
    for (int lead = first; lead <= last; ++lead) {
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        const char16_t u = decode.pairs[code];
        if (u != kUnassigned && table[u] == 0) table[u] = code;
      }
    }
  }
  for (auto [u, code] : kEncodeFallbacks) {
    if (table[u] == 0) table[u] = code;
  }
  return table;
}

const std::vector<uint16_t>& EncodeTable() {
  static const std::vector<uint16_t> table = MakeEncodeTable();
  return table;
}

// A character's UTF-8 bytes packed for a branch-free write: the bytes from
// the lowest, their count in the top byte.
constexpr int kUtf8CountShift = 24;
uint32_t PackUtf8(char16_t u) {
  // The decode table holds no surrogates: every unit is a whole character.
  assert(!QChar::isSurrogate(u));
  if (u < 0x80) return u | 1u << kUtf8CountShift;
  if (u < 0x800) return (0xC0u | u >> 6) | (0x80u | (u & 0x3F)) << 8 | 2u << kUtf8CountShift;
  return (0xE0u | u >> 12) | (0x80u | (u >> 6 & 0x3F)) << 8 | (0x80u | (u & 0x3F)) << 16 |
         3u << kUtf8CountShift;
}

// The decoding of every pair (index lead << 8 | trail, valid trails only) and
// of every single byte (a lead byte alone is the default character) in both
// forms, resolved from DecodeCp932Char once.
struct ResolvedTables {
  std::vector<char16_t> pairs16 = std::vector<char16_t>(kLeadCount * kTrailCount);
  std::vector<uint32_t> pairs8 = std::vector<uint32_t>(kLeadCount * kTrailCount);
  std::array<char16_t, 256> singles16{};
  std::array<uint32_t, 256> singles8{};
};

ResolvedTables MakeResolvedTables() {
  ResolvedTables t;
  for (int lead = 0; lead < kLeadCount; ++lead) {
    const uint8_t one[1] = {static_cast<uint8_t>(lead)};
    t.singles16[lead] = DecodeCp932Char(one, 1).unicode;
    t.singles8[lead] = PackUtf8(t.singles16[lead]);
    if (!IsLeadByte(one[0])) continue;
    for (int trail = 0; trail < kTrailCount; ++trail) {
      const uint8_t two[2] = {one[0], static_cast<uint8_t>(trail)};
      const Cp932Char c = DecodeCp932Char(two, 2);
      if (c.length != 2) continue;
      t.pairs16[lead << 8 | trail] = c.unicode;
      t.pairs8[lead << 8 | trail] = PackUtf8(c.unicode);
    }
  }
  return t;
}

const ResolvedTables& Resolved() {
  static const ResolvedTables tables = MakeResolvedTables();
  return tables;
}

// Where the walkers below put each unit or byte.
struct Utf16Writer {
  char16_t* out;
  const ResolvedTables& tables = Resolved();
  void Pair(unsigned index) { *out++ = tables.pairs16[index]; }
  void Single(uint8_t b) { *out++ = tables.singles16[b]; }
};
struct Utf8Writer {
  char* out;
  const ResolvedTables& tables = Resolved();
  void Pair(unsigned index) { Put(tables.pairs8[index]); }
  void Single(uint8_t b) { Put(tables.singles8[b]); }
  // All three bytes are written and the unused ones overwritten next (the
  // caller's room allows three bytes for every input byte).
  void Put(uint32_t packed) {
    out[0] = static_cast<char>(packed);
    out[1] = static_cast<char>(packed >> 8);
    out[2] = static_cast<char>(packed >> 16);
    out += packed >> kUtf8CountShift;
  }
};
struct ByteWriter {
  char* out;
  void Put(char b) { *out++ = b; }
  // One code of the encode table, without a branch between its widths: the
  // second byte is written either way and, for a single byte, overwritten
  // next (the caller's room allows two bytes for every unit).
  void PutCode(uint16_t code) {
    const bool pair = code > 0xFF;
    out[0] = static_cast<char>(pair ? code >> 8 : code);
    out[1] = static_cast<char>(code & 0xFF);
    out += 1 + pair;
  }
};
struct ByteCounter {
  size_t count = 0;
  void Put(char) { ++count; }
  void PutCode(uint16_t code) { count += code > 0xFF ? 2 : 1; }
};

// Each character as DecodeCp932Char gives it, but the CR of a CR LF.
template <class Sink>
void DecodeWithLf(const uint8_t* p, size_t count, Sink& sink) {
  size_t i = 0;
  while (i < count) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      // A CR is never a trail byte, so it always decodes on its own.
      if (b != kCr || i + 1 == count || p[i + 1] != kLf) sink.Single(b);
      ++i;
    } else if (IsLeadByte(b) && i + 1 < count && IsTrailByte(p[i + 1])) {
      sink.Pair(static_cast<unsigned>(b) << 8 | p[i + 1]);
      i += 2;
    } else {
      sink.Single(b);
      ++i;
    }
  }
}

// Each unit as QStringToCp932 encodes it, a LF that does not follow a CR as CR LF.
template <class Sink>
void EncodeWithCrLf(const char16_t* text, size_t count, Sink& sink) {
  const uint16_t* table = EncodeTable().data();
  for (size_t i = 0; i < count; ++i) {
    const char16_t u = text[i];
    const uint16_t code = table[u];
    if (code != 0 && u != kLf) [[likely]] {
      sink.PutCode(code);
    } else if (u == kLf) {
      if (i == 0 || text[i - 1] != kCr) sink.Put(static_cast<char>(kCr));
      sink.Put(static_cast<char>(kLf));
    } else if (u == 0) {
      sink.Put('\0');
    } else if (QChar::isHighSurrogate(u) && i + 1 < count && QChar::isLowSurrogate(text[i + 1])) {
      ++i;  // a character outside the BMP has no code
      sink.Put(kEncodeDefault);
    } else {
      sink.Put(kEncodeDefault);
    }
  }
}

}  // namespace

Cp932Char DecodeCp932Char(const uint8_t* bytes, size_t count) {
  if (count == 0) return {0, 0};
  const uint8_t b = bytes[0];
  if (!IsLeadByte(b)) return {SingleByteChar(b), 1};
  if (count < 2 || !IsTrailByte(bytes[1])) return {kCp932DefaultChar, 1};
  const char16_t u = Table().pairs[b << 8 | bytes[1]];
  return {u == kUnassigned ? kCp932DefaultChar : u, 2};
}

QString Cp932ToQString(const char* bytes, size_t count) {
  QString text;
  text.reserve(static_cast<qsizetype>(count));
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  size_t i = 0;
  while (i < count) {
    const Cp932Char c = DecodeCp932Char(p + i, count - i);
    assert(c.length > 0);
    text.append(QChar(c.unicode));
    i += c.length;
  }
  return text;
}

std::string Cp932ToUtf8(std::string_view bytes) {
  return Cp932ToQString(bytes.data(), bytes.size()).toStdString();
}

std::string QStringToCp932(const QString& text) {
  const std::vector<uint16_t>& table = EncodeTable();
  std::string out;
  out.reserve(static_cast<size_t>(text.size()) * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u == 0) {
      out.push_back('\0');
      continue;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;  // a character outside the BMP has no code
      out.push_back(kEncodeDefault);
      continue;
    }
    const uint16_t code = table[u];
    if (code == 0) {
      out.push_back(kEncodeDefault);
    } else if (code > 0xFF) {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    } else {
      out.push_back(static_cast<char>(code));
    }
  }
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  return QStringToCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

size_t Cp932CrLfToUtf16Lf(const char* bytes, size_t count, char16_t* out) {
  Utf16Writer sink{out};
  DecodeWithLf(reinterpret_cast<const uint8_t*>(bytes), count, sink);
  return static_cast<size_t>(sink.out - out);
}

size_t Cp932CrLfToUtf8Lf(const char* bytes, size_t count, char* out) {
  Utf8Writer sink{out};
  DecodeWithLf(reinterpret_cast<const uint8_t*>(bytes), count, sink);
  return static_cast<size_t>(sink.out - out);
}

size_t Utf16LfToCp932CrLf(const char16_t* text, size_t count, char* out) {
  ByteWriter sink{out};
  EncodeWithCrLf(text, count, sink);
  return static_cast<size_t>(sink.out - out);
}

size_t Cp932CrLfLength(const char16_t* text, size_t count) {
  ByteCounter sink;
  EncodeWithCrLf(text, count, sink);
  return sink.count;
}
