// Any bytes as a history file: at most 36 entries of at most 4096 bytes, no two equal
// without regard to ASCII case, and the file the list writes reads back into the same list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/history.h"
#include "core/sjis.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HistoryList h;
  h.ParseFile(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(h.Count() <= HistoryList::kMaxEntries);
  for (size_t i = 0; i < h.Count(); ++i) {
    Check(h.At(i).size() <= HistoryList::kMaxTextBytes);
    for (size_t j = 0; j < i; ++j) Check(!sjis::EqualNoCase(h.At(i), h.At(j)));
  }
  HistoryList back;
  back.ParseFile(h.FormatFile());
  Check(back.Count() == h.Count());
  for (size_t i = 0; i < h.Count(); ++i) Check(back.At(i) == h.At(i));
  return 0;
}
