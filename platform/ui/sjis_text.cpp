#include "platform/ui/sjis_text.h"

#include <array>
#include <vector>

#include "codec/sjis_bytes.h"
#include "codec/unicode_map.h"

namespace {

constexpr char kNoCode = '?';
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;

// A character's UTF-8 bytes from the lowest, their count in the top byte.
constexpr int kUtf8CountShift = 24;
uint32_t PackUtf8(char16_t u) {
  if (u < 0x80) return u | 1u << kUtf8CountShift;
  if (u < 0x800) return (0xC0u | u >> 6) | (0x80u | (u & 0x3F)) << 8 | 2u << kUtf8CountShift;
  return (0xE0u | u >> 12) | (0x80u | (u >> 6 & 0x3F)) << 8 | (0x80u | (u & 0x3F)) << 16 |
         3u << kUtf8CountShift;
}

// Every pair (lead << 8 | trail, valid trails only) and single byte (a lead
// byte alone is U+30FB) decoded in both forms once, for the walkers' loops.
struct ResolvedTables {
  std::vector<char16_t> pairs16 = std::vector<char16_t>(0x10000);
  std::vector<uint32_t> pairs8 = std::vector<uint32_t>(0x10000);
  std::array<char16_t, 256> singles16{};
  std::array<uint32_t, 256> singles8{};
};

ResolvedTables MakeResolvedTables() {
  ResolvedTables t;
  for (unsigned lead = 0; lead < 256; ++lead) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(lead), 0};
    t.singles16[lead] = DecodeCp932Char(bytes, 1).unicode;
    t.singles8[lead] = PackUtf8(t.singles16[lead]);
    if (!IsLeadByte(bytes[0])) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(static_cast<uint8_t>(trail))) continue;
      const char16_t u =
          static_cast<char16_t>(Cp932PairToUnicode(bytes[0], static_cast<uint8_t>(trail)));
      t.pairs16[lead << 8 | trail] = u;
      t.pairs8[lead << 8 | trail] = PackUtf8(u);
    }
  }
  return t;
}

const ResolvedTables& Resolved() {
  static const ResolvedTables tables = MakeResolvedTables();
  return tables;
}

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
  // All three bytes are written, the unused ones overwritten next: the room
  // allows three bytes for every input byte.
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
  // Without a branch between the widths: a single byte's second byte is
  // overwritten next (the room allows two bytes for every unit).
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

// Each character as DecodeCp932Char gives it, with kFoldCrLf but the CR of a CR LF.
template <bool kFoldCrLf, class Sink>
void Decode(const uint8_t* p, size_t count, Sink& sink) {
  size_t i = 0;
  while (i < count) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      // A CR is never a trail byte, so it always decodes on its own.
      if (!kFoldCrLf || b != kCr || i + 1 == count || p[i + 1] != kLf) sink.Single(b);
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

// Each unit's code, with kAddCr a LF that does not follow a CR as CR LF.
template <bool kAddCr, class Sink>
void Encode(const char16_t* text, size_t count, Sink& sink) {
  const uint16_t* table = UnicodeToCp932Table();
  for (size_t i = 0; i < count; ++i) {
    const char16_t u = text[i];
    const uint16_t code = table[u];
    if (code != kNoCp932Code && (!kAddCr || u != kLf)) [[likely]] {
      sink.PutCode(code);
    } else if (code != kNoCp932Code) {
      if (i == 0 || text[i - 1] != kCr) sink.Put(static_cast<char>(kCr));
      sink.Put(static_cast<char>(kLf));
    } else {
      // A character outside the BMP has no code either: one "?" for the pair.
      if (QChar::isHighSurrogate(u) && i + 1 < count && QChar::isLowSurrogate(text[i + 1])) ++i;
      sink.Put(kNoCode);
    }
  }
}

const char16_t* Units(const QString& text) {
  return reinterpret_cast<const char16_t*>(text.constData());
}

}  // namespace

Cp932Char DecodeCp932Char(const uint8_t* bytes, size_t count) {
  if (count == 0) return {0, 0};
  const uint8_t b = bytes[0];
  if (!IsLeadByte(b)) return {static_cast<char16_t>(Cp932SingleByteToUnicode(b)), 1};
  if (count < 2 || !IsTrailByte(bytes[1])) return {kCp932DefaultChar, 1};
  return {static_cast<char16_t>(Cp932PairToUnicode(b, bytes[1])), 2};
}

QString Cp932ToQString(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  Utf16Writer sink{reinterpret_cast<char16_t*>(text.data())};
  Decode<false>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sink);
  text.resize(static_cast<qsizetype>(sink.out - reinterpret_cast<char16_t*>(text.data())));
  return text;
}

std::string Cp932ToUtf8(std::string_view bytes) {
  std::string text(bytes.size() * kMaxUtf8PerCp932Byte, '\0');
  Utf8Writer sink{text.data()};
  Decode<false>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sink);
  text.resize(static_cast<size_t>(sink.out - text.data()));
  return text;
}

std::string QStringToCp932(const QString& text) {
  std::string out(static_cast<size_t>(text.size()) * kMaxCp932PerUtf16Unit, '\0');
  ByteWriter sink{out.data()};
  Encode<false>(Units(text), static_cast<size_t>(text.size()), sink);
  out.resize(static_cast<size_t>(sink.out - out.data()));
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  return QStringToCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

size_t Cp932CrLfToUtf16Lf(const char* bytes, size_t count, char16_t* out) {
  Utf16Writer sink{out};
  Decode<true>(reinterpret_cast<const uint8_t*>(bytes), count, sink);
  return static_cast<size_t>(sink.out - out);
}

size_t Cp932CrLfToUtf8Lf(const char* bytes, size_t count, char* out) {
  Utf8Writer sink{out};
  Decode<true>(reinterpret_cast<const uint8_t*>(bytes), count, sink);
  return static_cast<size_t>(sink.out - out);
}

size_t Utf16LfToCp932CrLf(const char16_t* text, size_t count, char* out) {
  ByteWriter sink{out};
  Encode<true>(text, count, sink);
  return static_cast<size_t>(sink.out - out);
}

size_t Cp932CrLfLength(const char16_t* text, size_t count) {
  ByteCounter sink;
  Encode<true>(text, count, sink);
  return sink.count;
}
