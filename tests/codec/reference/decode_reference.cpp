// Plain byte-at-a-time decoders: the oracle for the fast ones in codec/.

#include "tests/codec/reference/decode_reference.h"

#include "codec/line_end_counts.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCrByte = 0x0D, kEsc = 0x1B, kSpace = 0x20;
constexpr uint8_t kSingleShift2 = 0x8E;

// Working state of one call. `out` never overtakes `in` when keepCrLf is off.
struct Decoder {
  // When off, each step writes no more bytes than it reads, so dest may be the source buffer
  // itself. When on, a lone CR or LF grows to two bytes, so dest can need twice the source length.
  bool keepCrLf;
  uint8_t* out;
  const uint8_t* in;
  const uint8_t* end;
  LineEndCounts lineEnds;
  uint32_t halfwidthKanaCount = 0;

  void Put(uint8_t b) { *out++ = b; }
  void PutLineEnd() {
    if (keepCrLf) Put(kCrByte);
    Put(kLf);
  }

  // Line ends, NUL and control bytes, the same in every encoding. ESC is
  // handled here unless the decoder gives it a meaning (JIS).
  bool TakeShared(bool escIsData) {
    const uint8_t b = *in;
    if (b >= 0x20 && b != 0x7F) return false;
    if (b == kCrByte) {
      // The pair is tried before the lone CR: CR CR LF counts one CR and one CRLF. A CR that ends
      // the text counts as lone.
      if (in + 1 < end && in[1] == kLf) {
        ++lineEnds.crLfCount;
        in += 2;
      } else {
        ++lineEnds.crCount;
        ++in;
      }
      PutLineEnd();
      return true;
    }
    if (b == kLf) {
      ++lineEnds.lfCount;
      ++in;
      PutLineEnd();
      return true;
    }
    // The JIS loop needs ESC left unread, because it looks at the two bytes behind it.
    if (b == kEsc && !escIsData) return false;
    Put(b);  // NUL, ESC, TAB and the other controls
    ++in;
    return true;
  }

  void DecodeShiftJis() {
    while (in < end) {
      if (TakeShared(true)) continue;
      const uint8_t b = *in++;
      if (IsLeadByte(b)) {
        // A wrong or missing trail byte costs only the lead. The next byte stays unread and is
        // decoded by itself, so 82 0A gives a space and a line end.
        if (in < end && IsTrailByte(*in)) {
          Put(b);
          Put(*in++);
        } else {
          Put(kSpace);
        }
      } else {
        if (IsHalfwidthKana(b)) ++halfwidthKanaCount;
        Put(b);
      }
    }
  }

  static bool IsEucHigh(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

  void PutJisPair(uint8_t j1, uint8_t j2) {
    const uint16_t s = JisToShiftJis(static_cast<uint16_t>(j1 << 8 | j2));
    Put(static_cast<uint8_t>(s >> 8));
    Put(static_cast<uint8_t>(s));
  }

  void DecodeEucJp() {
    while (in < end) {
      if (TakeShared(true)) continue;
      const uint8_t b = *in++;
      if (b == kSingleShift2) {
        // The prefix is dropped: 8E B1 is stored as the single byte B1, its Shift JIS form.
        if (in < end && IsHalfwidthKana(*in)) {
          Put(*in++);
          ++halfwidthKanaCount;
        } else {
          Put(kSpace);
        }
      } else if (IsEucHigh(b)) {
        // A4 A2 loses its high bits to become JIS 2422 and is written as 82 A0. This branch must
        // come before IsLeadByte, which also accepts 0xE0 to 0xFC.
        if (in < end && IsEucHigh(*in)) {
          PutJisPair(b & 0x7F, *in++ & 0x7F);
        } else {
          Put(kSpace);
        }
      } else if (IsLeadByte(b)) {
        Put(kSpace);  // 0x8F (JIS X 0212) and other bytes EUC-JP does not use
      } else {
        Put(b);
      }
    }
  }

  enum class JisMode { kAscii, kKatakana, kKanji };

  static bool IsJisByte(uint8_t b) { return b >= 0x21 && b <= 0x7E; }

  void DecodeJis() {
    // Line ends and controls leave the mode alone, so a designation holds until the next one, even
    // across lines.
    JisMode mode = JisMode::kAscii;
    while (in < end) {
      if (TakeShared(false)) continue;
      const uint8_t b = *in++;
      if (b == kEsc) {
        if (end - in < 2) {
          Put(kSpace);
          continue;
        }
        const uint8_t a = in[0], c = in[1];
        if (a == '(' && (c == 'B' || c == 'J')) {
          mode = JisMode::kAscii;
        } else if (a == '(' && c == 'I') {
          mode = JisMode::kKatakana;
        } else if (a == '$' && (c == '@' || c == 'B')) {
          mode = JisMode::kKanji;
        } else {
          // Only the ESC is used up; the bytes after it are read again as text in the current
          // mode.
          Put(kSpace);
          continue;
        }
        in += 2;
        continue;
      }
      switch (mode) {
        case JisMode::kAscii: Put(b < 0x80 ? b : kSpace); break;
        case JisMode::kKatakana:
          // Setting the top bit admits both forms: 31 and B1 each yield B1.
          if (IsHalfwidthKana(b | 0x80)) {
            Put(b | 0x80);
            ++halfwidthKanaCount;
          } else {
            Put(kSpace);
          }
          break;
        case JisMode::kKanji:
          // On failure just the first byte is consumed, so a line end or ESC in second place still
          // takes effect.
          if (IsJisByte(b) && in < end && IsJisByte(*in)) {
            PutJisPair(b, *in++);
          } else {
            Put(kSpace);
          }
          break;
      }
    }
  }
};
}  // namespace

uint32_t ReferenceDecodeText(int kind, bool keepCrLf, uint8_t* dest, const uint8_t* source,
                             uint32_t length, int16_t* lineEndKindOut, uint32_t* kanaCountOut) {
  Decoder d{keepCrLf, dest, source, source + length, {}, 0};
  switch (kind) {
    case kJis: d.DecodeJis(); break;
    case kEucJp: d.DecodeEucJp(); break;
    default: d.DecodeShiftJis(); break;
  }
  if (lineEndKindOut) *lineEndKindOut = LineEndKindOf(d.lineEnds);
  if (kanaCountOut) *kanaCountOut = d.halfwidthKanaCount;
  return static_cast<uint32_t>(d.out - dest);
}
