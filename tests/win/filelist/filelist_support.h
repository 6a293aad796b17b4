// Shared pieces of the file list tests: a parent window that records the notifications, keys
// and commands sent to the list, screenshots and the clipboard. The shared helpers (boxes,
// scratch folders, waiting) are brought into the tests' namespace here.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "filer/list/file_list_window.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace filelist_test {

using test_support::BoxRecorder;
using test_support::MakeDir;
using test_support::MakeFile;
using test_support::Pump;
using test_support::ScratchDir;
using test_support::WaitFor;

using test_support::ListHost;

// Sends a command as the key map would, with the high word.
void Command(FileListControl* list, int id, int high = 0);
// Types characters as WM_CHAR messages and keys as WM_KEYDOWN.
void TypeChars(FileListControl* list, const std::string& text);
void PressKey(FileListControl* list, UINT vk, bool repeat = false);

// The 1-based index of the entry with the name part, or 0.
int IndexOf(const FileListControl* list, const std::string& name);

std::string ClipboardText(bool* present = nullptr);
void SetClipboardText(const std::string& text);

// Saves the window's picture as screenshots\<name>.bmp under TOVAK_BUILD_DIR; returns the path
// or an empty string when there is no build folder.
std::string SaveScreenshot(HWND window, const std::string& name);

}  // namespace filelist_test
