// Any bytes as an ARJ archive: every header is read and every member decoded into nowhere.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/arj_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bytes::ViewSource in(std::string_view(reinterpret_cast<const char*>(data), size));
  arj::Member m;
  if (!arj::ReadMainHeader(in, &m)) return 0;
  while (arj::ReadMemberHeader(in, &m) == arj::HeaderResult::kMember) {
    if (m.originalSize > (1u << 20)) return 0;  // keep each run short
    bytes::NullSink out;
    if (arj::Decode(m, in, out) == arj::DecodeResult::kUnsupported && !bytes::SkipBytes(in, m.compressedSize)) return 0;
  }
  return 0;
}
