/*
 * Draws an analog clock face with GDI, as the largest circle that fits the area, twelve small
 * square marks just inside its edge, and three hands from the centre. The hand and mark offsets
 * come from clock_face, and this code only turns them into pixels. A thin pen, a thick pen and a
 * fill brush are made on each call and selected into the DC. The DC's previous pen and brush are
 * put back before those objects are deleted.
 */
#include "filer/list/clock_face_draw.h"

#include <algorithm>

#include "core/clock_face.h"

namespace {

void Line(HDC dc, POINT centre, clock_face::Offset end) {
  MoveToEx(dc, centre.x, centre.y, nullptr);
  LineTo(dc, centre.x + end.x, centre.y + end.y);
}

}  // namespace

void DrawClockFace(HDC dc, const RECT& area, int hour, int minute, int second, COLORREF colour) {
  // The radius is half the shorter side less one, so the circle's right and bottom pixel stay
  // inside the area; a 40x30 area gives radius 14.
  const int radius = std::min(area.right - area.left, area.bottom - area.top) / 2 - 1;
  // Below radius 4 the marks and hands would crowd together, so nothing is drawn.
  if (radius < 4) return;
  const POINT centre = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  HPEN thin = CreatePen(PS_SOLID, 1, colour), thick = CreatePen(PS_SOLID, 2, colour);
  HBRUSH fill = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, thin);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
  for (int i = 0; i < 12; ++i) {
    const clock_face::Offset mark = clock_face::HourMark(i, radius - 2);
    const RECT dot = {centre.x + mark.x - 1, centre.y + mark.y - 1, centre.x + mark.x + 1, centre.y + mark.y + 1};
    FillRect(dc, &dot, fill);
  }
  const clock_face::Hands hands =
      clock_face::HandsAt(hour, minute, second, radius * 5 / 10, radius * 8 / 10, radius * 9 / 10);
  Line(dc, centre, hands.second);
  Line(dc, centre, hands.minute);
  SelectObject(dc, thick);
  Line(dc, centre, hands.hour);
  // The old pen and brush go back first because a GDI object still selected into a DC cannot be
  // deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(fill);
  DeleteObject(thick);
  DeleteObject(thin);
}
