#include "filelist_support.h"

#include "../../shared/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace filelist_test {

namespace {
BoxScript* g_script = nullptr;

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}
}  // namespace

BoxScript::BoxScript(std::vector<int> answers, int fallback)
    : answers_(std::move(answers)), fallback_(fallback) {
  g_script = this;
  previous_ = W_SetMessageBoxFn(&BoxScript::Answer);
}

BoxScript::~BoxScript() {
  W_SetMessageBoxFn(previous_);
  g_script = nullptr;
}

int BoxScript::Answer(HWND, const char* text, const char* caption, UINT flags) {
  g_script->boxes.push_back({text ? text : "", caption ? caption : "", flags});
  if (g_script->next_ < g_script->answers_.size()) return g_script->answers_[g_script->next_++];
  return g_script->fallback_;
}

std::string ScratchDir(const std::string& name) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\filelist";
  CreateDirectoryA(root.c_str(), nullptr);
  const std::string dir = root + "\\" + name;
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

void MakeFile(const std::string& dir, const std::string& name, size_t size, DWORD attributes) {
  const std::string path = dir + "\\" + name;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  std::string bytes(size, 'x');
  DWORD written = 0;
  if (size) WriteFile(f, bytes.data(), static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(f);
  if (attributes) SetFileAttributesA(path.c_str(), attributes);
}

void MakeDir(const std::string& dir, const std::string& name) {
  CreateDirectoryA((dir + "\\" + name).c_str(), nullptr);
}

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

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool WaitFor(const std::function<bool()>& done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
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
