/*
 * Tests two key map name helpers. MakeKeyMapSaveName turns a typed name into the path a key map is
 * saved under, and IsShippedKeyMapName tells whether a path names the key map in the config
 * folder. Both work on bytes of a double-byte code page, so some cases hold characters whose
 * second byte equals the backslash.
 */
#include "core/keymap_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyMapSaveName, RelativeNamesGoUnderTheProgramDirectoryWithKeyAppended) {
  // Names that start with neither a drive letter nor a double backslash are joined to the program
  // directory. ".key" is added unless the name already ends in it in some letter case, so "key"
  // and "mine.keys" still get it.
  struct Case { const char* typed; const char* expected; } cases[] = {
      {"mykeys", "T:\\prog\\mykeys.key"},
      {"X.KEY", "T:\\prog\\X.KEY"},
      {"a.Key", "T:\\prog\\a.Key"},
      {"k", "T:\\prog\\k.key"},
      {"key", "T:\\prog\\key.key"},
      {"mine.keys", "T:\\prog\\mine.keys.key"},
      {"config\\my", "T:\\prog\\config\\my.key"},
      {"表", "T:\\prog\\表.key"},
      {"D:\\keys\\mine", "D:\\keys\\mine"".key"},
      {"D:\\keys\\mine.key", "D:\\keys\\mine.key"},
      {"\\\\srv\\share\\k", "\\\\srv\\share\\k.key"},
  };
  for (const Case& c : cases) {
    char out[300];
    ASSERT_TRUE(MakeKeyMapSaveName(out, sizeof out, "T:\\prog", c.typed)) << c.typed;
    EXPECT_STREQ(c.expected, out);
  }
}

TEST(KeyMapSaveName, TooLongForTheBufferFails) {
  char out[16];
  // The output size counts the terminating zero. "T:\p\abcd.key" needs 13 characters plus 1,
  // within 16, while the two refused names need 26 and 21.
  EXPECT_FALSE(MakeKeyMapSaveName(out, sizeof out, "T:\\prog", "averylongname"));
  EXPECT_FALSE(MakeKeyMapSaveName(out, sizeof out, "T:\\prog", "D:\\averylongname.key"));
  EXPECT_TRUE(MakeKeyMapSaveName(out, sizeof out, "T:\\p", "abcd"));
  EXPECT_STREQ("T:\\p\\abcd.key", out);
}

TEST(ShippedKeyMapName, MatchesConfigTovakKeyInAnyCase) {
  // Only a whole folder named config, in any letter case, directly above Tovak.key matches. A
  // backslash byte that ends a double-byte character does not start a folder name.
  struct Case { const char* path; bool shipped; } cases[] = {
      {"T:\\prog\\config\\Tovak.key", true},
      {"t:\\PROG\\CONFIG\\TOVAK.KEY", true},
      {"config\\Tovak.key", true},
      {"T:\\prog\\myconfig\\Tovak.key", false},
      {"T:\\prog\\config\\Tovak2.key", false},
      {"T:\\prog\\mykeys.key", false},
      {"T:\\prog\\表config\\Tovak.key", false},  // 95 5C: a folder "表config"
      {"T:\\prog\\ソ\\config\\Tovak.key", true},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shipped, IsShippedKeyMapName(c.path)) << c.path;
}

}  // namespace
