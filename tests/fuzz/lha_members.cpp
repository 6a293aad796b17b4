// The LHA header reader and decoder on arbitrary archive bytes: every member is read or
// refused without reading or writing out of bounds, and what a header reports can be written
// again and read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/lha_coder.h"
#include "core/lha_header.h"
#include "core/sjis.h"

namespace {

// Drops what it is given, up to a bound on what a fuzzed member may claim.
class Discard : public bytes::Sink {
 public:
  bool Write(const char*, size_t n) override {
    total_ += n;
    return total_ <= (1u << 20);
  }

 private:
  size_t total_ = 0;
};

// Whether every double-byte character of the name has a real trail byte (0x40 and above): names
// cut in the middle of a character are not expected to come back the same.
bool WellFormed(std::string_view name) {
  for (size_t i = 0; i < name.size(); i += sjis::CharLen(name, i))
    if (sjis::CharLen(name, i) == 2 && uint8_t(name[i + 1]) < 0x40) return false;
  const bool danglingLead = !name.empty() && sjis::IsLead(name.back()) && sjis::IsCharStart(name, name.size() - 1);
  return !danglingLead;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bytes::ViewSource in(std::string_view(reinterpret_cast<const char*>(data), size));
  lha::Header h;
  for (int members = 0; members < 16 && lha::ReadHeader(in, &h) == lha::ReadStatus::kHeader; ++members) {
    std::string bytes;
    if (lha::BuildHeader(h, &bytes)) {
      bytes::ViewSource again(bytes);
      lha::Header back;
      if (lha::ReadHeader(again, &back) != lha::ReadStatus::kHeader || back.originalSize != h.originalSize ||
          back.method != h.method || (lha::IsSafeMemberName(h.name) && WellFormed(h.name) && back.name != h.name))
        __builtin_trap();
    }
    Discard sink;
    uint16_t crc = 0;
    if (lha::Decode(h.method, in, h.compressedSize, h.originalSize, sink, &crc) != lha::DecodeResult::kOk) break;
  }
  return 0;
}
