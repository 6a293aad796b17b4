// Path and name scanning on arbitrary bytes (names come from disks and from users): the pieces
// must stay inside the input, and every bounded write must stay in its buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/names.h"
#include "core/path_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);

  size_t root = path_parts::RootLength(input);
  if (root > input.size()) abort();
  path_parts::ClassifyRoot(input);
  size_t previous = input.size() + 1;
  for (size_t length : path_parts::AncestorLengths(input)) {
    if (length >= previous || length <= root) abort();
    previous = length;
  }

  char joined[24];
  if (path_parts::JoinPath(joined, sizeof joined, input, "x") && strlen(joined) >= sizeof joined)
    abort();

  names::NumberedName parts = names::SplitNumberedName(input);
  auto inside = [&](std::string_view piece) {
    return piece.empty() || (piece.data() >= input.data() &&
                             piece.data() + piece.size() <= input.data() + input.size());
  };
  if (!inside(parts.base) || !inside(parts.extension)) abort();

  // The first few candidates are taken, so that numbered forms are built too.
  int taken = size > 0 ? data[0] % 4 : 0;
  char unique[32];
  if (names::MakeUniqueName(unique, sizeof unique, input,
                            [&](std::string_view) { return taken-- > 0; }) &&
      strlen(unique) >= sizeof unique)
    abort();
  return 0;
}
