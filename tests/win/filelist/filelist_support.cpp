#include "filelist_support.h"

#include "../../shared/screenshot.h"

#include <cstdio>
#include <cstring>

namespace filelist_test {

ListHost::ListHost(int clientWidth, int clientHeight) : W_Win("FileListTestHost") {
  RECT r = {0, 0, clientWidth, clientHeight};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  W_CreateBlock.title = "Tovak test host";
  W_CreateBlock.left = 20;
  W_CreateBlock.top = 20;
  W_CreateBlock.right = 20 + r.right - r.left;
  W_CreateBlock.bottom = 20 + r.bottom - r.top;
  if (!Create()) std::fprintf(stderr, "test host not created: error %lu\n", GetLastError());
}

ListHost::~ListHost() {
  delete list;
  HWND window = hwnd;
  Detach();
  if (window) DestroyWindow(window);
}

int ListHost::OnCommand(int id, int, LRESULT*) {
  notifications.push_back(id);
  return 1;
}

FileListControl* ListHost::Open(const std::string& dir, const Settings* settings) {
  list = new FileListControl(this, dir.c_str(), settings);
  RECT client;
  GetClientRect(hwnd, &client);
  W_CreateBlock.right = client.right;
  W_CreateBlock.bottom = client.bottom;
  if (!list->Create()) std::fprintf(stderr, "list window not created: error %lu\n", GetLastError());
  SetFocus(list->hwnd);
  Pump();
  return list;
}

void ListHost::SizeListClient(int width, int height) {
  RECT w, c;
  GetWindowRect(list->hwnd, &w);
  GetClientRect(list->hwnd, &c);
  const int extraW = (w.right - w.left) - c.right, extraH = (w.bottom - w.top) - c.bottom;
  SetWindowPos(list->hwnd, nullptr, 0, 0, width + extraW, height + extraH, SWP_NOZORDER | SWP_NOMOVE);
  Pump();
}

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
  LPARAM lParam = 1 | (repeat ? (1 << 30) : 0);
  SendMessageA(list->hwnd, WM_KEYDOWN, vk, lParam);
  Pump();
}

int IndexOf(const FileListControl* list, const std::string& name) {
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
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

std::string SaveScreenshot(HWND window, const std::string& name) {
  return test_screenshot::Save(window, name);
}

}  // namespace filelist_test
