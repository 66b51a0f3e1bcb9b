/*
 * Turns Shift JIS text held in memory into Shift JIS, EUC-JP or JIS output, one character at a
 * time. The entry point picks an encoder, which walks the range and hands each byte to a
 * BlockWriter; that translates line feeds, collects bytes in its buffer and passes full blocks to
 * the sink. A final Flush sends the remainder, and an exception from the sink becomes a false
 * result. The kana widening at the end uses a similar walk but writes straight to memory.
 */
#include "tests/codec/reference/encode_reference.h"

#include <cassert>

#include "codec/encode_text.h"
#include "codec/encoding_kind.h"
#include "codec/kana_widening.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr uint8_t kLfByte = 0x0A, kCrByte = 0x0D, kEsc = 0x1B, kNul = 0x00;
constexpr uint16_t kJisFullwidthSpace = 0x2121;
constexpr uint16_t kEucHighBits = 0x8080;
constexpr uint8_t kSingleShift2 = 0x8E;

// The 512-byte output buffer with line-end translation in front of it.
class BlockWriter {
 public:
  BlockWriter(OutputSink& sink, int lineEnd) : sink_(sink), lineEnd_(lineEnd) {}

  void Put(uint8_t b) {
    if (b == kLfByte && lineEnd_ == kLineEndCrLf) {
      // Store, not Put: a line feed sent back through Put would be translated again without end.
      Store(kCrByte);
      Store(kLfByte);
    } else if (b == kLfByte && lineEnd_ == kLineEndCr) {
      Store(kCrByte);
    } else {
      Store(b);
    }
  }
  void Put16(uint16_t code) {
    Put(static_cast<uint8_t>(code >> 8));
    Put(static_cast<uint8_t>(code));
  }
  // Sends whatever is left, so an empty range still causes one Write of zero bytes. It does not
  // reset fill_, so it must be the last call.
  void Flush() { sink_.Write(buffer_, fill_); }

 private:
  void Store(uint8_t b) {
    // A full block waits for the next byte before it goes out. Exactly one block of output
    // therefore reaches the sink once, from Flush, with no empty block after it.
    if (fill_ == kOutputBlockSize) {
      sink_.Write(buffer_, fill_);
      fill_ = 0;
    }
    buffer_[fill_++] = b;
  }

  OutputSink& sink_;
  int lineEnd_;
  uint8_t buffer_[kOutputBlockSize];
  uint16_t fill_ = 0;
};

uint16_t PairAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

void WriteShiftJis(BlockWriter& w, const uint8_t* p, const uint8_t* end, bool widenKana) {
  while (p < end) {
    const uint8_t b = *p;
    if (IsHalfwidthKana(b)) {
      if (widenKana) {
        // WidenKanaAt moves p itself, by two when it merges a sound mark, so there is no step
        // here.
        w.Put16(WidenKanaAt(p, end));
      } else {
        w.Put(b);
        ++p;
      }
    } else if (IsLeadByte(b) && end - p >= 2) {
      w.Put(p[0]);
      w.Put(p[1]);
      p += 2;
    } else {
      // A lead byte that ends the range lands here and becomes NUL, as do 0x80, 0xA0 and 0xFD to
      // 0xFF.
      w.Put(b < 0x80 ? b : kNul);
      ++p;
    }
  }
}

void WriteEucJp(BlockWriter& w, const uint8_t* p, const uint8_t* end, bool widenKana) {
  while (p < end) {
    const uint8_t b = *p;
    if (IsHalfwidthKana(b)) {
      if (widenKana) {
        // B6 DE merges to 834B, which is JIS 252C and is written as A5 AC.
        w.Put16(ShiftJisToJis(WidenKanaAt(p, end)) | kEucHighBits);
      } else {
        w.Put(kSingleShift2);
        w.Put(b);
        ++p;
      }
    } else if (IsLeadByte(b) && end - p >= 2) {
      const uint16_t jis = ShiftJisToJis(PairAt(p));
      // ShiftJisToJis returns 0 for a pair without a JIS code, such as F0 40; it is written as a
      // full-width space, A1 A1.
      w.Put16((jis ? jis : kJisFullwidthSpace) | kEucHighBits);
      p += 2;
    } else {
      w.Put(b < 0x80 ? b : kNul);
      ++p;
    }
  }
}

void WriteJis(BlockWriter& w, const uint8_t* p, const uint8_t* end, bool widenKana) {
  enum class Mode { kAscii, kKatakana, kKanji } mode = Mode::kAscii;
  // Writes a designation only on a change of mode, so a run of kanji carries one escape. The text
  // starts in ASCII without any.
  auto enter = [&](Mode m, uint8_t a, uint8_t b) {
    if (mode == m) return;
    w.Put(kEsc);
    w.Put(a);
    w.Put(b);
    mode = m;
  };
  while (p < end) {
    const uint8_t b = *p;
    if (IsHalfwidthKana(b) && !widenKana) {
      enter(Mode::kKatakana, '(', 'I');
      w.Put(b & 0x7F);
      ++p;
    } else if (IsHalfwidthKana(b)) {
      enter(Mode::kKanji, '$', 'B');
      w.Put16(ShiftJisToJis(WidenKanaAt(p, end)));
    } else if (IsLeadByte(b) && end - p >= 2) {
      enter(Mode::kKanji, '$', 'B');
      const uint16_t jis = ShiftJisToJis(PairAt(p));
      w.Put16(jis ? jis : kJisFullwidthSpace);
      p += 2;
    } else {
      // Line feeds pass here too, so the output is back in ASCII before each line end: 82 A0 0A
      // becomes ESC $ B 24 22 ESC ( B 0A.
      enter(Mode::kAscii, '(', 'B');
      // A raw ESC would be read as the start of a designation, so it is replaced by NUL.
      w.Put(b == kEsc || b >= 0x80 ? kNul : b);
      ++p;
    }
  }
}
}  // namespace

bool ReferenceWriteEncodedText(int kind, int lineEnd, OutputSink& archive, const uint8_t* text,
                               uint32_t from, uint32_t to, bool widenKana) {
  assert(from <= to);
  // The Flush is inside the try because the last block can fail too. Blocks written before a
  // failure stay with the sink.
  try {
    BlockWriter w(archive, lineEnd);
    switch (kind) {
      case kJis: WriteJis(w, text + from, text + to, widenKana); break;
      case kEucJp: WriteEucJp(w, text + from, text + to, widenKana); break;
      default: WriteShiftJis(w, text + from, text + to, widenKana); break;
    }
    w.Flush();
  } catch (...) {
    // The sink reports failures only by throwing; whatever it throws ends the write.
    return false;
  }
  return true;
}

// A lone kana grows from one byte to two (B1 becomes 83 41), so dest needs room for twice the
// length and must not be the source.
uint32_t ReferenceWidenKanaBuffer(uint8_t* dest, const uint8_t* source, uint32_t length) {
  const uint8_t* p = source;
  const uint8_t* const end = source + length;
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
  return static_cast<uint32_t>(out - dest);
}
