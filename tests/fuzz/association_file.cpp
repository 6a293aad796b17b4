// The association file reader on arbitrary bytes: fields stay within their sizes and the
// viewer and editor indexes name programs of their group.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/association_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<association_file::Group> groups;
  association_file::Parse(bytes, &groups);
  for (const auto& g : groups) {
    const int count = static_cast<int>(g.programs.size());
    if (g.viewer >= count || g.editor >= count) __builtin_trap();
    for (const auto& p : g.programs)
      if (p.name.size() > 303 || p.program.size() > 303 || p.parameters.size() > 303 || p.directory.size() > 303)
        __builtin_trap();
  }
  association_file::GroupFor(groups, "a.txt");
  association_file::Format(groups);
  return 0;
}
