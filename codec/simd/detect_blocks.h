#pragma once
// The detection scan on blocks: counts escape sequences and 8-bit bytes and
// runs the EUC-JP and Shift_JIS checks in one pass. Pairs may cross blocks,
// so each check carries whether the block starts with a pair's second byte;
// escape sequences are recognised at their last byte, looking back, so the
// scan never needs to read ahead.

#include <cstring>

#include "codec/detect_scan.h"
#include "codec/simd/block.h"

namespace {
struct DetectionCarry {
  bool sjisTrail = false;     // the block starts with the trail of a Shift_JIS pair
  bool eucSecond = false;     // ... with the second byte of an EUC-JP pair
  uint64_t escBefore = 0;     // ESC bits of the previous block
  uint64_t parenBefore = 0;   // ESC ( ... of the previous block
  uint64_t dollarBefore = 0;  // ESC $ ...
};

// `valid`: the bits of the bytes that belong to the text (the last block is
// padded with NUL bytes).
template <class S>
NOMIKA_SIMD_TARGET inline void ScanBlock(const Block<S>& raw, uint64_t valid, DetectionCarry& c,
                                         DetectionScan& scan) {
  constexpr uint8_t kEsc = 0x1B, kSingleShift2 = 0x8E;
  constexpr int kLast = kBlockBytes - 1;
  const uint64_t esc = MaskEq(raw, kEsc);
  if ((esc | c.escBefore) != 0) {
    const uint64_t b = MaskEq(raw, 'B');
    const uint64_t paren = MaskEq(raw, '(') & (esc << 1 | c.escBefore >> kLast);
    const uint64_t dollar = MaskEq(raw, '$') & (esc << 1 | c.escBefore >> kLast);
    const uint64_t closesParen =
        (paren << 1 | c.parenBefore >> kLast) & (b | MaskEq(raw, 'I') | MaskEq(raw, 'J'));
    const uint64_t closesDollar = (dollar << 1 | c.dollarBefore >> kLast) & (b | MaskEq(raw, '@'));
    scan.escapeSequences += CountBits((closesParen | closesDollar) & valid);
    c.escBefore = esc;
    c.parenBefore = paren;
    c.dollarBefore = dollar;
  }

  const uint64_t high = MaskHigh(raw);
  scan.highBytes += CountBits(high);
  if (high == 0 && !c.sjisTrail && !c.eucSecond) return;

  if (scan.eucValid) {
    const uint64_t euc = MaskRange(raw, 0xA1, 0xFE);
    const uint64_t starters = euc | MaskEq(raw, kSingleShift2);
    const uint64_t second = c.eucSecond ? 1 : 0;
    const uint64_t starts = PairStarts(starters & ~second);
    const uint64_t seconds = starts << 1 | second;
    if (((seconds & ~euc) | (high & ~starters)) & valid) scan.eucValid = false;
    c.eucSecond = (starts & kTopBit) != 0;
  }
  if (scan.sjisValid) {
    const uint64_t leads = MaskRange(raw, 0x81, 0x9F) | MaskRange(raw, 0xE0, 0xFC);
    const uint64_t trails = MaskRange(raw, 0x40, 0xFC) & ~MaskEq(raw, 0x7F);
    const uint64_t kana = MaskRange(raw, 0xA1, 0xDF);
    const uint64_t trail = c.sjisTrail ? 1 : 0;
    const uint64_t starts = PairStarts(leads & ~trail);
    const uint64_t trailBytes = starts << 1 | trail;
    const uint64_t strays = high & ~(leads | kana | trailBytes);
    if (((trailBytes & ~trails) | strays) & valid) scan.sjisValid = false;
    scan.kana += CountBits(kana & ~trailBytes & valid);
    scan.pairs += CountBits(starts & valid);
    c.sjisTrail = (starts & kTopBit) != 0;
  }
}

template <class S>
NOMIKA_SIMD_TARGET inline void ScanForDetectionBlocks(const uint8_t* text, uint32_t length,
                                                      DetectionScan& result) {
  // The figures in a local that nothing else can reach, so that they stay in
  // registers instead of going back to memory after every block.
  DetectionScan scan = result;
  DetectionCarry carry;
  constexpr uint64_t kAll = ~uint64_t{0};
  uint32_t i = 0;
  for (; length - i >= kBlockBytes; i += kBlockBytes) {
    ScanBlock(LoadBlock<S>(text + i), kAll, carry, scan);
    // Neither check can pass any more and an escape decides: JIS.
    if (!scan.eucValid && !scan.sjisValid && scan.escapeSequences != 0) {
      scan.stoppedEarly = true;
      result = scan;
      return;
    }
  }
  if (i < length) {
    alignas(kBlockBytes) uint8_t padded[kBlockBytes] = {};
    std::memcpy(padded, text + i, length - i);
    ScanBlock(LoadBlock<S>(padded), kAll >> (kBlockBytes - (length - i)), carry, scan);
  }
  result = scan;
  // A pair cut off by the end of the text passes both checks.
}
}  // namespace
