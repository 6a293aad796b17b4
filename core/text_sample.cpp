/*
 * Classifies the opening bytes of a file as text or binary in one forward pass.
 */
#include "core/text_sample.h"

#include <algorithm>

#include "core/sjis.h"

namespace text_sample {

bool LooksLikeText(const uint8_t* data, size_t size) {
  size_t count = std::min(size, kSampleBytes);
  // The last sampled byte is never tested, so a cut double-byte character is allowed.
  for (size_t p = 0; p + 1 < count; ++p) {
    uint8_t c = data[p];
    if (c == 0) return false;
    if (sjis::IsLead(c)) {
      ++p;
      continue;
    }
    if (c >= 0x80 && !(c >= 0xA1 && c <= 0xDF)) return false;
  }
  return true;
}

}  // namespace text_sample
