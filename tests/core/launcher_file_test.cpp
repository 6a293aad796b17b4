/*
 * Tests reading and writing launcher files: a tree of entries with groups and children, and a
 * numbered launcher of nine slots. Each test either formats entries to text and parses them back,
 * or parses text given by hand. Entries are compared field by field with Same. The older formats
 * with decimal flags are read as well.
 */
#include "core/launcher_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace launcher_file;

// Builds a leaf entry; group stays false and children stays empty.
Entry Make(const char* name, const char* dir, const char* program, const char* params, char key, uint32_t flags) {
  Entry e;
  e.name = name;
  e.directory = dir;
  e.program = program;
  e.parameters = params;
  e.key = key;
  e.flags = flags;
  return e;
}

// Compares every field, then the children in order, recursively, after checking that the child
// counts are equal.
bool Same(const Entry& a, const Entry& b) {
  if (a.name != b.name || a.directory != b.directory || a.program != b.program || a.parameters != b.parameters ||
      a.key != b.key || a.flags != b.flags || a.group != b.group || a.children.size() != b.children.size())
    return false;
  for (size_t i = 0; i < a.children.size(); ++i)
    if (!Same(a.children[i], b.children[i])) return false;
  return true;
}

TEST(LauncherFile, WrittenTreeReadsBack) {
  Entry group;
  group.name = "ツール";
  group.key = 'T';
  group.group = true;
  group.children = {Make("メモ帳", "", "notepad.exe", "", 'N', 0), Make("表示", "C:\\表", "a b.exe", "/x $P", '*', 0x1f)};
  const std::vector<Entry> entries = {Make("電卓", "", "calc.exe", "", 'M', 0), group};
  const std::string text = FormatLauncher(entries);
  // Each entry is [name]=key, then the flags in hex, then directory|program|parameters and a
  // closing ';', so 0x1f shows as "1f". A group opens with '{', lists its children indented two
  // blanks and closes with '}'. Every line ends in CR LF.
  EXPECT_EQ("[TovakLauncherFile 5.0]\r\n"
            "[電卓]=M 0 |calc.exe|;\r\n"
            "[ツール]=T 0 {\r\n"
            "  [メモ帳]=N 0 |notepad.exe|;\r\n"
            "  [表示]=* 1f C:\\表|a b.exe|/x $P;\r\n"
            "}\r\n",
            text);
  std::vector<Entry> back;
  ASSERT_EQ(Parse::kOk, ParseLauncher(text, &back));
  ASSERT_EQ(2u, back.size());
  EXPECT_TRUE(Same(entries[0], back[0]));
  EXPECT_TRUE(Same(entries[1], back[1]));
  // The defaults survive writing and reading too.
  const std::vector<Entry> defaults = DefaultLauncher();
  // back still holds the two entries read above; the size check expects them to be replaced, not
  // added to.
  ASSERT_EQ(Parse::kOk, ParseLauncher(FormatLauncher(defaults), &back));
  ASSERT_EQ(defaults.size(), back.size());
  for (size_t i = 0; i < defaults.size(); ++i) EXPECT_TRUE(Same(defaults[i], back[i])) << defaults[i].name;
}

TEST(LauncherFile, ReadingRules) {
  std::vector<Entry> entries;
  // The last text always loses its last character: the ';' the writer puts there.
  ASSERT_EQ(Parse::kOk, ParseLauncher("[TovakLauncherFile 5.0]\r\n[a]=* 0 |x.exe|abc\r\n", &entries));
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ("ab", entries[0].parameters);
  // A line of no known form ends the reading.
  ASSERT_EQ(Parse::kOk, ParseLauncher("[TovakLauncherFile 5.0]\r\n[a]=* 0 |a|;\r\nnonsense\r\n[b]=* 0 |b|;\r\n", &entries));
  EXPECT_EQ(1u, entries.size());
  // A name of 1023 bytes is read whole.
  const std::string longName(1023, 'n');
  ASSERT_EQ(Parse::kOk, ParseLauncher("[TovakLauncherFile 5.0]\r\n[" + longName + "]=* 0 |p|;\r\n", &entries));
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ(longName, entries[0].name);
  EXPECT_EQ(Parse::kUnknownHeader, ParseLauncher("[Tovak.prg]\r\n", &entries));
  // Empty text has no header line, so it counts as an unknown header.
  EXPECT_EQ(Parse::kUnknownHeader, ParseLauncher("", &entries));
}

TEST(LauncherFile, OlderFormatWithDecimalFlags) {
  std::vector<Entry> entries;
  // In the 2.4 form the name line is name=key followed by decimal flags, so "N12" gives key 'N'
  // and flags 12. The next line holds directory|program|parameters with no closing ';', so "a.txt"
  // is kept whole.
  ASSERT_EQ(Parse::kOk, ParseLauncher("[TovakLauncherFile 2.4]\r\nメモ帳=N12\r\nC:\\|notepad.exe|a.txt\r\n", &entries));
  ASSERT_EQ(1u, entries.size());
  EXPECT_TRUE(Same(Make("メモ帳", "C:\\", "notepad.exe", "a.txt", 'N', 12), entries[0]));
}

TEST(LauncherFile, NumberedLauncherHasNineSlots) {
  std::vector<Entry> slots(3);
  slots[1] = Make("計算", "", "calc.exe", "", '2', 0);
  // Only three slots are written, yet reading back gives nine, and the slots beyond those written
  // have empty programs.
  const std::string text = FormatNumbered(slots);
  std::vector<Entry> back;
  ASSERT_EQ(Parse::kOk, ParseNumbered(text, &back));
  ASSERT_EQ(9u, back.size());
  EXPECT_TRUE(Same(slots[1], back[1]));
  EXPECT_EQ("", back[8].program);
  ASSERT_EQ(Parse::kOk, ParseNumbered("[TovakNumLauncherFile 2.5]\r\n[x]=1 17 |x.exe|;\r\n", &back));
  EXPECT_EQ(17u, back[0].flags) << "the older format writes the flags in decimal";
}

}  // namespace
