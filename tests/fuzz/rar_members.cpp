// The RAR member reader on arbitrary bytes: every member's data lies inside the image.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/rar_format.h"

namespace {

class ImageSource : public zip::Source {
 public:
  ImageSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t Size() override { return size_; }
  bool ReadAt(uint64_t offset, void* buffer, size_t size) override {
    if (offset > size_ || size > size_ - offset) __builtin_trap();  // the reader checks first
    if (size) memcpy(buffer, data_ + offset, size);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageSource source(data, size);
  std::vector<rar::Member> members;
  if (!rar::ReadMembers(source, &members)) return 0;
  for (const rar::Member& m : members) {
    if (m.dataOffset > size || m.packedSize > size - m.dataOffset) __builtin_trap();
  }
  return 0;
}
