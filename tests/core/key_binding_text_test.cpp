/*
 * Checks FormatKeyBinding, which writes the key name, a tab, and either the command's label from
 * the table or its id in hex, and cuts the line to the buffer size without splitting a double-byte
 * character.
 */
#include "core/key_binding_text.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyBindingText, NameTabLabelOrHexForUnlistedIdentifiers) {
  CommandTable table;
  // Going by the names in the expected lines, block 0 holds the letters and block 6 the symbol
  // keys.
  size_t letters = 0, symbols = 6;
  struct Case { size_t block; int plane; int key; CommandId id; const char* line; } cases[] = {
      {letters, kPlaneCtrlShift, 2, 0xB305, "Ctrl+Shift+C\tマークして１画面後へ"},
      {symbols, kPlanePlain, 7, 0xB213, ";(ｾﾐｺﾛﾝ)\t画面末尾へ"},
      {letters, kPlaneShift, 0, 0xC123, "Shift+A\t0xC123"},
  };
  for (const Case& c : cases) {
    char line[128];
    FormatKeyBinding(line, sizeof line, table, GetKeyBlock(c.block), c.plane, c.key, c.id);
    EXPECT_STREQ(c.line, line);
  }
  char small[10];
  FormatKeyBinding(small, sizeof small, table, GetKeyBlock(letters), kPlanePlain, 2, 0xB400);
  // The cut lands on a character boundary, keeping the key name and the tab whole.
  EXPECT_STREQ("C\tファイ", small) << "cut on a character boundary";
}

}  // namespace
