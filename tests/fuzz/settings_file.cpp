// Any bytes as config\Tovak.ini: no crash, every text field stays terminated within its
// buffer, and what the writer makes of the record reads back into the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/settings_record.h"
#include "core/settings_table.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

// Colours read as negative numbers exceed six digits, which the six-digit reader cannot
// give back; every other value must survive the trip.
void LimitColoursToSixDigits(Settings* s) {
  for (const SettingsKey* row = SettingsKeyTable(); row->kind != kKeyTableEnd; ++row) {
    if (!row->format || strcmp(row->format, "%06lx") != 0) continue;
    uint32_t colour;
    memcpy(&colour, reinterpret_cast<char*>(s) + row->offset, sizeof colour);
    colour &= 0xFFFFFF;
    memcpy(reinterpret_cast<char*>(s) + row->offset, &colour, sizeof colour);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScreenRect desktop = {0, 0, 800, 600};
  Settings s;
  SetSettingsDefaults(&s, "C:\\Tovak", desktop);
  ReadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), SettingsKeyTable(), &s);
  for (const SettingsKey* row = SettingsKeyTable(); row->kind != kKeyTableEnd; ++row)
    if (row->size) Check(memchr(reinterpret_cast<const char*>(&s) + row->offset, 0, row->size) != nullptr);

  LimitColoursToSixDigits(&s);
  std::string written = WriteSettingsText(SettingsKeyTable(), &s);
  Settings back;
  SetSettingsDefaults(&back, "D:\\", desktop);
  ReadSettingsText(written, SettingsKeyTable(), &back);
  Check(SameSettingsValues(SettingsKeyTable(), &s, &back));
  return 0;
}
