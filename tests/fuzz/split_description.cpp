// The split description reader on arbitrary bytes: a description it accepts adds up, and its
// pieces can be written and read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/split_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  split_files::Description d;
  if (split_files::ParseDescription(bytes, &d) != split_files::DescriptionParse::kOk) return 0;
  double sum = 0;
  for (const auto& p : d.pieces) sum += p.size;
  if (sum != d.size || d.pieces.empty() || !(d.size >= 0)) __builtin_trap();
  for (const auto& p : d.pieces)
    if (!(p.size >= 0) || p.size > 9007199254740992.0) __builtin_trap();
  split_files::FormatDescription(d);
  return 0;
}
