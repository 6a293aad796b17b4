/*
 * A host window sized from the wanted client area, owning at most one FileListControl that each
 * Open replaces. Commands the list sends up are recorded in notifications. The free helpers act by
 * sending the list WM_COMMAND codes and pumping, so the list has handled them before a check.
 */
#include "tests/support/list_host.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/pump.h"

namespace test_support {

ListHost::ListHost(int clientWidth, int clientHeight) : W_Win("FileListTestHost") {
  RECT r = {0, 0, clientWidth, clientHeight};
  // AdjustWindowRect grows the client rectangle by frame and caption, giving the outer size that
  // leaves exactly the asked client area.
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
  DropList();
  // The list goes first; the host's handle is kept aside so its window can be destroyed after
  // Detach.
  HWND window = hwnd;
  Detach();
  if (window) DestroyWindow(window);
}

void ListHost::DropList() {
  const HWND listWindow = list ? list->hwnd : nullptr;
  delete list;
  list = nullptr;
  if (listWindow) DestroyWindow(listWindow);
}

int ListHost::OnCommand(int id, int, LRESULT*) {
  notifications.push_back(id);
  return 1;
}

FileListControl* ListHost::Open(const std::string& dir, const Settings* settings) {
  DropList();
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
  // The list's border and frame are the difference between its window and client sizes, added back
  // so the client ends up width x height.
  const int extraW = (w.right - w.left) - c.right, extraH = (w.bottom - w.top) - c.bottom;
  SetWindowPos(list->hwnd, nullptr, 0, 0, width + extraW, height + extraH, SWP_NOZORDER | SWP_NOMOVE);
  Pump();
}

void PutCursorOn(FileListControl* list, const std::string& name) {
  SendMessageA(list->hwnd, WM_COMMAND, 0xB210, 0);
  // Tries at most Count() entries, so a missing name ends in a test failure instead of looping.
  for (int i = 1; i <= list->Count(); ++i) {
    if (list->CursorEntry()->NamePart() == name || list->CursorEntry()->Name() == name) return;
    SendMessageA(list->hwnd, WM_COMMAND, 0xB201, 0);
  }
  ADD_FAILURE() << "no entry " << name;
}

void Mark(FileListControl* list, const std::string& name) {
  PutCursorOn(list, name);
  SendMessageA(list->hwnd, WM_COMMAND, 0xB301, 0);
  Pump();
}

}  // namespace test_support
