// The written-name scanner on arbitrary bytes: every piece it reports is in range and the parts
// it hands out put the text back together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exact_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string rebuilt;
  exactname::ForEachPart(
      text, [&](std::string_view plain) { rebuilt += plain; },
      [&](uint32_t codePoint) {
        if (codePoint > 0x10FFFF) __builtin_trap();
        exactname::AppendPiece(rebuilt, codePoint);
      });
  if (rebuilt != text) __builtin_trap();
  for (size_t max : {size_t(0), size_t(7), size / 2, size}) {
    const size_t kept = exactname::CutLength(text, max);
    if (kept > max || kept > size) __builtin_trap();
  }
  return 0;
}
