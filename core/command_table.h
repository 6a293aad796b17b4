// Every command the filer can run from a key, a menu, a button or another instance has a
// 16-bit identifier. The table groups them under headings, in the order the key
// customisation and key help dialogs show them, with the labels the user sees.
#pragma once
#include <cstddef>
#include <cstdint>

using CommandId = uint16_t;

// Identifiers with a meaning of their own in the key handling and its dialogs.
constexpr CommandId kCmdNone = 0xB00F;           // bound to a key: does nothing
constexpr CommandId kCmdRefreshAll = 0xB101;     // redraw with the latest settings
constexpr CommandId kCmdSettingsChanged = 0xB110;
constexpr CommandId kCmdReloadKeyMap = 0xB126;
constexpr CommandId kCmdSearchStart = 0xB350;    // incremental search on
constexpr CommandId kCmdSearchEnd = 0xB351;
constexpr CommandId kCmdSearchChar = 0xB352;     // high word of wParam: the character
constexpr CommandId kCmdKeyCustomize = 0xBC07;
constexpr CommandId kCmdKeyHelp = 0xBD00;
constexpr CommandId kCmdHelpFile = 0xBD01;

struct CommandEntry {
  CommandId id;
  const char* label;
};

struct CommandGroup {
  const char* heading;
  const CommandEntry* entries;
  size_t count;
};

// Read-only view of the fixed table: thirteen groups, 196 entries.
class CommandTable {
 public:
  size_t GroupCount() const;
  const CommandGroup& Group(size_t index) const;

  // The label of an identifier, or null when the table has none.
  const char* Label(CommandId id) const;
  // Where an identifier is listed; false when it is not.
  bool Find(CommandId id, size_t* group, size_t* entry) const;
};
