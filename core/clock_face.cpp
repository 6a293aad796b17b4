#include "core/clock_face.h"

#include <cmath>

namespace clock_face {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The end of a hand turned by the fraction of a full turn from twelve, clockwise.
Offset Turned(double turn, int length) {
  const double angle = turn * 2.0 * kPi;
  return Offset{static_cast<int>(std::lround(std::sin(angle) * length)),
                static_cast<int>(std::lround(-std::cos(angle) * length))};
}

}  // namespace

Hands HandsAt(int hour, int minute, int second, int hourLength, int minuteLength, int secondLength) {
  const double s = second % 60, m = minute % 60 + s / 60.0, h = hour % 12 + m / 60.0;
  return Hands{Turned(h / 12.0, hourLength), Turned(m / 60.0, minuteLength), Turned(s / 60.0, secondLength)};
}

Offset HourMark(int index, int radius) { return Turned(((index % 12) + 12) % 12 / 12.0, radius); }

}  // namespace clock_face
