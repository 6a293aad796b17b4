// The launcher file readers on arbitrary bytes: fields stay within their sizes, the numbered
// launcher always has nine slots, and what was read can be written.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/launcher_file.h"

namespace {

void Check(const std::vector<launcher_file::Entry>& entries) {
  for (const auto& e : entries) {
    if (e.name.size() > 1023 || e.directory.size() > 303 || e.program.size() > 303 || e.parameters.size() > 303)
      __builtin_trap();
    Check(e.children);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<launcher_file::Entry> entries;
  launcher_file::ParseLauncher(bytes, &entries);
  Check(entries);
  launcher_file::FormatLauncher(entries);
  launcher_file::ParseNumbered(bytes, &entries);
  Check(entries);
  if (entries.size() != 9) __builtin_trap();
  launcher_file::FormatNumbered(entries);
  return 0;
}
