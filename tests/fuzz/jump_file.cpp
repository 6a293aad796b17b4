// The jump file reader on arbitrary bytes: texts stay within their size and ids are unique and
// found again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/jump_file.h"

namespace {

void Check(const std::vector<jump_file::Item>& all, const std::vector<jump_file::Item>& items) {
  for (const auto& item : items) {
    if (item.text.size() > jump_file::kTextMax) __builtin_trap();
    if (jump_file::Find(all, item.id) != &item) __builtin_trap();
    Check(all, item.children);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 60000) return 0;  // ids are 16 bits: keep the item count below their range
  const std::vector<jump_file::Item> items = jump_file::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(items, items);
  jump_file::Format(items);
  return 0;
}
