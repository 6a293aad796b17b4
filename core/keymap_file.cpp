/*
 * Keeps the key map as the raw bytes of its file and reads and writes command identifiers in
 * place, two little-endian bytes per slot. DefaultKeyMap builds a fresh image in this order: zero
 * bytes, the header text, the version, kCmdNone in every slot, and then the kDefaults bindings
 * placed through SlotOfKey. ParseKeyMap accepts a file by its length and version alone and copies
 * it whole, and equality compares the full image, header included.
 */
#include "core/keymap_file.h"

#include <cstring>
#include <iterator>

#include "core/key_layout.h"

const char kKeyMapHeader[] = "Tovak Key Map Ver.1.20";

namespace {

// The version comes directly after the 32-byte header field.
constexpr size_t kVersionOffset = 32;
constexpr size_t kHeaderBytes = 32;

// Little-endian: 120 is stored as the bytes 0x78, 0x00.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

bool IsSlot(int slot) { return slot >= kFirstKeySlot && slot <= kLastKeySlot; }

struct DefaultBinding {
  uint8_t virtualKey;
  uint8_t plane;
  CommandId id;
};

constexpr uint8_t P = kPlanePlain, S = kPlaneShift, C = kPlaneCtrl, CS = kPlaneCtrlShift;

// Each entry is a virtual-key code and a plane that DefaultKeyMap turns into a slot. One
// identifier may serve several keys, as the entries for 'Q' and Escape show.
const DefaultBinding kDefaults[] = {
    // Letters.
    {'A', P, 0xB501}, {'B', P, 0xB440}, {'C', P, 0xB400}, {'D', P, 0xB406}, {'E', P, 0xB457},
    {'F', P, 0xB623}, {'H', P, 0xB601}, {'I', P, 0xB445}, {'J', P, 0xB621}, {'K', P, 0xB606},
    {'L', P, 0xB600}, {'M', P, 0xB405}, {'N', P, 0xB480}, {'O', P, 0xB466}, {'P', P, 0xB420},
    {'Q', P, 0xB905}, {'R', P, 0xB471}, {'S', P, 0xB500}, {'T', P, 0xB620}, {'U', P, 0xB430},
    {'V', P, 0xB450}, {'W', P, 0xBF00}, {'X', P, 0xB470}, {'Y', P, 0xB502}, {'Z', P, 0xBB00},
    {'C', S, 0xB401}, {'K', S, 0xB495}, {'M', S, 0xB403}, {'P', S, 0xB421}, {'S', S, 0xB503},
    {'U', S, 0xB431},
    {'B', C, 0xB442}, {'C', C, 0xB205}, {'D', C, 0xB203}, {'E', C, 0xB200}, {'F', C, 0xB488},
    {'G', C, 0xB750}, {'H', C, 0xB607}, {'J', C, 0xBC22}, {'K', C, 0xB313}, {'L', C, 0xB610},
    {'M', C, 0xB701}, {'P', C, 0xB434}, {'R', C, 0xB204}, {'S', C, 0xB202}, {'T', C, 0xB485},
    {'V', C, 0xB608}, {'W', C, 0xB802}, {'X', C, 0xB201}, {'Y', C, 0xB410},
    {'C', CS, 0xB305}, {'D', CS, 0xB303}, {'E', CS, 0xB300}, {'R', CS, 0xB304}, {'S', CS, 0xB302},
    {'X', CS, 0xB301},
    // Digits.
    {'0', P, 0xB100}, {'1', P, 0xB651}, {'2', P, 0xB652}, {'3', P, 0xB653}, {'4', P, 0xB654},
    {'5', P, 0xB655}, {'6', P, 0xB656}, {'7', P, 0xB657}, {'8', P, 0xB658}, {'9', P, 0xB659},
    {'0', S, 0xB510}, {'1', S, 0xB511}, {'2', S, 0xB512}, {'3', S, 0xB513}, {'4', S, 0xB514},
    {'5', S, 0xB515}, {'6', S, 0xB516},
    {'1', C, 0xBB11}, {'2', C, 0xBB12}, {'3', C, 0xBB13}, {'4', C, 0xBB14}, {'5', C, 0xBB15},
    {'6', C, 0xBB16}, {'7', C, 0xBB17}, {'8', C, 0xBB18}, {'9', C, 0xBB19},
    // Numeric keypad.
    {kVkNumpad0 + 0, P, 0xB100}, {kVkNumpad0 + 1, P, 0xB651}, {kVkNumpad0 + 2, P, 0xB652},
    {kVkNumpad0 + 3, P, 0xB653}, {kVkNumpad0 + 4, P, 0xB654}, {kVkNumpad0 + 5, P, 0xB655},
    {kVkNumpad0 + 6, P, 0xB656}, {kVkNumpad0 + 7, P, 0xB657}, {kVkNumpad0 + 8, P, 0xB658},
    {kVkNumpad0 + 9, P, 0xB659}, {kVkSubtract, P, 0xB212}, {kVkAdd, P, 0xB213},
    // Function keys.
    {kVkF1 + 0, P, 0xBD00}, {kVkF1 + 1, P, 0xB811}, {kVkF1 + 2, P, 0xB801},
    {kVkF1 + 3, P, 0xB803}, {kVkF1 + 4, P, 0xBB00},
    {kVkF1 + 0, C, 0xB751}, {kVkF1 + 1, C, 0xB752}, {kVkF1 + 2, C, 0xB753},
    {kVkF1 + 3, C, 0xB754}, {kVkF1 + 4, C, 0xB755}, {kVkF1 + 5, C, 0xB756},
    {kVkF1 + 6, C, 0xB757}, {kVkF1 + 7, C, 0xB758},
    // Cursor keys.
    {kVkLeft, P, 0xB202}, {kVkRight, P, 0xB203}, {kVkUp, P, 0xB200}, {kVkDown, P, 0xB201},
    {kVkPageUp, P, 0xB204}, {kVkPageDown, P, 0xB205}, {kVkHome, P, 0xB311},
    {kVkLeft, S, 0xB302}, {kVkRight, S, 0xB303}, {kVkUp, S, 0xB300}, {kVkDown, S, 0xB301},
    {kVkPageUp, S, 0xB304}, {kVkPageDown, S, 0xB305}, {kVkHome, S, 0xB312},
    {kVkLeft, C, 0xB210}, {kVkRight, C, 0xB211}, {kVkUp, C, 0xB210}, {kVkDown, C, 0xB211},
    {kVkLeft, CS, 0xB616}, {kVkRight, CS, 0xB617},
    // Other keys.
    {kVkReturn, P, 0xB181}, {kVkEscape, P, 0xB905}, {kVkSpace, P, 0xB301}, {kVkTab, P, 0xB811},
    {kVkApps, P, 0xB492}, {kVkReturn, S, 0xB182}, {kVkTab, S, 0xB810}, {kVkReturn, C, 0xB465},
    // Symbol keys.
    {kVkMinus, P, 0xB212}, {kVkCaret, P, 0xB531}, {kVkYen, P, 0xB604}, {kVkBack, P, 0xB602},
    {kVkAt, P, 0xB350}, {kVkSemicolon, P, 0xB213}, {kVkComma, P, 0xB212}, {kVkPeriod, P, 0xB213},
    {kVkOpenBracket, C, 0xBA00}, {kVkCloseBracket, C, 0xBA01},
};

}  // namespace

CommandId KeyMap::Command(int slot) const {
  // Slot s sits at byte 2 * s, so slot 17 starts at byte 34 and slot 380 fills bytes 760-761, the
  // last two of the 762.
  return IsSlot(slot) ? ReadU16(image + 2 * slot) : kCmdNone;
}

void KeyMap::Bind(int slot, CommandId id) {
  if (IsSlot(slot)) WriteU16(image + 2 * slot, id);
}

uint16_t KeyMap::Version() const { return ReadU16(image + kVersionOffset); }

bool KeyMap::operator==(const KeyMap& other) const {
  return std::memcmp(image, other.image, kKeyMapSize) == 0;
}

KeyMap DefaultKeyMap() {
  // The map is value-initialised so that the header's padding after its terminator is zero bytes.
  KeyMap map{};
  static_assert(sizeof kKeyMapHeader <= kHeaderBytes, "header fits its field");
  // sizeof counts the terminating zero, and the static_assert keeps the text inside the 32 header
  // bytes so it cannot reach the version.
  std::memcpy(map.image, kKeyMapHeader, sizeof kKeyMapHeader);
  WriteU16(map.image + kVersionOffset, kKeyMapVersion);
  // Every slot is cleared first, so a slot without a default holds kCmdNone whatever that value
  // is.
  for (int slot = kFirstKeySlot; slot <= kLastKeySlot; ++slot) map.Bind(slot, kCmdNone);
  // A key outside the layout gives slot -1, which Bind ignores. A later entry for the same key and
  // plane would overwrite an earlier one.
  for (const DefaultBinding& b : kDefaults) map.Bind(SlotOfKey(b.virtualKey, b.plane), b.id);
  return map;
}

KeyMapParse ParseKeyMap(std::string_view bytes, KeyMap* map) {
  // The length is checked before the version is read, so the read at byte 32 stays within the
  // bytes.
  if (bytes.size() < kKeyMapSize) return KeyMapParse::kTooShort;
  if (bytes.size() > kKeyMapSize) return KeyMapParse::kTooLong;
  if (ReadU16(reinterpret_cast<const uint8_t*>(bytes.data()) + kVersionOffset) != kKeyMapVersion)
    return KeyMapParse::kWrongVersion;
  // The copy is the last step, which is why every earlier return leaves *map as it was.
  std::memcpy(map->image, bytes.data(), kKeyMapSize);
  return KeyMapParse::kOk;
}
