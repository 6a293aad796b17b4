// Key map files are user files: any bytes must either be taken whole or leave the map as it was,
// and whatever was taken must translate every key without reading outside the map.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/key_layout.h"
#include "core/key_translate.h"
#include "core/keymap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyMap map = DefaultKeyMap();
  const KeyMap before = map;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  KeyMapParse result = ParseKeyMap(bytes, &map);
  if (result != KeyMapParse::kOk && map != before) abort();
  if (result == KeyMapParse::kOk && (size != kKeyMapSize || map.Version() != kKeyMapVersion)) abort();
  for (unsigned vk = 0; vk < 256; ++vk) {
    for (int plane = 0; plane < kPlaneCount; ++plane) {
      KeyInput in{KeyEvent::kKeyDown, vk, 0x40000001u, (plane & 1) != 0, (plane & 2) != 0};
      KeyTranslation t = TranslateKeyInput(map, in, false, SearchState{});
      int slot = SlotOfKey(vk, plane);
      if (t.handled != (slot >= 0)) abort();
      if (t.handled && (t.count != 1 || t.commands[0].id != map.Command(slot))) abort();
    }
  }
  return 0;
}
