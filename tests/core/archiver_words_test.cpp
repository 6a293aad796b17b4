/*
 * Checks archiver_words. Split breaks a line at runs of blanks and joins quoted parts into the
 * word around them. ZipListName turns each [[] back into [. EndsInSeparator reports a real
 * trailing backslash but not a 0x5C trail byte, and is false for an empty string.
 */
#include "core/archiver_words.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiverWords, SplitKeepsQuotedBlanksAndDoubleByteCharacters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(archiver_words::Split("-x  --i \"T:\\a b.zip\" T:\\表\\ \"c d\"e"),
            (V{"-x", "--i", "T:\\a b.zip", "T:\\表\\", "c de"}));
  EXPECT_EQ(archiver_words::Split(""), V{});
  // A lone pair of quotes still gives one empty word, unlike the empty line.
  EXPECT_EQ(archiver_words::Split("\"\""), V{""});
}

TEST(ArchiverWords, ZipListNamesAndDirectories) {
  EXPECT_EQ(archiver_words::ZipListName("x[[]1].txt"), "x[1].txt");
  EXPECT_EQ(archiver_words::ZipListName("[[][[]"), "[[");
  EXPECT_TRUE(archiver_words::EndsInSeparator("T:\\out\\"));
  EXPECT_TRUE(archiver_words::EndsInSeparator("T:\\"));
  EXPECT_FALSE(archiver_words::EndsInSeparator("T:\\ソ"));  // its trail byte is 0x5C
  EXPECT_FALSE(archiver_words::EndsInSeparator(""));
}

}  // namespace
