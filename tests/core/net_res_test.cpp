/*
 * Checks the network resource list: a flat list of nodes whose levels make a tree. Lines draws it
 * with box characters, [-] for expanded nodes and [+] otherwise. Collapse and Remove cut subtrees,
 * and Find ignores case. Format and Parse read and write a text form: a header line, then one
 * "level type expanded |name|comment" line per node. Sample builds six nodes in two top-level
 * groups.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/net_res.h"

namespace {

// Nodes start unexpanded and of type 0 unless given otherwise.
net_res::Node MakeNode(unsigned level, const std::string& remote, const std::string& comment = "",
                       bool expanded = false, uint32_t type = 0) {
  net_res::Node n;
  n.level = level;
  n.remoteName = remote;
  n.comment = comment;
  n.expanded = expanded;
  n.type = type;
  return n;
}

// Microsoft Windows Network > WORKGROUP > \\PC1 > shares, \\PC2; OTHER.
net_res::List Sample() {
  net_res::List list;
  list.Append(MakeNode(0, "WORKGROUP", "", true));
  list.Append(MakeNode(1, "\\\\PC1", "事務所", true));
  list.Append(MakeNode(2, "\\\\PC1\\共有", "", false, net_res::kTypeDisk));
  list.Append(MakeNode(2, "\\\\PC1\\print", "", false, 2));
  list.Append(MakeNode(1, "\\\\PC2"));
  list.Append(MakeNode(0, "OTHER"));
  return list;
}

TEST(NetRes, LinesShowTheTreeMarksAndComments) {
  // "├" marks a node with a later sibling and "└" the last one; "│" continues the line of a parent
  // that has one. A comment follows in parentheses.
  const std::vector<std::string> want = {
      "[-] WORKGROUP",
      "├[-] \\\\PC1(事務所)",
      "│ ├[+] \\\\PC1\\共有",
      "│ └[+] \\\\PC1\\print",
      "└[+] \\\\PC2",
      "[+] OTHER",
  };
  EXPECT_EQ(want, Sample().Lines());
}

// Collapsing removes every deeper node that follows and stops at the first of the same or a
// higher level; removing takes the node with them.
TEST(NetRes, CollapseAndRemove) {
  net_res::List list = Sample();
  // Collapsing PC1 removes its two level-2 children, stops at PC2, and clears the flag: 6 nodes
  // become 4.
  list.Collapse(1);
  ASSERT_EQ(4u, list.Count());
  EXPECT_EQ("\\\\PC2", list.At(2).remoteName);
  EXPECT_FALSE(list.At(1).expanded);
  list = Sample();
  // Collapsing WORKGROUP removes all four deeper nodes up to OTHER.
  list.Collapse(0);
  ASSERT_EQ(2u, list.Count());
  EXPECT_EQ("OTHER", list.At(1).remoteName);
  list = Sample();
  // Removing PC1 takes its two children: 3 nodes remain, WORKGROUP, PC2 and OTHER; then Remove(2)
  // drops OTHER.
  list.Remove(1);
  ASSERT_EQ(3u, list.Count());
  EXPECT_EQ("\\\\PC2", list.At(1).remoteName);
  list.Remove(2);
  EXPECT_EQ(2u, list.Count());
  list.Remove(7);  // out of range: nothing
  EXPECT_EQ(2u, list.Count());
}

TEST(NetRes, FindIgnoresTheCaseOfLetters) {
  const net_res::List list = Sample();
  EXPECT_EQ(1u, list.Find("\\\\pc1"));
  EXPECT_EQ(2u, list.Find("\\\\PC1\\共有"));
  // A name not found gives Count().
  EXPECT_EQ(list.Count(), list.Find("\\\\PC3"));
}

TEST(NetRes, NetworkNames) {
  EXPECT_TRUE(net_res::IsNetworkName("\\\\PC"));
  EXPECT_FALSE(net_res::IsNetworkName("PC"));
  EXPECT_FALSE(net_res::IsNetworkName("\\PC"));
  EXPECT_FALSE(net_res::IsNetworkName(""));
}

TEST(NetRes, FileRoundTrip) {
  const std::string text = net_res::Format(Sample());
  // Fields in order are level, type and expanded, with the name between bars and the comment after
  // them; the disk type is written as 1.
  EXPECT_EQ(0u, text.find("[TovakNetResource1.0]\n0 0 1 |WORKGROUP|\n1 0 1 |\\\\PC1|事務所\n2 1 0 |\\\\PC1\\共有|\n"))
      << text;
  net_res::List read;
  ASSERT_TRUE(net_res::Parse(text, &read));
  EXPECT_EQ(Sample().Lines(), read.Lines());
  EXPECT_EQ(net_res::kTypeDisk, read.At(2).type);
  EXPECT_EQ(2u, read.At(3).type);
}

// Names and comments whose trail bytes are 0x5C or 0x7C (the bar) come back as written.
TEST(NetRes, TrailBytesOfNamesAreNoBars) {
  // The writer and reader step over whole characters, so a trail byte equal to '\' or '|' must not
  // end a field.
  const struct {
    const char* remote;
    const char* comment;
  } cases[] = {
      {"\\\\表", "表示"},          // 95 5C
      {"\\\\PC\\ソフト", "ソ"},  // 83 5C
      {"\\\\能", ""},              // 94 5C
      {"\\\\PC\\ポ", "ポ|ポ"},   // 83 7C
  };
  net_res::List list;
  for (const auto& c : cases) list.Append(MakeNode(0, c.remote, c.comment));
  net_res::List read;
  ASSERT_TRUE(net_res::Parse(net_res::Format(list), &read));
  ASSERT_EQ(list.Count(), read.Count());
  for (size_t i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.At(i).remoteName, read.At(i).remoteName) << i;
    EXPECT_EQ(list.At(i).comment, read.At(i).comment) << i;
  }
}

TEST(NetRes, ReadingIsForgiving) {
  net_res::List list = Sample();
  // Without the expected header Parse returns false and leaves the list as it was.
  EXPECT_FALSE(net_res::Parse("[Other]\n0 0 0 |X|\n", &list));
  EXPECT_EQ(6u, list.Count()) << "a file without the header leaves the list";
  const std::string long_comment(800, 'c');
  // The header may carry trailing text, and CR LF ends are taken. A line without two bars is
  // skipped. A type of "a" reads as 10. Bars after the second stay in the comment. An oversized
  // level is held to kMaxLevel.
  ASSERT_TRUE(net_res::Parse("[TovakNetResource1.0] trailing\r\n"
                             "no bars here\n"
                             "1 a 1 |\\\\PC|com|ment\r\n"
                             "0 0 0 |one bar\n"
                             "0 0 0 |\\\\LONG|" + long_comment + "\n"
                             "999999999999 0 0 |\\\\DEEP|\n",
                             &list));
  ASSERT_EQ(3u, list.Count());
  EXPECT_EQ(1u, list.At(0).level);
  EXPECT_EQ(10u, list.At(0).type);
  EXPECT_TRUE(list.At(0).expanded);
  EXPECT_EQ("\\\\PC", list.At(0).remoteName);
  EXPECT_EQ("com|ment", list.At(0).comment);
  // "0 0 0 |\\LONG|" takes 14 bytes, so cutting the line at kMaxLineBytes (672) leaves 658 comment
  // bytes.
  EXPECT_EQ(net_res::kMaxLineBytes - 14, list.At(1).comment.size()) << "a line is cut at 672 bytes";
  EXPECT_EQ(net_res::kMaxLevel, list.At(2).level);
}

// Written lines always fit the reader: a long comment is cut on a whole character, a remote
// name too long for any line leaves its node out.
TEST(NetRes, WrittenLinesFitTheReader) {
  net_res::List list;
  // A comment of 700 lead bytes has to be cut on a whole character; a name of 702 bytes cannot fit
  // any line, so its node is left out.
  list.Append(MakeNode(0, "\\\\PC", std::string(700, '\x82')));
  list.Append(MakeNode(0, "\\\\" + std::string(700, 'x')));
  list.Append(MakeNode(0, "\\\\LAST"));
  const std::string text = net_res::Format(list);
  net_res::List read;
  ASSERT_TRUE(net_res::Parse(text, &read));
  ASSERT_EQ(2u, read.Count());
  EXPECT_EQ(0u, read.At(0).comment.size() % 2) << "no half character";
  // "0 0 0 |\\PC|" takes 12 bytes, so the comment plus 12 must stay within the line limit.
  EXPECT_LE(read.At(0).comment.size() + 12, net_res::kMaxLineBytes);
  EXPECT_EQ("\\\\LAST", read.At(1).remoteName);
}

}  // namespace
