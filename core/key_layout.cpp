/*
 * Static tables give each virtual-key code of the key map a block, a position and a display name,
 * and give each block its run of slots. LocateKey searches the blocks in order. SlotOfKey turns a
 * found key into a slot for a modifier plane through KeyBlock::Slot, and FormatKeyName puts the
 * plane's modifier text in front of the name.
 */
#include "core/key_layout.h"

#include <iterator>

#include "core/sjis.h"

namespace {

const uint8_t kLetterKeys[26] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                                 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};
const char* const kLetterNames[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                      "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                      "S", "T", "U", "V", "W", "X", "Y", "Z"};

const uint8_t kDigitKeys[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
const char* const kDigitNames[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// 0x60-0x69 are kVkNumpad0 plus the digit.
const uint8_t kKeypadKeys[15] = {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67,
                                 0x68, 0x69, kVkDivide, kVkMultiply, kVkSubtract, kVkAdd, kVkDecimal};
const char* const kKeypadNames[15] = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                      "Num 5", "Num 6", "Num 7", "Num 8", "Num 9",
                                      "Num /", "Num *", "Num -", "Num +", "Num .(小数点)"};

const uint8_t kFunctionKeys[12] = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75,
                                   0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B};
const char* const kFunctionNames[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};

const uint8_t kCursorKeys[10] = {kVkLeft, kVkRight, kVkUp,  kVkDown,   kVkPageUp,
                                 kVkPageDown, kVkHome, kVkEnd, kVkInsert, kVkDelete};
const char* const kCursorNames[10] = {"←",       "→",    "↑",   "↓",      "PageUp",
                                      "PageDown", "Home", "End", "Insert", "Delete"};

const uint8_t kOtherKeys[5] = {kVkReturn, kVkEscape, kVkSpace, kVkTab, kVkApps};
const char* const kOtherNames[5] = {"Enter", "ESC", "Space", "TAB", "Menu"};

const uint8_t kSymbolKeys[13] = {kVkMinus,     kVkCaret,        kVkYen,   kVkBack,  kVkOpenBracket,
                                 kVkCloseBracket, kVkAt,        kVkSemicolon, kVkColon, kVkComma,
                                 kVkPeriod,    kVkSlash,        kVkUnderscore};
const char* const kSymbolNames[13] = {"-", "^", "\\", "BS", "[", "]", "@", ";(ｾﾐｺﾛﾝ)",
                                      ":(ｺﾛﾝ)", ",(ｶﾝﾏ)", ".(ﾋﾟﾘｵﾄﾞ)", "/", "_"};

// Each block takes size keys times four planes, and each firstSlot is the previous one plus that
// amount: 17 + 4 × 26 = 121, up to the symbols' 329 + 4 × 13 = 381. The blocks therefore fill
// slots 17-380 with no gaps.
const KeyBlock kBlocks[kKeyBlockCount] = {
    {"アルファベット", 17, 26, kLetterKeys, kLetterNames},
    {"数字キー", 121, 10, kDigitKeys, kDigitNames},
    {"テンキー", 161, 15, kKeypadKeys, kKeypadNames},
    {"ファンクション", 221, 12, kFunctionKeys, kFunctionNames},
    {"カーソル", 269, 10, kCursorKeys, kCursorNames},
    {"機能", 309, 5, kOtherKeys, kOtherNames},
    {"その他", 329, 13, kSymbolKeys, kSymbolNames},
};

const char* const kPlanePrefixes[kPlaneCount] = {"", "Shift+", "Ctrl+", "Ctrl+Shift+"};

}  // namespace

// There is no bounds check, so index must be below kKeyBlockCount.
const KeyBlock& GetKeyBlock(size_t index) { return kBlocks[index]; }

// This is a linear search in block order that returns the first match; when nothing matches, the
// outputs are left untouched.
bool LocateKey(unsigned virtualKey, size_t* block, int* keyIndex) {
  for (size_t b = 0; b < std::size(kBlocks); ++b) {
    for (int k = 0; k < kBlocks[b].size; ++k) {
      if (kBlocks[b].virtualKeys[k] != virtualKey) continue;
      *block = b;
      *keyIndex = k;
      return true;
    }
  }
  return false;
}

int SlotOfKey(unsigned virtualKey, int plane) {
  size_t block;
  int keyIndex;
  if (plane < 0 || plane >= kPlaneCount || !LocateKey(virtualKey, &block, &keyIndex)) return -1;
  // Example: Ctrl+C is block 0, key 2, plane 2, which gives slot 17 + 2 × 26 + 2 = 71.
  return kBlocks[block].Slot(plane, keyIndex);
}

void FormatKeyName(char* dst, size_t size, const KeyBlock& block, int plane, int keyIndex) {
  // The & 3 keeps the prefix index within 0-3, but keyIndex must still be below block.size.
  sjis::FormatBounded(dst, size, "%s%s", kPlanePrefixes[plane & 3], block.keyNames[keyIndex]);
}
