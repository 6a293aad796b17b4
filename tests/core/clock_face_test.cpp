/*
 * Checks the clock_face geometry. HandsAt gives each hand's end offset from the centre for a time
 * and three hand lengths, and HourMark places the hour marks. Both have y growing downward and
 * round results to whole units.
 */
#include "core/clock_face.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_face;

// Hands of length 100 for whole and half hours: twelve is up, three is right (screen y down).
TEST(ClockFace, HandsPointWhereAFaceShowsTheTime) {
  struct Case {
    int hour, minute, second;
    Offset hourHand, minuteHand, secondHand;
  };
  // The hour hand also moves with minutes and seconds, and the minute hand moves with seconds. At
  // 6:30 the hour hand is at 195 degrees, so x = 100·sin 195° ≈ −25.9 → −26 and y = −100·cos 195°
  // ≈ 96.6 → 97.
  const Case cases[] = {
      {0, 0, 0, {0, -100}, {0, -100}, {0, -100}},
      {12, 0, 0, {0, -100}, {0, -100}, {0, -100}},
      {15, 0, 0, {100, 0}, {0, -100}, {0, -100}},
      {3, 0, 45, {100, 1}, {8, -100}, {-100, 0}},
      {6, 30, 0, {-26, 97}, {0, 100}, {0, -100}},
      {21, 45, 30, {-92, -39}, {-100, -5}, {0, 100}},
      {23, 59, 59, {0, -100}, {0, -100}, {-10, -99}},
  };
  for (const Case& c : cases) {
    const Hands h = HandsAt(c.hour, c.minute, c.second, 100, 100, 100);
    const std::string at = std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second);
    EXPECT_EQ(c.hourHand.x, h.hour.x) << at;
    EXPECT_EQ(c.hourHand.y, h.hour.y) << at;
    EXPECT_EQ(c.minuteHand.x, h.minute.x) << at;
    EXPECT_EQ(c.minuteHand.y, h.minute.y) << at;
    EXPECT_EQ(c.secondHand.x, h.second.x) << at;
    EXPECT_EQ(c.secondHand.y, h.second.y) << at;
  }
}

TEST(ClockFace, EachHandHasItsOwnLength) {
  // Lengths are taken in hour, minute, second order. At 9:15:30 the minute hand is at 93 degrees,
  // giving 20·sin 93° ≈ 20 and −20·cos 93° ≈ 1.
  const Hands h = HandsAt(9, 15, 30, 10, 20, 30);
  EXPECT_EQ(-10, h.hour.x);
  EXPECT_EQ(-1, h.hour.y);
  EXPECT_EQ(20, h.minute.x);
  EXPECT_EQ(1, h.minute.y);
  EXPECT_EQ(0, h.second.x);
  EXPECT_EQ(30, h.second.y);
}

TEST(ClockFace, HourMarksGoRoundClockwise) {
  EXPECT_EQ(0, HourMark(0, 50).x);
  EXPECT_EQ(-50, HourMark(0, 50).y);
  EXPECT_EQ(50, HourMark(3, 50).x);
  EXPECT_EQ(50, HourMark(6, 50).y);
  EXPECT_EQ(-50, HourMark(9, 50).x);
  // Hours outside 0 to 11 wrap by twelve, negative ones included, so 13 matches 1 and −1 matches
  // 11.
  EXPECT_EQ(HourMark(1, 50).x, HourMark(13, 50).x);
  EXPECT_EQ(HourMark(11, 50).x, HourMark(-1, 50).x);
}

}  // namespace
