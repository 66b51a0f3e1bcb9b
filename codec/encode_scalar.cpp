/*
 * Encodes Shift_JIS text one character at a time as Shift_JIS, EUC-JP or JIS. EncodeCharsScalar
 * picks the writer, which reserves room for each character and sends its bytes through CharWriter,
 * where line feeds are translated and the bytes committed to the staging buffer. The JIS mode
 * belongs to the caller, so a text can be encoded over several calls. WidenKanaScalar instead
 * writes straight to memory and changes nothing but katakana.
 */
#include "codec/encode_scalar.h"

#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kLfByte = 0x0A, kCrByte = 0x0D, kEsc = 0x1B, kNul = 0x00;
constexpr uint16_t kJisFullwidthSpace = 0x2121;
constexpr uint16_t kEucHighBits = 0x8080;
constexpr uint8_t kSingleShift2 = 0x8E;

// Line-end translation in front of the staging buffer.
class CharWriter {
 public:
  CharWriter(EncodedOutput& out, int lineEnd) : out_(out), lineEnd_(lineEnd) {}

  // Called once per character, before its bytes.
  void MakeRoom() { o_ = out_.Reserve(kMaxBytesPerChar); }
  void Put(uint8_t b) {
    // Pair bytes come through here too: with CR LF line ends, the Shift_JIS pair 0x81 0x0A goes
    // out as 0x81 0x0D 0x0A.
    if (b == kLfByte && lineEnd_ == kLineEndCrLf) {
      *o_++ = kCrByte;
    } else if (b == kLfByte && lineEnd_ == kLineEndCr) {
      b = kCrByte;
    }
    *o_++ = b;
    out_.Commit(o_);
  }
  void Put16(uint16_t code) {
    Put(static_cast<uint8_t>(code >> 8));
    Put(static_cast<uint8_t>(code));
  }

 private:
  EncodedOutput& out_;
  int lineEnd_;
  uint8_t* o_ = nullptr;
};

uint16_t PairAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

void WriteShiftJis(CharWriter& w, const uint8_t* p, const uint8_t* end, bool widenKana) {
  while (p < end) {
    w.MakeRoom();
    const uint8_t b = *p;
    if (IsHalfwidthKana(b) && widenKana) {
      // WidenKanaAt moves p itself, past a merged sound mark as well.
      w.Put16(WidenKanaAt(p, end));
    } else if (IsHalfwidthKana(b)) {
      w.Put(b);
      ++p;
    } else if (IsLeadByte(b) && end - p >= 2) {
      w.Put(p[0]);
      w.Put(p[1]);
      p += 2;
    } else {
      w.Put(b < 0x80 ? b : kNul);
      ++p;
    }
  }
}

void WriteEucJp(CharWriter& w, const uint8_t* p, const uint8_t* end, bool widenKana) {
  while (p < end) {
    w.MakeRoom();
    const uint8_t b = *p;
    if (IsHalfwidthKana(b) && widenKana) {
      w.Put16(ShiftJisToJis(WidenKanaAt(p, end)) | kEucHighBits);
    } else if (IsHalfwidthKana(b)) {
      w.Put(kSingleShift2);
      w.Put(b);
      ++p;
    } else if (IsLeadByte(b) && end - p >= 2) {
      const uint16_t jis = ShiftJisToJis(PairAt(p));
      // A pair without a JIS code gives 0 and becomes the full-width space, 0xA1A1. The pair
      // 0x8341 maps to 0x2522 and goes out as 0xA5A2.
      w.Put16((jis ? jis : kJisFullwidthSpace) | kEucHighBits);
      p += 2;
    } else {
      w.Put(b < 0x80 ? b : kNul);
      ++p;
    }
  }
}

void WriteJis(CharWriter& w, const uint8_t* p, const uint8_t* end, bool widenKana, JisMode& mode) {
  // Writes a designation only when the mode changes, so a run shares one: from ASCII mode,
  // unwidened 0xB1 0xB2 gives ESC ( I 0x31 0x32.
  auto enter = [&](JisMode m, uint8_t a, uint8_t b) {
    if (mode == m) return;
    w.Put(kEsc);
    w.Put(a);
    w.Put(b);
    mode = m;
  };
  while (p < end) {
    w.MakeRoom();
    const uint8_t b = *p;
    if (IsHalfwidthKana(b) && !widenKana) {
      enter(JisMode::kKatakana, '(', 'I');
      w.Put(b & 0x7F);
      ++p;
    } else if (IsHalfwidthKana(b)) {
      enter(JisMode::kKanji, '$', 'B');
      w.Put16(ShiftJisToJis(WidenKanaAt(p, end)));
    } else if (IsLeadByte(b) && end - p >= 2) {
      enter(JisMode::kKanji, '$', 'B');
      const uint16_t jis = ShiftJisToJis(PairAt(p));
      w.Put16(jis ? jis : kJisFullwidthSpace);
      p += 2;
    } else {
      enter(JisMode::kAscii, '(', 'B');
      // A raw ESC could read as the start of a designation, so it becomes 0x00 like a stray 8-bit
      // byte.
      w.Put(b == kEsc || b >= 0x80 ? kNul : b);
      ++p;
    }
  }
}
}  // namespace

void EncodeCharsScalar(int kind, int lineEnd, bool widenKana, const uint8_t* p, const uint8_t* end,
                       EncodedOutput& out, JisMode& mode) {
  CharWriter w(out, lineEnd);
  switch (kind) {
    case kJis: WriteJis(w, p, end, widenKana, mode); break;
    case kEucJp: WriteEucJp(w, p, end, widenKana); break;
    default: WriteShiftJis(w, p, end, widenKana); break;
  }
}

// dest needs room for two bytes per input byte at worst. Pairs are copied whole, so a trail byte
// in the katakana range, as in 0x83 0xB6, is not widened.
uint8_t* WidenKanaScalar(uint8_t* dest, const uint8_t* p, const uint8_t* end) {
  uint8_t* out = dest;
  while (p < end) {
    const uint8_t b = *p;
    if (IsHalfwidthKana(b)) {
      const uint16_t w = WidenKanaAt(p, end);
      *out++ = static_cast<uint8_t>(w >> 8);
      *out++ = static_cast<uint8_t>(w);
    } else if (IsLeadByte(b) && end - p >= 2) {
      *out++ = *p++;
      *out++ = *p++;
    } else {
      *out++ = *p++;
    }
  }
  return out;
}
