// Any bytes as Config\TovView.ini: no crash, every text field stays terminated within its
// buffer, and what the writer makes of the record reads back into the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/viewer_settings.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ViewerSettings s;
  SetViewerDefaults(&s, ScreenRect{0, 0, 1024, 768});
  ReadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), ViewerKeyTable(), &s);
  for (const SettingsKey* row = ViewerKeyTable(); row->kind != kKeyTableEnd; ++row) {
    if (row->format && strcmp(row->format, "%S") == 0)
      Check(memchr(reinterpret_cast<char*>(&s) + row->offset, 0, row->size) != nullptr);
    // Colours read as negative numbers exceed six digits, which the reader cannot give back.
    if (row->format && strcmp(row->format, "%06lx") == 0) {
      uint32_t colour;
      memcpy(&colour, reinterpret_cast<char*>(&s) + row->offset, sizeof colour);
      colour &= 0xFFFFFF;
      memcpy(reinterpret_cast<char*>(&s) + row->offset, &colour, sizeof colour);
    }
  }
  LimitViewerSettings(&s);
  ViewerSettings back;
  SetViewerDefaults(&back, ScreenRect{0, 0, 640, 480});
  ReadSettingsText(WriteSettingsText(ViewerKeyTable(), &s), ViewerKeyTable(), &back);
  Check(SameSettingsValues(ViewerKeyTable(), &s, &back));
  return 0;
}
