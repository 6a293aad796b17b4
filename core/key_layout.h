// Where each key lives in a key map: seven blocks of keys, each repeated over four modifier
// planes (plain, Shift, Ctrl, Ctrl+Shift). The symbol block follows the Japanese keyboard, so
// the virtual-key codes of ";" and ":" are those of that layout (0xBB and 0xBA).
#pragma once
#include <cstddef>
#include <cstdint>

// Virtual-key codes the layout and the key translation name (the values Windows uses).
constexpr uint8_t kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkEscape = 0x1B, kVkSpace = 0x20;
constexpr uint8_t kVkPageUp = 0x21, kVkPageDown = 0x22, kVkEnd = 0x23, kVkHome = 0x24;
constexpr uint8_t kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr uint8_t kVkInsert = 0x2D, kVkDelete = 0x2E, kVkApps = 0x5D;
constexpr uint8_t kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D,
                  kVkDecimal = 0x6E, kVkDivide = 0x6F;
constexpr uint8_t kVkF1 = 0x70, kVkF10 = 0x79, kVkF12 = 0x7B;
constexpr uint8_t kVkSemicolon = 0xBB, kVkColon = 0xBA, kVkComma = 0xBC, kVkMinus = 0xBD,
                  kVkPeriod = 0xBE, kVkSlash = 0xBF, kVkAt = 0xC0, kVkOpenBracket = 0xDB,
                  kVkYen = 0xDC, kVkCloseBracket = 0xDD, kVkCaret = 0xDE, kVkUnderscore = 0xE2;

// Modifier planes: plane = (Shift ? 1 : 0) + (Ctrl ? 2 : 0).
constexpr int kPlanePlain = 0, kPlaneShift = 1, kPlaneCtrl = 2, kPlaneCtrlShift = 3;
constexpr int kPlaneCount = 4;
constexpr int PlaneOf(bool shift, bool ctrl) { return (shift ? 1 : 0) + (ctrl ? 2 : 0); }

struct KeyBlock {
  const char* category;   // shown in the key customisation dialog
  int firstSlot;
  int size;               // keys per plane
  const uint8_t* virtualKeys;
  const char* const* keyNames;

  int Slot(int plane, int keyIndex) const { return firstSlot + plane * size + keyIndex; }
};

constexpr size_t kKeyBlockCount = 7;
const KeyBlock& GetKeyBlock(size_t index);

// The block and key index of a virtual-key code; false for codes the key map does not cover.
bool LocateKey(unsigned virtualKey, size_t* block, int* keyIndex);
// The slot of a virtual-key code in a plane, or -1 when the code is not covered.
int SlotOfKey(unsigned virtualKey, int plane);

// "Shift+", "Ctrl+" or "Ctrl+Shift+" before the key name, written bounded into dst[size].
void FormatKeyName(char* dst, size_t size, const KeyBlock& block, int plane, int keyIndex);
