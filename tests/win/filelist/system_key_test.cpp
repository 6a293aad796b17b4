// F10 reaches the file list as a system key (Alt held or not): the list runs the command the
// key map binds to it, and the window's menu does not open when the keys are let go.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/key_layout.h"
#include "filelist_support.h"
#include "filer/app/keymap.h"
#include "tests/support/scoped_value.h"

namespace {

using namespace filelist_test;

WNDPROC g_hostProcedure = nullptr;
int g_menuRequests = 0;

// The host window's procedure, counting the requests to open the menu from the keyboard.
LRESULT CALLBACK CountMenuRequests(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
    ++g_menuRequests;
    return 0;
  }
  return CallWindowProcA(g_hostProcedure, hwnd, message, wParam, lParam);
}

TEST(SystemKeys, F10RunsItsBindingInsteadOfOpeningTheMenu) {
  const std::string dir = ScratchDir("filelist", "system_key");
  MakeFile(dir, "a.txt", 1);
  MakeFile(dir, "b.txt", 2);
  ListHost host(640, 400);
  FileListControl* list = host.Open(dir);
  ASSERT_NE(nullptr, list);
  KeyMap& map = ActiveKeyMap();
  const test_support::ScopedValue<KeyMap> keepMap(map);
  map.Bind(SlotOfKey(kVkF10, kPlanePlain), 0xB311);  // "全ファイルマーク"
  g_hostProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(host.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountMenuRequests)));
  g_menuRequests = 0;
  // As the system delivers the keys to the window with the focus: press, then release.
  auto key = [&](UINT message, WPARAM vk, LPARAM lParam) {
    SendMessageA(list->hwnd, message, vk, lParam);
    Pump();
  };
  key(WM_SYSKEYDOWN, VK_F10, 0x00440001);
  key(WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0440001));
  EXPECT_EQ(2u, list->Marks().markedCount) << "F10 marked every file";
  EXPECT_EQ(0, g_menuRequests) << "F10 opened the menu";
  // Alt held: the same binding; letting Alt go afterwards does not open the menu either.
  constexpr LPARAM kAltDown = 0x20000000;
  key(WM_SYSKEYDOWN, VK_MENU, 0x00380001 | kAltDown);
  key(WM_SYSKEYDOWN, VK_F10, 0x00440001 | kAltDown);
  key(WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0440001) | kAltDown);
  key(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0380001));
  EXPECT_EQ(0u, list->Marks().markedCount) << "Alt+F10 cleared the marks again";
  EXPECT_EQ(0, g_menuRequests) << "Alt+F10 opened the menu";
  // Alt alone still opens it: the list leaves the other system keys to the system.
  key(WM_SYSKEYDOWN, VK_MENU, 0x00380001 | kAltDown);
  key(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0380001));
  EXPECT_EQ(1, g_menuRequests);
  SetWindowLongPtrA(host.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProcedure));
}

}  // namespace
