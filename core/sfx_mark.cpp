/*
 * Tries each allowed start position in the first bytes of a file for the LHA self-extractor mark.
 */
#include "core/sfx_mark.h"

namespace sfx_mark {

bool HasLhaSfxMark(std::string_view head) {
  constexpr std::string_view kMark = "LHA's SFX";
  const size_t starts = kProbeSize - kMark.size();
  for (size_t i = 0; i < starts && i + kMark.size() <= head.size(); ++i)
    if (head.substr(i, kMark.size()) == kMark) return true;
  return false;
}

}  // namespace sfx_mark
