// The process's active key map and its file: loading with the user's reports, saving, the
// reload at start-up and on 0xB126, and the translation of the file list's key messages.
#pragma once
#include <windows.h>

#include "core/key_translate.h"
#include "core/keymap_file.h"

// The one active key map of the process; the defaults until a file is loaded.
KeyMap& ActiveKeyMap();

// Reads a key map file into *map. Only a file of exactly 762 bytes with version 120 is taken;
// otherwise *map stays as it was and, with report, the user is told why.
bool LoadKeyMap(KeyMap* map, const char* path, bool report, HWND owner = nullptr);

// Writes the 762 bytes; a failure is shown to the user and returns false. The old file is
// replaced only by a completely written new one.
bool SaveKeyMap(const KeyMap& map, const char* path, HWND owner = nullptr);

// Start-up and 0xB126: makes the program directory current and loads the file silently. When
// that fails the user is asked whether to create the file; Yes writes the current *map there.
// *map is replaced only by a successful load. Returns whether the file was loaded.
bool ReloadKeyMap(KeyMap* map, const char* programDir, const char* path, HWND owner);

// The file list's key handler: turns WM_KEYDOWN, WM_CHAR and the WM_SYSKEYDOWN of F10 (the
// one system key the map covers) into commands for fileList (sent or posted as WM_COMMAND with
// lParam = fileList). Returns false when the key is not handled and goes on to the default
// window procedure.
bool TranslateKey(HWND fileList, UINT message, WPARAM wParam, LPARAM lParam, bool keyLocked,
                  const SearchState& search, const KeyMap& map = ActiveKeyMap());
