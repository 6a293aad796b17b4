/*
 * Test helpers that drive a file list window by sending it messages and then pumping, so any
 * posted follow-up work finishes before the test checks state. They also find entries by name,
 * move text through the clipboard as CF_TEXT, and save screenshots.
 */
#include "filelist_support.h"

#include "../../shared/screenshot.h"

#include <cstdio>
#include <cstring>

namespace filelist_test {

void Command(FileListControl* list, int id, int high) {
  SendMessageA(list->hwnd, WM_COMMAND, MAKEWPARAM(id, high), 0);
  Pump();
}

void TypeChars(FileListControl* list, const std::string& text) {
  for (unsigned char c : text) {
    SendMessageA(list->hwnd, WM_CHAR, c, 1);
    Pump();
  }
}

void PressKey(FileListControl* list, UINT vk, bool repeat) {
  // The repeat count is 1, and bit 30, the previous key state, is set only for an autorepeat
  // press.
  LPARAM lParam = 1 | (repeat ? (1 << 30) : 0);
  SendMessageA(list->hwnd, WM_KEYDOWN, vk, lParam);
  Pump();
}

int IndexOf(const FileListControl* list, const std::string& name) {
  // Entries are numbered from 1, which leaves 0 free to mean not found.
  for (int i = 1; i <= list->Count(); ++i)
    if (list->EntryAt(i)->NamePart() == name) return i;
  return 0;
}

std::string ClipboardText(bool* present) {
  std::string text;
  if (present) *present = false;
  if (!OpenClipboard(nullptr)) return text;
  HANDLE data = GetClipboardData(CF_TEXT);
  if (data) {
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (bytes) {
      // Copies up to the first NUL while the block is still locked.
      text = bytes;
      if (present) *present = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  // The clipboard takes ownership of the block, so it is not freed here.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

std::string SaveScreenshot(HWND window, const std::string& name) {
  return test_screenshot::Save(window, name);
}

}  // namespace filelist_test
