#pragma once
// Line-end counters of one decode and the line-end style they give.

#include <cstdint>

#include "codec/encoding_kind.h"

struct LineEndCounts {
  uint32_t crLfCount = 0;  // CR immediately followed by LF
  uint32_t crCount = 0;    // CR not followed by LF
  uint32_t lfCount = 0;    // LF not part of a CR LF pair

  // The counts of a text and the one after it, as one decode would count them.
  LineEndCounts& operator+=(const LineEndCounts& next) {
    crLfCount += next.crLfCount;
    crCount += next.crCount;
    lfCount += next.lfCount;
    return *this;
  }
};

constexpr LineEndKind LineEndKindOf(const LineEndCounts& c) {
  const bool crLf = c.crLfCount != 0, cr = c.crCount != 0, lf = c.lfCount != 0;
  if (!cr && !lf) return kLineEndCrLf;  // CR LF only, or no line end at all
  if (!crLf && cr && !lf) return kLineEndCr;
  if (!crLf && !cr && lf) return kLineEndLf;
  return kLineEndMixed;
}
