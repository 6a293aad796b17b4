// The viewer's picture readers on arbitrary bytes: a bitmap described as valid lies inside the
// data, and a decoded anymap picture has exactly the rows its header promises.
#include <cstddef>
#include <cstdint>

#include "core/bitmap_file.h"
#include "core/hex_dump.h"
#include "core/pnm_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t n = uint32_t(size);
  for (uint32_t offset : {0u, 128u}) {
    bitmap_file::Layout layout;
    if (bitmap_file::Describe(data, n, offset, &layout) && (layout.bitsOffset >= n || layout.infoOffset >= n))
      __builtin_trap();
  }
  pnm_picture::Picture picture;
  if (pnm_picture::Decode(data, size, &picture) == pnm_picture::kDone) {
    const uint64_t stride = (uint64_t(picture.width) * picture.bitCount + 31) / 32 * 4;
    if (picture.bits.size() != stride * picture.height) __builtin_trap();
  }
  for (uint32_t row = 1; row <= hex_dump::RowCount(n) + 1 && row <= 8; ++row) {
    if (row <= hex_dump::RowCount(n) && hex_dump::Line(data, n, row).size() != hex_dump::kLineChars) __builtin_trap();
  }
  return 0;
}
