#pragma once
// The 64-byte block shared by the block kernels: loading, per-byte class
// masks as 64-bit words (bit i = byte i), the pairing of lead and trail
// bytes, and writing a block's output with some bytes dropped.
//
// Included only by the kernel sources, each after it has defined
// NOMIKA_SIMD_TARGET (its function target attribute) and its backend S; the
// anonymous namespace gives every source its own copy for its target.

#ifndef NOMIKA_SIMD_TARGET
#error "a kernel source defines NOMIKA_SIMD_TARGET before including codec/simd headers"
#endif

#include <cstdint>
#include <cstring>

#include "codec/decode_state.h"

namespace {
constexpr int kBlockBytes = 64;
// Bytes after a block that decide its last character (CR LF, a pair, and
// the two bytes after an ESC).
constexpr int kLookahead = 2;
constexpr uint64_t kEvenBits = 0x5555555555555555;
constexpr uint64_t kTopBit = uint64_t{1} << (kBlockBytes - 1);
constexpr int kGroupBytes = 8;  // output is written 8 bytes at a time
constexpr unsigned kGroupMask = 0xFF;

template <class S>
struct Block {
  static constexpr int kLanes = kBlockBytes / S::kBytes;
  typename S::V lane[kLanes];
};

template <class S>
NOMIKA_SIMD_TARGET inline Block<S> LoadBlock(const uint8_t* p) {
  Block<S> b;
  for (int k = 0; k < Block<S>::kLanes; ++k) b.lane[k] = S::Load(p + k * S::kBytes);
  return b;
}

template <class S>
NOMIKA_SIMD_TARGET inline void StoreBlock(uint8_t* p, const Block<S>& b) {
  for (int k = 0; k < Block<S>::kLanes; ++k) S::Store(p + k * S::kBytes, b.lane[k]);
}

template <class S>
NOMIKA_SIMD_TARGET inline uint64_t MaskEq(const Block<S>& b, uint8_t c) {
  uint64_t bits = 0;
  for (int k = 0; k < Block<S>::kLanes; ++k) {
    bits |= static_cast<uint64_t>(S::MoveMask(S::Eq(b.lane[k], S::Splat(c)))) << (k * S::kBytes);
  }
  return bits;
}

// lo <= byte <= hi.
template <class S>
NOMIKA_SIMD_TARGET inline uint64_t MaskRange(const Block<S>& b, uint8_t lo, uint8_t hi) {
  uint64_t bits = 0;
  for (int k = 0; k < Block<S>::kLanes; ++k) {
    bits |= static_cast<uint64_t>(S::MoveMask(S::InRange(b.lane[k], lo, hi))) << (k * S::kBytes);
  }
  return bits;
}

// Bytes 0x80 and above.
template <class S>
NOMIKA_SIMD_TARGET inline uint64_t MaskHigh(const Block<S>& b) {
  uint64_t bits = 0;
  for (int k = 0; k < Block<S>::kLanes; ++k) {
    bits |= static_cast<uint64_t>(S::MoveMask(b.lane[k])) << (k * S::kBytes);
  }
  return bits;
}

// Lane k of the 0x00/0xFF block for `bits`.
template <class S>
NOMIKA_SIMD_TARGET inline typename S::V ExpandLane(uint64_t bits, int k) {
  return S::Expand(static_cast<uint32_t>(bits >> (k * S::kBytes)));
}

NOMIKA_SIMD_TARGET inline int CountBits(uint64_t bits) { return __builtin_popcountll(bits); }

// Which bytes of `starters` begin a two-byte character, when the block
// begins at a character start and every starter byte can also be the second
// byte of a character: P[i] = starters[i] && !P[i - 1]. Within a run of
// starters the characters begin at the run's first byte, every other byte
// after it; so the result is the even or the odd bytes of each run,
// depending on where the run begins. Adding a run's first bit to the run
// carries through it, which picks out the runs that begin at even bytes.
NOMIKA_SIMD_TARGET inline uint64_t PairStarts(uint64_t starters) {
  const uint64_t runStarts = starters & ~(starters << 1);
  const uint64_t evenRuns = starters & ~(starters + (runStarts & kEvenBits));
  const uint64_t oddRuns = starters & ~evenRuns;
  return (evenRuns & kEvenBits) | (oddRuns & ~kEvenBits);
}

// A class mask of the block's bytes 1..63 plus the byte after it, seen from
// the byte before: bit i tells about byte i + 1.
NOMIKA_SIMD_TARGET inline uint64_t NextBits(uint64_t bits, bool nextByteIn) {
  return bits >> 1 | (nextByteIn ? kTopBit : 0);
}

// The decoder's position and counters in locals for the block loop: output
// bytes may alias anything, so fields of DecodeState would be reloaded after
// every byte written.
struct BlockCursor {
  const uint8_t* in;
  uint8_t* out;
  const uint8_t* end;
  uint32_t crLfCount, crCount, lfCount, kanaCount;

  explicit BlockCursor(const DecodeState& s)
      : in(s.in),
        out(s.out),
        end(s.end),
        crLfCount(s.lineEnds.crLfCount),
        crCount(s.lineEnds.crCount),
        lfCount(s.lineEnds.lfCount),
        kanaCount(s.halfwidthKanaCount) {}

  bool BlockLeft() const { return end - in >= kBlockBytes + kLookahead; }

  void StoreTo(DecodeState& s) const {
    s.in = in;
    s.out = out;
    s.lineEnds = {crLfCount, crCount, lfCount};
    s.halfwidthKanaCount = kanaCount;
  }
};

NOMIKA_SIMD_TARGET inline void CountLineEnds(BlockCursor& c, uint64_t cr, uint64_t lf,
                                             uint64_t crLf) {
  c.crLfCount += CountBits(crLf);
  c.crCount += CountBits(cr & ~crLf);
  c.lfCount += CountBits(lf & ~(cr << 1));
}

// A block whose source and look-ahead end by the returned point is followed
// by source that decodes to at least kGroupBytes more bytes, so it may write
// a few bytes past its own output: later output is sure to cover them.
// `ordinary` tells the bytes that each give at least one output byte,
// whatever surrounds them. Returns `begin` when no block qualifies.
inline const uint8_t* SpillEnd(const uint8_t* begin, const uint8_t* end,
                               bool (*ordinary)(uint8_t)) {
  int found = 0;
  const uint8_t* p = end;
  while (p > begin && found < kGroupBytes) found += ordinary(*--p);
  return found < kGroupBytes ? begin : p;
}

NOMIKA_SIMD_TARGET inline bool MaySpill(const BlockCursor& c, const uint8_t* spillEnd) {
  return spillEnd - c.in >= kBlockBytes + kLookahead;
}

// Writes the block's bytes whose bit in `drop` is clear. With `spill` set it
// may also write up to a group's worth of bytes after them (see
// SpillEnd); never past the block's own source bytes, so decoding in
// place does not run ahead of the source.
template <class S>
NOMIKA_SIMD_TARGET inline void EmitBlock(BlockCursor& c, const Block<S>& out, uint64_t drop,
                                         bool spill) {
  if (drop == 0) {
    StoreBlock(c.out, out);
    c.out += kBlockBytes;
    return;
  }
  alignas(kBlockBytes) uint8_t bytes[kBlockBytes];
  StoreBlock(bytes, out);
  uint8_t* to = c.out;
  for (int g = 0; g < kBlockBytes; g += kGroupBytes) {
    const unsigned dropped = static_cast<unsigned>(drop >> g) & kGroupMask;
    uint64_t group;
    std::memcpy(&group, bytes + g, kGroupBytes);
    if (spill) {  // no branch on `dropped`: it is as good as random
      group = S::CompactGroup(group, dropped);
      std::memcpy(to, &group, kGroupBytes);
      to += kGroupBytes - CountBits(dropped);
    } else if (dropped == 0) {
      std::memcpy(to, &group, kGroupBytes);
      to += kGroupBytes;
    } else {
      for (unsigned keep = ~dropped & kGroupMask; keep != 0; keep &= keep - 1) {
        *to++ = bytes[g + __builtin_ctz(keep)];
      }
    }
  }
  c.out = to;
}
}  // namespace
