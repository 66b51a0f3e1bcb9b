// The mapping between 32-bit grid coordinates and the 16-bit scroll bars,
// and the scroll steps, over any number of lines.

#include "view/scroll_arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

// Tests the conversions between a position in the text and a scroll bar thumb, and the arithmetic
// of a single scroll step, as plain functions without a view. Tables fix single results, among
// them rounding and the largest extents. Two loops then run one conversion after the other and
// demand the starting value back. Thumbs run from 0 to ScrollBarMax, positions from 0 up to and
// including the extent.
constexpr int32_t kTenMillion = 10'000'000;
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

struct ThumbCase {
  const char* name;
  int32_t coordinate;
  int32_t extent;
  int thumb;
};
void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.name; }

class ThumbOfCoordinateTest : public testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbOfCoordinateTest, RoundsToTheNearestThumb) {
  const ThumbCase& c = GetParam();
  EXPECT_EQ(ThumbOfCoordinate(c.coordinate, c.extent), c.thumb);
}

// Even 100000 * 32767 is more than a signed 32-bit integer holds, so the product needs a wider
// type. LargestExtent takes this to the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbOfCoordinateTest,
    testing::Values(ThumbCase{"Top", 0, 100000, 0},
                    ThumbCase{"Line25000Of100000", 25000, 100000, 8192},
                    ThumbCase{"PastTheLastLine", 100000, 100000, ScrollBarMax},
                    ThumbCase{"MiddleOfTenMillion", 5'000'000, kTenMillion, 16384},
                    ThumbCase{"TenLinesBeforeTheEnd", kTenMillion - 10, kTenMillion, ScrollBarMax},
                    ThumbCase{"ShortText", 3, 10, 9830},
                    ThumbCase{"LargestExtent", kMaxInt, kMaxInt, ScrollBarMax}),
    [](const auto& info) { return info.param.name; });

struct CoordinateCase {
  const char* name;
  unsigned thumb;
  int32_t extent;
  int32_t coordinate;
};
void PrintTo(const CoordinateCase& c, std::ostream* os) { *os << c.name; }

class CoordinateOfThumbTest : public testing::TestWithParam<CoordinateCase> {};

// The way back is thumb * extent / 32767, rounded. Thumb 8192 of 100000 gives 25000.76 and so
// 25001, not the 25000 that led to this thumb above: where lines outnumber thumbs, a line need not
// come back.
TEST_P(CoordinateOfThumbTest, RoundsToTheNearestCell) {
  const CoordinateCase& c = GetParam();
  EXPECT_EQ(CoordinateOfThumb(c.thumb, c.extent), c.coordinate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateOfThumbTest,
    testing::Values(CoordinateCase{"Thumb8192Of100000", 8192, 100000, 25001},
                    CoordinateCase{"ThumbAtTheTop", 0, kTenMillion, 0},
                    CoordinateCase{"ThumbAtTheEndReachesTheLineCount", ScrollBarMax, kTenMillion,
                                   kTenMillion},
                    CoordinateCase{"OneThumbStepOfTenMillion", 1, kTenMillion, 305},
                    CoordinateCase{"MiddleOfTenMillion", 16384, kTenMillion, 5000153},
                    CoordinateCase{"EmptyText", ScrollBarMax, 0, 0},
                    // Only the low 16 bits of a message's position are the thumb.
                    CoordinateCase{"HighBitsIgnored", 0x10000u + 8192, 100000, 25001}),
    [](const auto& info) { return info.param.name; });

// Dragging the thumb anywhere and setting it back from the position it gave
// leaves it where the user put it: no jitter over ten million lines.
TEST(ScrollMapping, EveryThumbOfALongTextComesBack) {
  // All these extents exceed 32767, so neighbouring thumbs are at least one line apart and
  // rounding cannot merge them. With fewer lines some thumbs would share a line and could not come
  // back.
  for (int32_t extent : {32768, 100000, kTenMillion, kMaxInt}) {
    for (int t = 0; t <= ScrollBarMax; ++t) {
      const int32_t line = CoordinateOfThumb(static_cast<unsigned>(t), extent);
      ASSERT_GE(line, 0);
      ASSERT_LE(line, extent);
      ASSERT_EQ(ThumbOfCoordinate(line, extent), t) << "extent " << extent;
    }
  }
}

// On a text shorter than the bar every line has its own thumb.
TEST(ScrollMapping, EveryLineOfAShortTextComesBack) {
  // Up to 32767 there is at least one thumb step for each line. The inner loop includes the extent
  // itself, the position after the last line.
  for (int32_t extent : {1, 2, 81, 256, 32767}) {
    for (int32_t line = 0; line <= extent; ++line) {
      const int thumb = ThumbOfCoordinate(line, extent);
      ASSERT_EQ(CoordinateOfThumb(static_cast<unsigned>(thumb), extent), line)
          << "extent " << extent;
    }
  }
}

struct StepCase {
  const char* name;
  int32_t from;
  bool forward;
  ScrollUnit unit;
  // How many full rows or columns the window shows; it may be 0.
  int32_t fit;
  int32_t extent;
  // Distance of a UnitJump; 0 makes the jump stay where it is.
  int32_t jump;
  int32_t to;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepCoordinateTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepCoordinateTest, MovesByTheUnit) {
  const StepCase& c = GetParam();
  EXPECT_EQ(StepCoordinate(c.from, c.forward, c.unit, c.fit, c.extent, c.jump), c.to);
}

// A page is fit - 1, so 5 goes to 5 + 9 = 14, and a fit of 1 or 0 does not move. The end is extent
// - fit but never behind the start: 100 - 10 = 90 from 5, while 95 stays. A result below zero is
// returned as it is and the caller has to clamp it, but kMaxInt + 49 is held at kMaxInt.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepCoordinateTest,
    testing::Values(
        StepCase{"LineDown", 5, true, UnitStep, 10, 100, 0, 6},
        StepCase{"LineUpBelowZeroIsLeftToClamping", 0, false, UnitStep, 10, 100, 0, -1},
        StepCase{"JumpRight", 5, true, UnitJump, 10, 100, ScrollJumpColumns, 25},
        StepCase{"JumpLeft", 30, false, UnitJump, 10, 100, ScrollJumpColumns, 10},
        StepCase{"NoVerticalJump", 30, true, UnitJump, 10, 100, 0, 30},
        StepCase{"PageIsOneRowLessThanFits", 5, true, UnitPage, 10, 100, 0, 14},
        StepCase{"PageUp", 20, false, UnitPage, 10, 100, 0, 11},
        StepCase{"PageInOneFullRowStays", 5, true, UnitPage, 1, 100, 0, 5},
        StepCase{"PageWithoutAFullRowStays", 5, true, UnitPage, 0, 100, 0, 5},
        StepCase{"EndPutsTheLastLineAtTheBottom", 5, true, UnitEnd, 10, 100, 0, 90},
        StepCase{"EndNeverMovesBack", 95, true, UnitEnd, 10, 100, 0, 95},
        StepCase{"EndOfAShortText", 0, true, UnitEnd, 10, 4, 0, 0},
        StepCase{"HomeGoesToZero", 5'000'000, false, UnitEnd, 10, kTenMillion, 0, 0},
        StepCase{"EndOfTenMillion", 0, true, UnitEnd, 40, kTenMillion, 0, kTenMillion - 40},
        StepCase{"SaturatesAtTheTop", kMaxInt, true, UnitPage, 50, kMaxInt, 0, kMaxInt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
