/*
 * Tests the jump_file round trip of a tree of menu items. Format writes a versioned header and one
 * line per item holding the key, the text, and either a semicolon or an opening brace for a group,
 * with children indented; Parse reads this back and gives ids in depth-first order, which Find
 * looks up. The older flat format, menu labels and item counts are covered too.
 */
#include "core/jump_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace jump_file;

TEST(JumpFile, TreeIsWrittenAndReadBackWithIdsDepthFirst) {
  std::vector<Item> items(3);
  items[0].text = "C:\\表";
  items[0].key = 'c';
  items[1].text = "仕事";
  items[1].key = 'w';
  items[1].group = true;
  items[1].children.resize(2);
  items[1].children[0].text = "D:\\work";
  // A child with key '-' and no text is written as "- ;", and items with no key are written with
  // '*'.
  items[1].children[1].key = '-';
  items[2].text = "空";
  items[2].group = true;
  const std::string text = Format(items);
  EXPECT_EQ("[TovakJumpFile 5.0]\r\n"
            "c C:\\表;\r\n"
            "w 仕事{\r\n"
            "  * D:\\work;\r\n"
            "  - ;\r\n"
            "}\r\n"
            "* 空{\r\n"
            "}\r\n",
            text);
  const std::vector<Item> back = Parse(text);
  ASSERT_EQ(3u, back.size());
  EXPECT_EQ("C:\\表", back[0].text);
  // Ids run depth-first from 32996: item 0 is 32996, the group 32997 and its first child 32998.
  EXPECT_EQ(32996, back[0].id);
  ASSERT_TRUE(back[1].group);
  ASSERT_EQ(2u, back[1].children.size());
  EXPECT_EQ(32998, back[1].children[0].id);
  EXPECT_EQ('-', back[1].children[1].key);
  EXPECT_TRUE(back[2].group);
  EXPECT_TRUE(back[2].children.empty());
  ASSERT_NE(nullptr, Find(back, 32998));
  EXPECT_EQ("D:\\work", Find(back, 32998)->text);
  EXPECT_EQ(nullptr, Find(back, 40000));
}

TEST(JumpFile, OlderFlatListAndOtherFiles) {
  const std::vector<Item> flat = Parse("[TovakJumpFile]\r\nc C:\\\r\n* D:\\data\r\n");
  ASSERT_EQ(2u, flat.size());
  EXPECT_EQ("D:\\data", flat[1].text);
  // Lines without semicolons under the untagged header are still read, and they are saved back
  // with the 5.0 header and semicolons.
  EXPECT_EQ(0u, Format(flat).find("[TovakJumpFile 5.0]\r\nc C:\\;\r\n")) << "saved in the tree format";
  // An unknown header gives no items.
  EXPECT_TRUE(Parse("[Other]\r\nc C:\\;\r\n").empty());
  // Lines of blanks do not stop the load; a long path is read whole.
  const std::string longPath = "C:\\" + std::string(290, 'p');
  const std::vector<Item> items = Parse("[TovakJumpFile 5.0]\r\n   \r\n\r\nx " + longPath + ";\r\n");
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(longPath, items[0].text);
}

TEST(JumpFile, MenuLabelsShowAmpersandsLiterally) {
  Item item;
  item.text = "A&B";
  // Ampersands are doubled so that a menu shows them as text; without a key the label is indented
  // by four blanks, and with one it starts with 0x1e, the key and a colon.
  EXPECT_EQ("    A&&B", MenuLabel(item));
  item.key = 'x';
  EXPECT_EQ("\x1ex : A&&B", MenuLabel(item));
}

TEST(JumpFile, ItemsAreCountedInEveryGroup) {
  const std::vector<Item> items = Parse("[TovakJumpFile 5.0]\r\n* a{\r\n  * b{\r\n    x C:\\;\r\n  }\r\n  - ;\r\n}\r\ny D:\\;\r\n");
  // Groups count with their children: a, b, the path inside b, the separator and y make five.
  EXPECT_EQ(5u, CountItems(items));
  EXPECT_EQ(0u, CountItems({}));
}

}  // namespace
