/*
 * Tests the key map file and the slot layout behind it. The default map's bindings are compared
 * with a full list, keyed by the names FormatKeyName gives. The file image is checked for its
 * 32-byte header text, a little-endian version 120 and two-byte little-endian command ids per
 * slot. ParseKeyMap must accept only an image of the exact size with that version, and reading or
 * binding a slot outside the map must change nothing.
 */
#include "core/keymap_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "core/key_layout.h"

namespace {

// Every binding of the default map, by the key name the customisation dialog shows.
const std::map<std::string, CommandId> kDefaultBindings = {
    {"A", 0xB501},
    {"B", 0xB440},
    {"C", 0xB400},
    {"D", 0xB406},
    {"E", 0xB457},
    {"F", 0xB623},
    {"H", 0xB601},
    {"I", 0xB445},
    {"J", 0xB621},
    {"K", 0xB606},
    {"L", 0xB600},
    {"M", 0xB405},
    {"N", 0xB480},
    {"O", 0xB466},
    {"P", 0xB420},
    {"Q", 0xB905},
    {"R", 0xB471},
    {"S", 0xB500},
    {"T", 0xB620},
    {"U", 0xB430},
    {"V", 0xB450},
    {"W", 0xBF00},
    {"X", 0xB470},
    {"Y", 0xB502},
    {"Z", 0xBB00},
    {"Shift+C", 0xB401},
    {"Shift+K", 0xB495},
    {"Shift+M", 0xB403},
    {"Shift+P", 0xB421},
    {"Shift+S", 0xB503},
    {"Shift+U", 0xB431},
    {"Ctrl+B", 0xB442},
    {"Ctrl+C", 0xB205},
    {"Ctrl+D", 0xB203},
    {"Ctrl+E", 0xB200},
    {"Ctrl+F", 0xB488},
    {"Ctrl+G", 0xB750},
    {"Ctrl+H", 0xB607},
    {"Ctrl+J", 0xBC22},
    {"Ctrl+K", 0xB313},
    {"Ctrl+L", 0xB610},
    {"Ctrl+M", 0xB701},
    {"Ctrl+P", 0xB434},
    {"Ctrl+R", 0xB204},
    {"Ctrl+S", 0xB202},
    {"Ctrl+T", 0xB485},
    {"Ctrl+V", 0xB608},
    {"Ctrl+W", 0xB802},
    {"Ctrl+X", 0xB201},
    {"Ctrl+Y", 0xB410},
    {"Ctrl+Shift+C", 0xB305},
    {"Ctrl+Shift+D", 0xB303},
    {"Ctrl+Shift+E", 0xB300},
    {"Ctrl+Shift+R", 0xB304},
    {"Ctrl+Shift+S", 0xB302},
    {"Ctrl+Shift+X", 0xB301},
    {"0", 0xB100},
    {"1", 0xB651},
    {"2", 0xB652},
    {"3", 0xB653},
    {"4", 0xB654},
    {"5", 0xB655},
    {"6", 0xB656},
    {"7", 0xB657},
    {"8", 0xB658},
    {"9", 0xB659},
    {"Shift+0", 0xB510},
    {"Shift+1", 0xB511},
    {"Shift+2", 0xB512},
    {"Shift+3", 0xB513},
    {"Shift+4", 0xB514},
    {"Shift+5", 0xB515},
    {"Shift+6", 0xB516},
    {"Ctrl+1", 0xBB11},
    {"Ctrl+2", 0xBB12},
    {"Ctrl+3", 0xBB13},
    {"Ctrl+4", 0xBB14},
    {"Ctrl+5", 0xBB15},
    {"Ctrl+6", 0xBB16},
    {"Ctrl+7", 0xBB17},
    {"Ctrl+8", 0xBB18},
    {"Ctrl+9", 0xBB19},
    {"Num 0", 0xB100},
    {"Num 1", 0xB651},
    {"Num 2", 0xB652},
    {"Num 3", 0xB653},
    {"Num 4", 0xB654},
    {"Num 5", 0xB655},
    {"Num 6", 0xB656},
    {"Num 7", 0xB657},
    {"Num 8", 0xB658},
    {"Num 9", 0xB659},
    {"Num -", 0xB212},
    {"Num +", 0xB213},
    {"F1", 0xBD00},
    {"F2", 0xB811},
    {"F3", 0xB801},
    {"F4", 0xB803},
    {"F5", 0xBB00},
    {"Ctrl+F1", 0xB751},
    {"Ctrl+F2", 0xB752},
    {"Ctrl+F3", 0xB753},
    {"Ctrl+F4", 0xB754},
    {"Ctrl+F5", 0xB755},
    {"Ctrl+F6", 0xB756},
    {"Ctrl+F7", 0xB757},
    {"Ctrl+F8", 0xB758},
    {"←", 0xB202},
    {"→", 0xB203},
    {"↑", 0xB200},
    {"↓", 0xB201},
    {"PageUp", 0xB204},
    {"PageDown", 0xB205},
    {"Home", 0xB311},
    {"Shift+←", 0xB302},
    {"Shift+→", 0xB303},
    {"Shift+↑", 0xB300},
    {"Shift+↓", 0xB301},
    {"Shift+PageUp", 0xB304},
    {"Shift+PageDown", 0xB305},
    {"Shift+Home", 0xB312},
    {"Ctrl+←", 0xB210},
    {"Ctrl+→", 0xB211},
    {"Ctrl+↑", 0xB210},
    {"Ctrl+↓", 0xB211},
    {"Ctrl+Shift+←", 0xB616},
    {"Ctrl+Shift+→", 0xB617},
    {"Enter", 0xB181},
    {"ESC", 0xB905},
    {"Space", 0xB301},
    {"TAB", 0xB811},
    {"Menu", 0xB492},
    {"Shift+Enter", 0xB182},
    {"Shift+TAB", 0xB810},
    {"Ctrl+Enter", 0xB465},
    {"-", 0xB212},
    {"^", 0xB531},
    {"\\", 0xB604},
    {"BS", 0xB602},
    {"@", 0xB350},
    {";(ｾﾐｺﾛﾝ)", 0xB213},
    {",(ｶﾝﾏ)", 0xB212},
    {".(ﾋﾟﾘｵﾄﾞ)", 0xB213},
    {"Ctrl+[", 0xBA00},
    {"Ctrl+]", 0xBA01},
};

// Copies the raw kKeyMapSize bytes of the map image, header included, for byte comparisons.
std::string Image(const KeyMap& map) {
  return std::string(reinterpret_cast<const char*>(map.image), kKeyMapSize);
}

TEST(DefaultKeyMap, BindsExactlyTheListedKeysAndNothingElse) {
  KeyMap map = DefaultKeyMap();
  std::map<std::string, CommandId> bound;
  int slots = 0;
  // Walks every block, plane and key; slots counts the visits so that the total can be checked
  // against the slot range.
  for (size_t b = 0; b < kKeyBlockCount; ++b) {
    const KeyBlock& block = GetKeyBlock(b);
    for (int plane = 0; plane < kPlaneCount; ++plane) {
      for (int k = 0; k < block.size; ++k) {
        char name[64];
        FormatKeyName(name, sizeof name, block, plane, k);
        CommandId id = map.Command(block.Slot(plane, k));
        // Only bound slots go into bound, so unbound keys are judged by their absence from the
        // list.
        if (id != kCmdNone) bound[name] = id;
        ++slots;
      }
    }
  }
  EXPECT_EQ(kLastKeySlot - kFirstKeySlot + 1, slots) << "the blocks cover the slots once";
  EXPECT_EQ(kDefaultBindings, bound);
}

TEST(DefaultKeyMap, FileImageHasHeaderVersionAndLittleEndianSlots) {
  std::string image = Image(DefaultKeyMap());
  std::string header("Tovak Key Map Ver.1.20");
  // The header text is padded with NULs to 32 bytes.
  header.resize(32, '\0');
  EXPECT_EQ(header, image.substr(0, 32));
  // 0x78 = 120, stored low byte first.
  EXPECT_EQ(std::string("\x78\x00", 2), image.substr(32, 2)) << "version 120";
  // Slot 17, the first key slot, follows the version at byte 34; 0xB501 is stored as 01 B5.
  EXPECT_EQ(std::string("\x01\xB5", 2), image.substr(34, 2)) << "slot 17 (A) = 0xB501";
  // Each slot takes two bytes, so slot 380 starts at 34 + (380 - 17) * 2 = 760.
  EXPECT_EQ(std::string("\x0F\xB0", 2), image.substr(760, 2)) << "slot 380 (Ctrl+Shift+_)";
}

TEST(KeyLayout, SlotsOfBlockBoundariesAndJapaneseSymbols) {
  struct Case { unsigned vk; int plane; int slot; } cases[] = {
      {'A', kPlanePlain, 17},       {'Z', kPlaneCtrlShift, 120}, {'0', kPlanePlain, 121},
      {kVkDecimal, kPlaneCtrlShift, 220}, {kVkF1, kPlanePlain, 221},  {kVkDelete, kPlaneCtrlShift, 308},
      {kVkReturn, kPlanePlain, 309}, {kVkMinus, kPlanePlain, 329},  {kVkSemicolon, kPlanePlain, 336},
      {kVkColon, kPlanePlain, 337}, {kVkUnderscore, kPlaneCtrlShift, 380},
      {0x7C, kPlanePlain, -1} /* F13 */, {0x10, kPlanePlain, -1} /* Shift itself */,
  };
  // A plain is 17 and Ctrl+Shift Z is 120, so the letters fill 104 slots (26 keys x 4 planes) and
  // '0' starts the next block at 121; keys without a slot give -1.
  for (const Case& c : cases) EXPECT_EQ(c.slot, SlotOfKey(c.vk, c.plane)) << std::hex << c.vk;
  char name[64];
  size_t block;
  int key;
  // LocateKey takes a virtual-key code and gives the block and index of that key; here 0xBB
  // formats to the semicolon name.
  ASSERT_TRUE(LocateKey(0xBB, &block, &key));
  FormatKeyName(name, sizeof name, GetKeyBlock(block), kPlanePlain, key);
  EXPECT_STREQ(";(ｾﾐｺﾛﾝ)", name);
  EXPECT_STREQ("その他", GetKeyBlock(block).category);
}

TEST(ParseKeyMap, AcceptsOnlyExactSizeWithVersion120) {
  KeyMap custom = DefaultKeyMap();
  custom.Bind(SlotOfKey('C', kPlanePlain), 0xB406);
  std::string good = Image(custom);
  std::string otherHeader = good;
  // Overwrites the header text; the parser does not check it and still returns kOk.
  std::memcpy(&otherHeader[0], "Something else entirely\0", 25);
  std::string version119 = good;
  // Sets 119 in the low byte of the version.
  version119[32] = 119;
  struct Case { const char* what; std::string bytes; KeyMapParse result; } cases[] = {
      {"good", good, KeyMapParse::kOk},
      {"other header text", otherHeader, KeyMapParse::kOk},
      {"version 119", version119, KeyMapParse::kWrongVersion},
      {"empty", "", KeyMapParse::kTooShort},
      {"one byte short", good.substr(0, kKeyMapSize - 1), KeyMapParse::kTooShort},
      {"one byte long", good + "x", KeyMapParse::kTooLong},
      {"version byte order swapped", std::string(good).replace(32, 2, "\0\x78", 2), KeyMapParse::kWrongVersion},
  };
  for (const Case& c : cases) {
    KeyMap map = DefaultKeyMap();
    EXPECT_EQ(c.result, ParseKeyMap(c.bytes, &map)) << c.what;
    // On success the whole image, header included, is copied; on any failure the map keeps the
    // defaults it held.
    if (c.result == KeyMapParse::kOk) {
      EXPECT_EQ(c.bytes, Image(map)) << c.what << ": copied whole";
    } else {
      EXPECT_TRUE(map == DefaultKeyMap()) << c.what << ": left unchanged";
    }
  }
}

TEST(KeyMap, SlotsOutsideTheMapReadAsNoCommandAndIgnoreBinding) {
  KeyMap map = DefaultKeyMap();
  KeyMap before = map;
  // -1, 0 and 16 lie before the first key slot, and 381 and 1000 after the last; Bind ignores them
  // and Command returns kCmdNone.
  for (int slot : {-1, 0, 16, 381, 1000}) {
    map.Bind(slot, 0xB400);
    EXPECT_EQ(kCmdNone, map.Command(slot)) << slot;
  }
  EXPECT_TRUE(map == before) << "header and version untouched";
}

}  // namespace
