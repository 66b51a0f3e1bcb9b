#include "platform/ui/sjis_text.h"

#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <cassert>
#include <memory>
#include <vector>

#include "codec/sjis_bytes.h"

namespace {

constexpr int kLeadCount = 256;
constexpr int kTrailCount = 256;
constexpr char16_t kUnassigned = 0;
constexpr char kEncodeDefault = '?';

// Lead bytes in the order their codes are preferred when a Unicode value has
// several: JIS X 0208 rows, NEC row 13, IBM extensions, NEC-selected IBM
// extensions, the user-defined area, then whatever is left.
constexpr std::array<std::pair<uint8_t, uint8_t>, 8> kLeadPreference = {{
    {0x81, 0x84},
    {0x88, 0x9F},
    {0xE0, 0xEA},
    {0x87, 0x87},
    {0xFA, 0xFC},
    {0xED, 0xEE},
    {0xF0, 0xF9},
    {0x85, 0xEF},  // 0x85, 0x86, 0xEB-0xEF and the rest, skipped when already seen
}};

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
  bool fromConverter = false;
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
  table.fromConverter = true;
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
  for (auto [first, last] : kLeadPreference) {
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

bool Cp932TableAvailable() { return Table().fromConverter; }
