// The analog clock face of the information window: a circle with twelve hour marks and the
// hour, minute and second hands, in one colour, centred in an area.
#pragma once
#include <windows.h>

void DrawClockFace(HDC dc, const RECT& area, int hour, int minute, int second, COLORREF colour);
