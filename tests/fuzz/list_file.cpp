// The list-file reader on arbitrary bytes, and the missing-name text over its lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/file_entry.h"
#include "core/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ListFileContent content;
  if (!ParseListFile(bytes, &content)) return 0;
  if (content.base.size() >= FileEntry::kNameSize) __builtin_trap();
  MissingNameText missing;
  for (const std::string& line : content.lines) {
    if (line.empty() || line.size() >= FileEntry::kNameSize) __builtin_trap();
    FileEntry e;
    e.SetName(line);
    missing.Add(e.name);
  }
  // At most the first 304 bytes, one more line of up to 304 bytes and the dots.
  if (missing.Text().size() > 304 + 304 + 12) __builtin_trap();
  return 0;
}
