/*
 * Tests the pop-up menu helper. PopupMenuWin records in chosen only WM_COMMAND ids from 0x80E4 to
 * 0x8263; ids outside that range leave the last value. ShowPopupMenu, driven through a real menu
 * by a ModalScript, returns the picked id, or 0 when the item is out of range or nothing is
 * picked.
 */
#include "filer/app/popup_menu.h"

#include <gtest/gtest.h>

#include "tests/support/modal_script.h"

namespace {

using test_support::FindMenuWindow;
using test_support::ModalScript;

TEST(PopupMenuWin, AcceptsOnlyTheMenuIdentifierRange) {
  PopupMenuWin window(POINT{100, 100});
  ASSERT_TRUE(window.Create());
  char title[64] = {}, className[64] = {};
  GetWindowTextA(window.hwnd, title, sizeof title);
  GetClassNameA(window.hwnd, className, sizeof className);
  EXPECT_STREQ("Tovak:PopupMenuWin", title);
  EXPECT_STREQ("CommMenuSubWin", className);
  // Ids are sent in order, so an out-of-range id keeps the previous choice: 0x80E3 after 0x80E4
  // still reads 0x80E4.
  struct Case { int id; int chosen; } cases[] = {
      {0x80E4, 0x80E4}, {0x80E3, 0x80E4}, {0x8263, 0x8263}, {0x8264, 0x8263}, {0xB400, 0x8263},
  };
  for (const Case& c : cases) {
    SendMessageA(window.hwnd, WM_COMMAND, c.id, 0);
    EXPECT_EQ(c.chosen, window.chosen) << std::hex << c.id;
  }
  HWND hwnd = window.hwnd;
  DestroyWindow(hwnd);
}

// Opens a real menu and picks an item by its mnemonic, as a user would.
int PickFromMenu(char mnemonic) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 0x80E4, "&a 最初");
  AppendMenuA(menu, MF_STRING, 0x8264, "&b 範囲外");
  AppendMenuA(menu, MF_STRING, 0x8263, "&c 最後");
  int chosen = -1;
  ModalScript script;
  // The step returns false until the menu window is visible, then posts the mnemonic character, as
  // ModalScript needs rather than a send.
  script.Then([&] {
    HWND window = FindMenuWindow();
    return window && PostMessageA(window, WM_CHAR, mnemonic, 0);
  });
  bool ran = script.Run([&] { chosen = ShowPopupMenu(menu, POINT{200, 150}); });
  DestroyMenu(menu);
  EXPECT_TRUE(ran);
  return chosen;
}

TEST(ShowPopupMenu, ReturnsTheChosenItemButNeverOneOutsideTheRange) {
  EXPECT_EQ(0x80E4, PickFromMenu('a'));
  EXPECT_EQ(0x8263, PickFromMenu('c'));
  // The 'b' item carries 0x8264, one past the range, so the result is 0 even though an item was
  // picked.
  EXPECT_EQ(0, PickFromMenu('b'));
  EXPECT_EQ(nullptr, FindWindowA("CommMenuSubWin", nullptr)) << "the window is gone afterwards";
}

TEST(ShowPopupMenu, NothingChosenReturnsZero) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 0x80E4, "&a");
  ModalScript script;
  script.Then([&] {
    HWND window = FindMenuWindow();
    // Escape closes the menu without a choice, which ends the modal loop.
    return window && PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  int chosen = -1;
  EXPECT_TRUE(script.Run([&] { chosen = ShowPopupMenu(menu, POINT{50, 50}); }));
  DestroyMenu(menu);
  EXPECT_EQ(0, chosen);
}

}  // namespace
