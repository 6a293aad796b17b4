// The key map: which command each key and Shift/Ctrl combination runs. In memory it is kept as
// the exact 762-byte image of the key map file (little-endian):
//   bytes 0-31   "Tovak Key Map Ver.1.20", padded with zero bytes
//   bytes 32-33  version, 120
//   bytes 34-761 command identifiers, slot s at byte 2 * s, for s from 17 to 380
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/command_table.h"

constexpr size_t kKeyMapSize = 762;
constexpr uint16_t kKeyMapVersion = 120;
constexpr int kFirstKeySlot = 17;
constexpr int kLastKeySlot = 380;
extern const char kKeyMapHeader[];

struct KeyMap {
  uint8_t image[kKeyMapSize];

  // The command of a slot; kCmdNone for slots outside 17-380.
  CommandId Command(int slot) const;
  // Binds a slot (17-380; others are ignored).
  void Bind(int slot, CommandId id);
  uint16_t Version() const;

  bool operator==(const KeyMap& other) const;
  bool operator!=(const KeyMap& other) const { return !(*this == other); }
};

// Header, version and the default bindings; every other slot kCmdNone.
KeyMap DefaultKeyMap();

enum class KeyMapParse {
  kOk,
  kTooShort,      // fewer than 762 bytes (an empty file too)
  kTooLong,       // more than 762 bytes: not a key map of this version
  kWrongVersion,  // 762 bytes, version other than 120
};

// Takes the bytes of a key map file. Only exactly 762 bytes with version 120 are accepted; the
// header text is not checked. On any other result *map is left as it was.
KeyMapParse ParseKeyMap(std::string_view bytes, KeyMap* map);
