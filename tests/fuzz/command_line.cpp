// The command line parser on any bytes: no crash, and every path word is non-empty.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  cmdline::Options o = cmdline::Parse(line);
  for (const std::string& p : o.paths) {
    if (p.empty() || p.size() > size) abort();
  }
  return 0;
}
