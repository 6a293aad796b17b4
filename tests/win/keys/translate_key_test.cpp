/*
 * Tests TranslateKey, which turns a keyboard message for the file list into WM_COMMAND messages by
 * looking the key up in a KeyMap under the current Shift/Ctrl plane. The fixture swaps the window
 * procedure of a STATIC pop-up for RecordCommands and sets the thread's keyboard state directly.
 * Key calls TranslateKey and then pumps the queue: commands that arrive before the pump are marked
 * as sent, and those dispatched from the queue are marked as posted. The cases cover plane choice,
 * the repeat flag, F10 as a system key, unknown and locked keys, and incremental search.
 */
#include "filer/app/keymap.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/key_layout.h"

namespace {

struct Received {
  WPARAM wParam;
  LPARAM lParam;
  bool sent;  // arrived through SendMessage rather than the queue
};
std::vector<Received> g_received;
bool g_pumping = false;  // commands that arrive before the queue is pumped were sent directly

LRESULT CALLBACK RecordCommands(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    g_received.push_back({wp, lp, !g_pumping});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// A stand-in for the file list that records the commands it gets, and the keyboard state the
// translation reads Shift and Ctrl from.
class TranslateKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, list_) << GetLastError();
    // The original procedure is not kept or called, so the window only records commands and hands
    // everything else to DefWindowProcA.
    SetWindowLongPtrA(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCommands));
    g_received.clear();
  }
  void TearDown() override {
    // Puts the modifier state back so it does not carry over into later tests.
    SetModifiers(false, false);
    DestroyWindow(list_);
  }
  static void SetModifiers(bool shift, bool ctrl) {
    BYTE state[256];
    GetKeyboardState(state);
    // Sets both the generic and the left-side entries; 0x80 is the high bit that marks a key as
    // down.
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
  }
  // Translates one message and collects what reached the window, in order.
  std::vector<Received> Key(UINT msg, WPARAM wp, LPARAM lp, bool* handled,
                            const SearchState& search = {}, bool locked = false) {
    g_received.clear();
    g_pumping = false;
    *handled = TranslateKey(list_, msg, wp, lp, locked, search, map_);
    // Anything dispatched from here on came through the queue, so it counts as posted.
    g_pumping = true;
    MSG m;
    while (PeekMessageA(&m, list_, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    return g_received;
  }
  HWND list_ = nullptr;
  KeyMap map_ = DefaultKeyMap();
};

TEST_F(TranslateKeyTest, PostsTheCommandOfTheModifierPlaneWithTheFileListAsLParam) {
  // The same key gives different commands in different planes, e.g. 'C' plain, with Ctrl, and with
  // Ctrl+Shift.
  struct Case { WPARAM vk; bool shift, ctrl; WORD command; } cases[] = {
      {'C', false, false, 0xB400}, {'C', false, true, 0xB205}, {'C', true, true, 0xB305},
      {kVkSemicolon, false, false, 0xB213}, {VK_F12, false, false, 0xB00F}, {VK_F1, true, false, 0xB00F},
  };
  for (const Case& c : cases) {
    SetModifiers(c.shift, c.ctrl);
    bool handled = false;
    std::vector<Received> got = Key(WM_KEYDOWN, c.vk, 0x00000001, &handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(1u, got.size()) << std::hex << c.vk;
    EXPECT_EQ(c.command, LOWORD(got[0].wParam));
    // The high word stays 0 for a first press.
    EXPECT_EQ(0, HIWORD(got[0].wParam));
    EXPECT_EQ(reinterpret_cast<LPARAM>(list_), got[0].lParam);
  }
}

TEST_F(TranslateKeyTest, HeldDownArrowCarriesTheRepeatFlagFromTheSecondMessage) {
  SetModifiers(false, false);
  std::vector<WPARAM> commands;
  // Bit 30 of lParam (0x40000000) marks an auto-repeat. The first message lacks it, so its high
  // word is 0; the later two carry 1.
  for (LPARAM lp : {0x00500001, 0x40500001, 0x40500001}) {
    bool handled;
    for (const Received& r : Key(WM_KEYDOWN, VK_DOWN, lp, &handled)) commands.push_back(r.wParam);
  }
  EXPECT_EQ((std::vector<WPARAM>{MAKEWPARAM(0xB201, 0), MAKEWPARAM(0xB201, 1), MAKEWPARAM(0xB201, 1)}),
            commands);
}

// F10 comes as a system key (Alt held or not): it is translated in its four planes like the
// other keys. Other system keys stay the system's.
TEST_F(TranslateKeyTest, F10ComesAsASystemKeyAndIsTranslatedInEveryPlane) {
  // Bit 29 of lParam, the context code that is set while Alt is down.
  constexpr LPARAM kAltDown = 0x20000000;
  struct Case { bool shift, ctrl; LPARAM lParam; WORD command; } cases[] = {
      {false, false, 1, 0xB311}, {true, false, 1, 0xB312}, {false, true, 1, 0xB531},
      {true, true, 1, 0xB100}, {false, false, 1 | kAltDown, 0xB311}, {true, true, 1 | kAltDown, 0xB100},
  };
  // Binds F10 in all four planes. The Alt rows repeat planes with the same command, so the Alt bit
  // must not change the lookup.
  for (const Case& c : cases) map_.Bind(SlotOfKey(kVkF10, PlaneOf(c.shift, c.ctrl)), c.command);
  for (const Case& c : cases) {
    SetModifiers(c.shift, c.ctrl);
    bool handled = false;
    std::vector<Received> got = Key(WM_SYSKEYDOWN, VK_F10, c.lParam, &handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(1u, got.size()) << c.shift << c.ctrl << std::hex << c.lParam;
    EXPECT_EQ(MAKEWPARAM(c.command, 0), got[0].wParam);
  }
  SetModifiers(false, false);
  bool handled = true;
  // Alt+X is not handled, so it goes on to the system menu.
  EXPECT_TRUE(Key(WM_SYSKEYDOWN, 'X', 1 | kAltDown, &handled).empty());
  EXPECT_FALSE(handled) << "Alt+X goes on to Windows";
  EXPECT_TRUE(Key(WM_SYSKEYUP, VK_F10, 1, &handled).empty());
  EXPECT_FALSE(handled);
}

TEST_F(TranslateKeyTest, UnknownKeysAndLockedKeysPostNothing) {
  bool handled = true;
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_CAPITAL, 1, &handled).empty());
  EXPECT_FALSE(handled) << "goes on to Windows";
  EXPECT_TRUE(Key(WM_CHAR, 'c', 1, &handled).empty());
  EXPECT_FALSE(handled);
  // The last argument marks the keys as locked.
  EXPECT_TRUE(Key(WM_KEYDOWN, 'C', 1, &handled, {}, true).empty());
  EXPECT_TRUE(handled) << "swallowed while locked";
}

TEST_F(TranslateKeyTest, IncrementalSearchSendsCharactersAndEndsOnArrows) {
  SearchState search{true, true, false};
  bool handled;
  std::vector<Received> got = Key(WM_CHAR, 'x', 1, &handled, search);
  ASSERT_EQ(1u, got.size());
  // The typed character travels in the high word of the command.
  EXPECT_EQ(MAKEWPARAM(0xB352, 'x'), got[0].wParam);
  EXPECT_TRUE(got[0].sent);
  got = Key(WM_KEYDOWN, VK_UP, 1, &handled, search);
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ(MAKEWPARAM(0xB351, 0), got[0].wParam);
  EXPECT_TRUE(got[0].sent);
  // An arrow first sends the command that ends the search, then posts the move, in that order.
  EXPECT_EQ(MAKEWPARAM(0xB200, 0), got[1].wParam);
  EXPECT_FALSE(got[1].sent) << "the move is posted";
  // An ordinary key during the search posts nothing but still counts as handled.
  EXPECT_TRUE(Key(WM_KEYDOWN, 'C', 1, &handled, search).empty());
  EXPECT_TRUE(handled);
}

TEST(ActiveKeyMap, StartsWithTheDefaults) { EXPECT_TRUE(ActiveKeyMap() == DefaultKeyMap()); }

}  // namespace
