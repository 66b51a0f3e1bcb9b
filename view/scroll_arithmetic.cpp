/*
 * Converts positions to scroll bar thumbs and back by proportion, and computes the target of one
 * scroll step, leaving it to the caller to clamp to the extent.
 */
#include "view/scroll_arithmetic.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

constexpr double kRound = 0.5;

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int ThumbOfCoordinate(int32_t coordinate, int32_t extent) {
  assert(extent > 0);
  // Position 500 of 1000 gives 16383.5 + 0.5, so thumb 16384; CoordinateOfThumb turns that back
  // into 500.
  const double thumb =
      static_cast<double>(coordinate) / static_cast<double>(extent) * ScrollBarMax + kRound;
  return static_cast<int>(std::clamp(thumb, 0.0, static_cast<double>(ScrollBarMax)));
}

int32_t CoordinateOfThumb(unsigned thumb, int32_t extent) {
  const auto t = static_cast<uint16_t>(thumb);
  const double coordinate =
      static_cast<double>(extent) * static_cast<double>(t) * (1.0 / ScrollBarMax) + kRound;
  return Saturate(static_cast<int64_t>(coordinate));
}

int32_t StepCoordinate(int32_t coordinate, bool forward, ScrollUnit unit, int32_t fit,
                       int32_t extent, int32_t jump) {
  // 64 bits keep the sum or difference below from overflowing before Saturate narrows it.
  const int64_t p = coordinate;
  int64_t distance = 0;
  switch (unit) {
    case UnitStep: distance = 1; break;
    case UnitJump: distance = jump; break;
    // A window without one full row or column does not page backwards.
    case UnitPage: distance = std::max<int64_t>(int64_t{fit} - 1, 0); break;
    // With 100 lines and 30 fitting, forward goes to 70, but from 85 it stays at 85.
    case UnitEnd: return forward ? Saturate(std::max(p, int64_t{extent} - fit)) : 0;
  }
  return Saturate(forward ? p + distance : p - distance);
}
