/*
 * Tests TranslateKeyInput, which turns a key-down or character message into the commands a key map
 * binds, with the key lock and incremental-search state changing the routing. Each result says
 * whether the message was handled and lists its commands, each sent or posted with an id and a
 * high word; Commands renders them as text so that cases compare as strings.
 */
#include "core/key_translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_layout.h"

namespace {

// Bit 30 of lParam is set on auto-repeated WM_KEYDOWN messages.
constexpr uint32_t kRepeat = 1u << 30;
// All flags false: no search is running.
const SearchState kNoSearch{};

// The default lParam of 1 is a repeat count of one with bit 30 clear, which is a first press.
KeyInput Down(unsigned vk, bool shift = false, bool ctrl = false, uint32_t lParam = 1) {
  return {KeyEvent::kKeyDown, vk, lParam, shift, ctrl};
}
KeyInput Char(unsigned c) { return {KeyEvent::kChar, c, 1, false, false}; }

// "s:B351" for a sent command, "p:B201/1" for a posted one with high word 1.
std::vector<std::string> Commands(const KeyTranslation& t) {
  std::vector<std::string> out;
  for (size_t i = 0; i < t.count; ++i) {
    char text[32];
    snprintf(text, sizeof text, "%s:%04X/%u", t.commands[i].send ? "s" : "p", t.commands[i].id,
             t.commands[i].high);
    out.push_back(text);
  }
  return out;
}
using V = std::vector<std::string>;

TEST(TranslateKey, DefaultBindingsByPlane) {
  struct Case { KeyInput in; const char* posted; } cases[] = {
      {Down('C'), "p:B400/0"},
      {Down('C', false, true), "p:B205/0"},
      {Down('C', true, true), "p:B305/0"},
      {Down('C', true, false), "p:B401/0"},
      {Down(kVkSemicolon), "p:B213/0"},
      {Down(kVkF12), "p:B00F/0"},
      {Down(kVkF1, true), "p:B00F/0"},
      {Down(kVkF1), "p:BD00/0"},
      {Down(kVkDown, false, false, kRepeat | 1), "p:B201/1"},
  };
  KeyMap map = DefaultKeyMap();
  for (const Case& c : cases) {
    KeyTranslation t = TranslateKeyInput(map, c.in, false, kNoSearch);
    EXPECT_TRUE(t.handled) << c.posted;
    EXPECT_EQ(V{c.posted}, Commands(t));
  }
}

TEST(TranslateKey, HoldingDownRepeatsWithHighWordOneFromTheSecondMessage) {
  KeyMap map = DefaultKeyMap();
  // The first WM_KEYDOWN of a held key has bit 30 clear, the auto-repeats have it set.
  uint32_t lParams[] = {0x00500001, 0x40500001, 0x40500001, 0x40500001};
  V seen;
  for (uint32_t lp : lParams) {
    V c = Commands(TranslateKeyInput(map, Down(kVkDown, false, false, lp), false, kNoSearch));
    seen.insert(seen.end(), c.begin(), c.end());
  }
  EXPECT_EQ((V{"p:B201/0", "p:B201/1", "p:B201/1", "p:B201/1"}), seen);
}

TEST(TranslateKey, KeysOutsideTheMapAndCharactersGoOnToWindows) {
  KeyMap map = DefaultKeyMap();
  // Modifier keys, Caps Lock and F13 have no slot in the map, so they are left unhandled and
  // produce no command.
  for (unsigned vk : {0x10u /* Shift */, 0x11u /* Ctrl */, 0x7Cu /* F13 */, 0x14u /* Caps */}) {
    KeyTranslation t = TranslateKeyInput(map, Down(vk), false, kNoSearch);
    EXPECT_FALSE(t.handled) << vk;
    EXPECT_EQ(0u, t.count);
  }
  EXPECT_FALSE(TranslateKeyInput(map, Char('c'), false, kNoSearch).handled);
}

TEST(TranslateKey, KeyLockSwallowsEverything) {
  KeyMap map = DefaultKeyMap();
  // With the key lock on, every input, in or out of a search, is handled and yields no command.
  SearchState search{true, true, true};
  for (const KeyInput& in : {Down('C'), Down(0x7C), Char('x'), Down(kVkEscape)}) {
    for (const SearchState& s : {kNoSearch, search}) {
      KeyTranslation t = TranslateKeyInput(map, in, true, s);
      EXPECT_TRUE(t.handled);
      EXPECT_EQ(0u, t.count);
    }
  }
}

TEST(TranslateKey, IncrementalSearchRouting) {
  struct Case { const char* what; KeyInput in; SearchState search; V commands; } cases[] = {
      {"character", Char('a'), {true, false, false}, {"s:B352/97"}},
      {"double-byte char code", Char(0x82A0), {true, true, false}, {"s:B352/33440"}},
      {"blank at the start", Char(' '), {true, false, false}, {}},
      {"blank after text", Char(' '), {true, true, false}, {"s:B352/32"}},
      {"ESC", Down(kVkEscape), {true, true, false}, {"s:B351/0"}},
      {"Enter", Down(kVkReturn), {true, true, false}, {"s:B351/0"}},
      {"down arrow moves too", Down(kVkDown), {true, true, false}, {"s:B351/0", "p:B201/0"}},
      {"Shift+PageUp", Down(kVkPageUp, true), {true, true, false}, {"s:B351/0", "p:B304/0"}},
      {"slash, restartable", Down(kVkSlash), {true, true, true}, {"s:B351/0", "s:B350/0"}},
      {"slash, not restartable", Down(kVkSlash), {true, true, false}, {"s:B351/0"}},
      {"letter key swallowed", Down('C'), {true, true, true}, {}},
      {"Home swallowed", Down(kVkHome), {true, true, true}, {}},
      {"unmapped key swallowed", Down(0x10), {true, true, true}, {}},
  };
  // Within a search, characters are sent as B352 with the character code as the high word (0x82A0
  // = 33440), and a blank is dropped while the second flag is false. ESC, Enter and movement keys
  // first send B351, and movement keys then post their own command. Slash sends B350 after B351
  // only when the third flag is set, and any other key is swallowed.
  KeyMap map = DefaultKeyMap();
  for (const Case& c : cases) {
    KeyTranslation t = TranslateKeyInput(map, c.in, false, c.search);
    EXPECT_TRUE(t.handled) << c.what;
    EXPECT_EQ(c.commands, Commands(t)) << c.what;
  }
}

TEST(TranslateKey, UsesTheGivenMap) {
  KeyMap map = DefaultKeyMap();
  // Rebinding Ctrl+Shift+F12 shows that translation reads the map it is given rather than the
  // defaults.
  map.Bind(SlotOfKey(kVkF12, kPlaneCtrlShift), 0xBC07);
  EXPECT_EQ(V{"p:BC07/0"}, Commands(TranslateKeyInput(map, Down(kVkF12, true, true), false, kNoSearch)));
}

}  // namespace
