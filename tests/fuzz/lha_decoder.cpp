// The LHA block decoder on arbitrary compressed bytes: the first byte chooses the method and
// the next two the claimed original size; whatever the bytes, decoding ends without reading or
// writing out of bounds and never writes more than the claimed size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/lha_coder.h"

namespace {

class Counting : public bytes::Sink {
 public:
  bool Write(const char*, size_t n) override {
    total += n;
    return true;
  }
  size_t total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const char* const kMethods[] = {"-lh5-", "-lh6-", "-lh7-", "-lh0-"};
  const char* method = kMethods[data[0] % 4];
  const uint64_t originalSize = uint64_t(data[1]) << 8 | data[2];
  std::string_view packed(reinterpret_cast<const char*>(data + 3), size - 3);
  bytes::ViewSource in(packed);
  Counting out;
  uint16_t crc = 0;
  const lha::DecodeResult r = lha::Decode(method, in, packed.size(), originalSize, out, &crc);
  if (out.total > originalSize) __builtin_trap();
  if (r == lha::DecodeResult::kOk && out.total != originalSize) __builtin_trap();
  return 0;
}
