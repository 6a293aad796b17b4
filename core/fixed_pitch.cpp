/*
 * True only when both width comparisons hold exactly.
 */
#include "core/fixed_pitch.h"

namespace fonts {

bool IsFixedPitch(int32_t widthW, int32_t widthI, int32_t widthKana) {
  return widthW == widthI && widthKana == 2 * widthI;
}

}  // namespace fonts
