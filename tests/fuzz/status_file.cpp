// Any bytes as a window status file: no crash, a terminated directory, and a record that
// survives writing and reading.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/status_file.h"

namespace {

class OneFileStore : public ConfigStore {
 public:
  bool Exists(const std::string&) override { return true; }
  bool ReadAll(const std::string&, std::string* bytes) override {
    *bytes = content;
    return true;
  }
  bool WriteAll(const std::string&, std::string_view bytes) override {
    content = std::string(bytes);
    return true;
  }
  std::string content;
};

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFileStore store;
  store.content.assign(reinterpret_cast<const char*>(data), size);
  StatusRecord r;
  Check(ReadStatus(&r, "s.pos", store));
  Check(memchr(r.DirName, 0, sizeof r.DirName) != nullptr);
  Check(WriteStatus(r, "s.pos", store));
  StatusRecord back;
  Check(ReadStatus(&back, "s.pos", store));
  Check(SameSettingsValues(StatusKeyTable(), &r, &back));
  return 0;
}
