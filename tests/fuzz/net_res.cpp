// The network tree file on arbitrary bytes: what is read is written and read back, every node
// whose remote name fits a line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/net_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net_res::List list;
  if (!net_res::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &list)) return 0;
  size_t fitting = 0;
  for (const net_res::Node& n : list.Nodes()) {
    if (n.level > net_res::kMaxLevel) __builtin_trap();
    if (net_res::Fits(n)) ++fitting;
  }
  list.Lines();
  net_res::List again;
  if (!net_res::Parse(net_res::Format(list), &again) || again.Count() != fitting) __builtin_trap();
  return 0;
}
