// Turning a key message of the file list into commands, without the window system: the caller
// reads the modifier state, performs the sends and posts, and passes keys that are not
// handled on to the default window procedure.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/command_table.h"
#include "core/keymap_file.h"

enum class KeyEvent { kKeyDown, kChar };

struct KeyInput {
  KeyEvent event;
  uint32_t code;    // virtual-key code for kKeyDown, character code for kChar
  uint32_t lParam;  // of the key message; bit 30 is set for an auto-repeat
  bool shift;       // held while the key went down (read for kKeyDown only)
  bool ctrl;
};

// The file list's incremental search as the translation needs to see it.
struct SearchState {
  bool active;
  bool hasText;     // the search already holds characters
  bool canRestart;  // "/" may start a new search after ending this one
};

// One command for the file list: wParam = MAKEWPARAM(id, high), lParam = the file list.
struct KeyCommand {
  CommandId id;
  uint16_t high;
  bool send;  // true: delivered at once (SendMessage); false: posted
};

struct KeyTranslation {
  bool handled = false;  // false: the key goes on to the default window procedure
  size_t count = 0;
  KeyCommand commands[2] = {};

  void Add(CommandId id, uint16_t high, bool send) { commands[count++] = {id, high, send}; }
};

KeyTranslation TranslateKeyInput(const KeyMap& map, const KeyInput& input, bool keyLocked,
                                 const SearchState& search);
