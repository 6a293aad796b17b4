// Whether a list font lays out as a fixed-pitch font: "W" and "I" equally wide and "あ"
// exactly twice as wide as "I".
#pragma once
#include <cstdint>

namespace fonts {

bool IsFixedPitch(int32_t widthW, int32_t widthI, int32_t widthKana);

}  // namespace fonts
