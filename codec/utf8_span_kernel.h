#pragma once
// The span kernel of the UTF-8 writer, built twice: in encode_utf8.cpp for
// the baseline processor and in encode_utf8_avx2.cpp with AVX2. The includer
// defines NOMIKA_SPAN_TARGET (empty, or the target attribute) first; all of
// it has internal linkage, so the two builds never mix.
//
// A span is 64 bytes that start at a character boundary: their character
// starts are found with masks, then every character is written by one table
// look-up of its two bytes, with no branch on its kind.

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifndef NOMIKA_SPAN_TARGET
#error "define NOMIKA_SPAN_TARGET before including utf8_span_kernel.h"
#endif

namespace {
constexpr ptrdiff_t kSpan = 64;
// Output of one span at most: three bytes a byte, and the store's fourth.
constexpr ptrdiff_t kSpanRoom = 3 * kSpan + 4;

// Bit i of each mask stands for p[i]; p[64] is read for the last pair.
struct SpanBytes {
  uint64_t pairLeads = 0;  // lead bytes whose next byte is a valid trail
  uint64_t plain = 0;      // ASCII bytes other than the stop byte
  uint64_t kana = 0;       // half-width katakana
};

// The table key of the character at each byte: the byte, and the next one
// above it where the two make a pair. A single byte keyed alone keeps the
// table's used part small enough for the first-level cache. The entry past
// the span is the writer's table key that writes nothing (0xFF is no lead,
// so no character is keyed with a byte above it).
inline constexpr uint16_t kNothingKey = 0xFFFF;
struct alignas(32) SpanKeys {
  uint16_t at[kSpan + 1];
};

// UTF-8 bytes in the low three bytes (first lowest), the count in the top one.
NOMIKA_SPAN_TARGET inline uint8_t* PutPacked(uint8_t* o, uint32_t packed) {
  std::memcpy(o, &packed, 4);  // the room's slack takes the fourth byte
  return o + (packed >> 24);
}

// A pair lead at a start makes the next byte its trail. Every run of pair
// leads begins at a start (the byte before it is a single byte or a trail),
// so within a run the trails are every other byte from the second on, and
// the byte after the run when the run's length is odd.
NOMIKA_SPAN_TARGET inline uint64_t SpanStarts(uint64_t leads) {
  constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAull;
  const uint64_t follows = leads << 1;
  const uint64_t oddStarts = leads & ~follows & kOddBits;
  // The runs that start on an odd bit, each with the bit after it.
  const uint64_t oddRuns = (leads + oddStarts) ^ leads;
  return ~(follows & (kOddBits ^ oddRuns));
}

// The character at the lowest start; with no start left, the key past the
// span, which writes nothing.
NOMIKA_SPAN_TARGET inline uint8_t* PutCharAt(const uint32_t* chars, const SpanKeys& keys,
                                             uint64_t starts, uint8_t* out) {
  const unsigned at = starts != 0 ? unsigned(__builtin_ctzll(starts)) : unsigned(kSpan);
  return PutPacked(out, chars[keys.at[at]]);
}

NOMIKA_SPAN_TARGET inline void EncodeSpan(const uint32_t* chars, const SpanKeys& keys,
                                          uint64_t starts, uint8_t*& o) {
  uint8_t* out = o;
  // The kinds of characters follow each other at random, so no branch on
  // them; two a round, for fewer rounds, the second of an odd count's last
  // round writing nothing. A span always has characters.
  uint64_t s = starts;
  do {
    out = PutCharAt(chars, keys, s, out);
    s &= s - 1;
    out = PutCharAt(chars, keys, s, out);
    s &= s - 1;
  } while (s != 0);
  o = out;
}

// Spans while a whole one and the byte after it lie before the end and the
// room holds its output; `chars` gives every character by its two bytes
// (next byte high). Stops before a span with a half-width katakana to widen.
template <class Classifier>
NOMIKA_SPAN_TARGET inline const uint8_t* EncodeSpans(const uint32_t* chars, uint8_t stop,
                                                     bool widenKana, const uint8_t* p,
                                                     const uint8_t* end, uint8_t*& o,
                                                     const uint8_t* limit) {
  SpanKeys keys;
  keys.at[kSpan] = kNothingKey;
  while (end - p > kSpan && limit - o >= kSpanRoom) {
    const SpanBytes m = Classifier::Classify(p, stop, widenKana, keys);
    if (m.plain == ~uint64_t{0}) {
      std::memcpy(o, p, kSpan);
      o += kSpan;
      p += kSpan;
      continue;
    }
    const uint64_t starts = SpanStarts(m.pairLeads);
    if (widenKana && (m.kana & starts) != 0) break;
    EncodeSpan(chars, keys, starts, o);
    // A pair that starts on the last byte ends past the span.
    p += kSpan + ((starts & m.pairLeads) >> 63);
  }
  return p;
}
}  // namespace
