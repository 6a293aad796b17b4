// The geometry of the information window's analog clock: where the hands and the hour marks
// end, relative to the face's centre, in screen directions (y grows downward).
#pragma once

namespace clock_face {

struct Offset {
  int x, y;
};

struct Hands {
  Offset hour, minute, second;
};

// The hands for hour:minute:second (hour 0-23) with the given lengths. The hour hand moves on
// with the minutes and the minute hand with the seconds, as on a real face.
Hands HandsAt(int hour, int minute, int second, int hourLength, int minuteLength, int secondLength);

// The end of hour mark index (0 at twelve, clockwise, taken modulo 12) on a circle of radius.
Offset HourMark(int index, int radius);

}  // namespace clock_face
