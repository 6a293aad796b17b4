// The registration reader of the synchronisation on arbitrary bytes: fields stay within their
// sizes and what was read can be written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sync_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto entries = sync_rules::ParseRegistrations(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& r : entries)
    if (r.name.size() > 260 || r.dir1.size() > 303 || r.dir2.size() > 303) __builtin_trap();
  sync_rules::FormatRegistrations(entries);
  return 0;
}
