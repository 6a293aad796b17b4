// The FPP.ini reader on arbitrary bytes: fields stay within their sizes, and what is written
// from the result reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/fpp_config.h"
#include "core/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FppSlotTable table;
  ParseFppConfig(bytes, &table);
  for (const FppSlot& s : table.slots)
    if (s.path.size() > kFppPathMax || s.options.size() > kFppOptionMax) __builtin_trap();
  // The written file reads back equal unless a path holds a '|' of its own or ends in a lone
  // lead byte (which would pair with the '|' written after it).
  bool plain = true;
  for (const FppSlot& s : table.slots) {
    if (s.path.find('|') != std::string::npos) plain = false;
    if (!s.path.empty() && sjis::IsLead(s.path.back()) && sjis::IsCharStart(s.path, s.path.size() - 1)) plain = false;
  }
  FppSlotTable back;
  if (!ParseFppConfig(FormatFppConfig(table), &back)) __builtin_trap();
  if (plain && !(back == table)) __builtin_trap();
  return 0;
}
