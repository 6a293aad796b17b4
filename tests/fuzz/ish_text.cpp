// Any bytes as ISH text: the header is read and the data decoded into nowhere.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ish_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bytes::ViewSource in(std::string_view(reinterpret_cast<const char*>(data), size));
  ish::LineReader lines(in);
  ish::FileInfo info;
  if (ish::ReadHeader(lines, &info) != ish::Result::kOk) return 0;
  bytes::NullSink out;
  ish::DecodeBody(lines, info, out);
  return 0;
}
