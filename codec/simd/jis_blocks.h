#pragma once
// JIS block decoder. Escape sequences are found wherever they stand (their
// tails are never ESC, so they cannot overlap) and cut the block into
// stretches of one mode; in kanji mode the runs of 0x21-0x7E bytes pair up
// from their first byte (PairStarts), since the escapes, control bytes and
// anything else break the runs.

#include <cassert>

#include "codec/simd/jis_arithmetic.h"
#include "codec/sjis_bytes.h"

namespace {
constexpr int kEscapeLength = 3;

struct JisModeBytes {
  uint64_t kanji;
  uint64_t katakana;  // the rest is ASCII
};

// The bytes of a block from each `starts` bit up to the next `events` bit
// (or the block's end), for starts within events. Adding a start's next bit
// to the bits without an event carries up to the next event, which gives
// the ends; the stretches are disjoint, so ends minus starts sets exactly
// them (a stretch up to the block's end wraps around to the same bits).
NOMIKA_SIMD_TARGET inline uint64_t StretchesFrom(uint64_t starts, uint64_t events) {
  const uint64_t ends = (~events + (starts << 1)) & events;
  return ends - starts;
}

// The mode of every byte of a block that starts in `mode`, given where the
// escape sequences to each mode begin; leaves `mode` at the block's end.
// Bytes of an escape sequence count to the mode before it. A sequence takes
// effect three bytes on, so bit 0 is free to stand for the starting mode.
NOMIKA_SIMD_TARGET inline JisModeBytes ModeBytes(uint64_t toAscii, uint64_t toKatakana,
                                                 uint64_t toKanji, JisMode& mode) {
  constexpr uint64_t kStart = 1;
  const uint64_t sequences = toAscii | toKatakana | toKanji;
  const uint64_t effects = sequences << kEscapeLength | kStart;
  const JisModeBytes bytes{
      StretchesFrom(toKanji << kEscapeLength | (mode == JisMode::kKanji ? kStart : 0), effects),
      StretchesFrom(toKatakana << kEscapeLength | (mode == JisMode::kKatakana ? kStart : 0),
                    effects)};
  if (sequences != 0) {
    const uint64_t lastSequence = kTopBit >> __builtin_clzll(sequences);
    mode = (toKanji & lastSequence)      ? JisMode::kKanji
           : (toKatakana & lastSequence) ? JisMode::kKatakana
                                         : JisMode::kAscii;
  }
  return bytes;
}

struct EscapeSequences {
  uint64_t toAscii, toKatakana, toKanji;  // bits of their ESC bytes
};

// Compares each byte with the two after it, read as blocks one and two bytes
// on (the look-ahead covers them).
template <class S>
NOMIKA_SIMD_TARGET inline EscapeSequences FindEscapeSequences(const uint8_t* in,
                                                              const Block<S>& raw) {
  constexpr uint8_t kEsc = 0x1B;
  EscapeSequences found{0, 0, 0};
  for (int k = 0; k < Block<S>::kLanes; ++k) {
    const typename S::V next = S::Load(in + k * S::kBytes + 1);
    const typename S::V nextButOne = S::Load(in + k * S::kBytes + 2);
    const typename S::V esc = S::Eq(raw.lane[k], S::Splat(kEsc));
    const typename S::V paren = S::And(esc, S::Eq(next, S::Splat('(')));
    const typename S::V dollar = S::And(esc, S::Eq(next, S::Splat('$')));
    const typename S::V b = S::Eq(nextButOne, S::Splat('B'));
    const int shift = k * S::kBytes;
    found.toAscii |= static_cast<uint64_t>(
                         S::MoveMask(S::And(paren, S::Or(b, S::Eq(nextButOne, S::Splat('J'))))))
                     << shift;
    found.toKatakana |=
        static_cast<uint64_t>(S::MoveMask(S::And(paren, S::Eq(nextButOne, S::Splat('I')))))
        << shift;
    found.toKanji |= static_cast<uint64_t>(
                         S::MoveMask(S::And(dollar, S::Or(b, S::Eq(nextButOne, S::Splat('@'))))))
                     << shift;
  }
  return found;
}

// Bytes whose low seven bits lie in lo..hi.
template <class S>
NOMIKA_SIMD_TARGET inline uint64_t MaskRangeLow7(const Block<S>& b, uint8_t lo, uint8_t hi) {
  constexpr uint8_t kLow7 = 0x7F;
  Block<S> low;
  for (int k = 0; k < Block<S>::kLanes; ++k) low.lane[k] = S::And(b.lane[k], S::Splat(kLow7));
  return MaskRange(low, lo, hi);
}

// Every step gives at least one byte for each byte it consumes, LF and the
// bytes of escape sequences aside.
inline bool IsOrdinaryJisByte(uint8_t b) {
  return b != 0x0A && b != 0x1B && b != '(' && b != '$' && b != 'B' && b != 'I' && b != 'J' &&
         b != '@';
}

template <class S>
NOMIKA_SIMD_TARGET inline void DecodeJisBlocks(DecodeState& s) {
  constexpr uint8_t kLf = 0x0A, kCr = 0x0D, kEsc = 0x1B, kSpace = 0x20;
  constexpr uint8_t kHighBit = 0x80;
  assert(!s.keepCrLf);
  BlockCursor c(s);
  JisMode jisMode = s.jisMode;
  const uint8_t* const spillEnd = SpillEnd(c.in, c.end, IsOrdinaryJisByte);
  while (c.BlockLeft()) {
    const uint8_t* const in = c.in;
    const Block<S> raw = LoadBlock<S>(in);
    // Read before any output lands on them when decoding in place.
    const uint8_t last = in[kBlockBytes - 1], next = in[kBlockBytes];
    const uint64_t high = MaskHigh(raw), cr = MaskEq(raw, kCr), lf = MaskEq(raw, kLf);
    const uint64_t esc = MaskEq(raw, kEsc);
    if (jisMode == JisMode::kAscii && (high | cr | lf | esc) == 0) {
      if (c.out != in) StoreBlock(c.out, raw);  // ASCII and control bytes: copied
      c.out += kBlockBytes;
      c.in += kBlockBytes;
      continue;
    }
    const EscapeSequences seq = esc != 0 ? FindEscapeSequences(in, raw) : EscapeSequences{0, 0, 0};
    const uint64_t escapes = seq.toAscii | seq.toKatakana | seq.toKanji;
    const uint64_t escapeBytes = escapes | escapes << 1 | escapes << 2;
    const JisModeBytes mode = ModeBytes(seq.toAscii, seq.toKatakana, seq.toKanji, jisMode);

    // Everything but control bytes and escape sequences. A space would become
    // a space in any mode, so it may go with the control bytes.
    const uint64_t graphic = MaskRange(raw, 0x21, 0x7E);
    const uint64_t content = (graphic | high) & ~escapeBytes;
    const uint64_t ascii = content & ~(mode.kanji | mode.katakana);
    const uint64_t katakana = content & mode.katakana;
    const uint64_t kanji = content & mode.kanji;

    const uint64_t jisBytes = kanji & graphic;
    const uint64_t starts = PairStarts(jisBytes);
    const uint64_t pairs = starts & NextBits(jisBytes, next >= 0x21 && next <= 0x7E);
    // With the high bit set, 0xA1-0xDF.
    const uint64_t kana = katakana != 0 ? katakana & MaskRangeLow7(raw, 0x21, 0x5F) : 0;
    c.kanaCount += CountBits(kana);
    const uint64_t spaces =
        (esc & ~escapes) | (ascii & high) | (katakana & ~kana) | (kanji & ~(pairs | pairs << 1));

    const uint64_t crLf = cr & NextBits(lf, next == kLf);
    CountLineEnds(c, cr, lf, crLf);

    Block<S> out = raw;
    if (pairs != 0) ConvertJisPairs(raw, pairs, out);
    if (kana != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Or(out.lane[k], S::And(ExpandLane<S>(kana, k), S::Splat(kHighBit)));
      }
    }
    if (spaces != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Select(ExpandLane<S>(spaces, k), S::Splat(kSpace), out.lane[k]);
      }
    }
    if (cr != 0) {
      for (int k = 0; k < Block<S>::kLanes; ++k) {
        out.lane[k] = S::Select(S::Eq(raw.lane[k], S::Splat(kCr)), S::Splat(kLf), out.lane[k]);
      }
    }
    EmitBlock(c, out, escapeBytes | crLf, MaySpill(c, spillEnd));
    c.in += kBlockBytes;
    // The last character or escape sequence may end after the block.
    if (escapes & (kTopBit >> 1)) {
      c.in += 1;
    } else if (escapes & kTopBit) {
      c.in += 2;
    } else if ((pairs | crLf) & kTopBit) {
      *c.out++ = (crLf & kTopBit)
                     ? kLf
                     : static_cast<uint8_t>(JisToShiftJis(static_cast<uint16_t>(last << 8 | next)));
      ++c.in;
    }
  }
  c.StoreTo(s);
  s.jisMode = jisMode;
  assert(s.OutputWithinInput());
}
}  // namespace
