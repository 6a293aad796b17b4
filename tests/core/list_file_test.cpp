/*
 * Tests the list-file reader and writer and the two helpers beside them. ParseListFile accepts
 * only text whose first line starts with the [TovakListFile] header, takes an optional <base>
 * after it, and splits the remaining text into lines. FormatListFile writes that same form back
 * out. MissingNameText collects names into text of bounded size. ListFileEdits replays removals,
 * renames and appends over the parsed lines.
 */
#include "core/list_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(ListFile, HeaderBaseAndLines) {
  ListFileContent c;
  // Both CRLF and LF end a line, the empty line is dropped, and the last line needs no line
  // ending.
  ASSERT_TRUE(ParseListFile("[TovakListFile]  <D:\\base>\r\nsub\\a.txt\r\n\r\nC:\\abs.txt\r\nlast", &c));
  EXPECT_EQ("D:\\base", c.base);
  EXPECT_EQ((std::vector<std::string>{"sub\\a.txt", "C:\\abs.txt", "last"}), c.lines);
  ASSERT_TRUE(ParseListFile("[TovakListFile]\nx\n", &c));
  EXPECT_EQ("", c.base);
  EXPECT_EQ(std::vector<std::string>{"x"}, c.lines);
}

TEST(ListFile, RejectsFilesWithoutTheHeader) {
  ListFileContent c;
  // Four inputs are refused: empty text, a header that is not on the first line, a different
  // bracketed word, and binary data.
  for (std::string bad : {std::string(""), std::string("x\r\n[TovakListFile]\r\n"), std::string("[TovakList]\r\n"),
                          std::string("\x89PNG\r\n\x1a\n\0\0", 10)})
    EXPECT_FALSE(ParseListFile(bad, &c)) << bad;
}

TEST(ListFile, OverlongLinesAreCutOnACharacterAndFlagged) {
  std::string line = "a";
  while (line.size() < 400) line += "\x95\x5c";
  ListFileContent c;
  ASSERT_TRUE(ParseListFile("[TovakListFile]\r\n" + line + "\r\nok\r\n", &c));
  ASSERT_EQ(2u, c.lines.size());
  // 303 is "a" plus 151 whole pairs. The cut lands between pairs and never inside one, and the
  // line is flagged as overlong.
  EXPECT_EQ(303u, c.lines[0].size());
  EXPECT_TRUE(c.overlong[0]);
  EXPECT_FALSE(c.overlong[1]);
}

TEST(ListFile, UnclosedBaseRunsToTheEndOfTheLine) {
  ListFileContent c;
  ASSERT_TRUE(ParseListFile("[TovakListFile]<C:\\\x95\x5c\r\n", &c));
  // With no closing '>', the base takes the rest of the line, including its 0x5C byte.
  EXPECT_EQ("C:\\\x95\x5c", c.base);
}

TEST(ListFile, FormatReadsBack) {
  std::string text = FormatListFile("D:\\base", {"a.txt", "\x83\x5c.txt"});
  EXPECT_EQ("[TovakListFile]  <D:\\base>\r\na.txt\r\n\x83\x5c.txt\r\n", text);
  ListFileContent c;
  ASSERT_TRUE(ParseListFile(text, &c));
  EXPECT_EQ("D:\\base", c.base);
  EXPECT_EQ(2u, c.lines.size());
}

TEST(ListFile, ABaseWithAWrittenNameReadsBackWhole) {
  // A folder the code page cannot hold is written with "<U+XXXX>" pieces, whose '>' must not
  // end the base.
  const std::string base = "D:\\caf<U+00E9>\\<U+D55C>";
  ListFileContent c;
  ASSERT_TRUE(ParseListFile(FormatListFile(base, {"a<U+00A5>b.txt"}), &c));
  EXPECT_EQ(base, c.base);
  ASSERT_EQ(1u, c.lines.size());
  EXPECT_EQ("a<U+00A5>b.txt", c.lines[0]);
}

TEST(MissingNames, TextStopsGrowingWithDots) {
  MissingNameText few;
  few.Add("a.txt");
  few.Add("b.txt");
  EXPECT_EQ("a.txt\nb.txt\n", few.Text());

  MissingNameText many;
  const std::string line(40, 'x');
  // Twenty lines of 41 bytes each are added, and only eight of them reach the text.
  for (int i = 0; i < 20; ++i) many.Add(line);
  // Seven lines of 41 bytes fit the first 304 bytes; the eighth grows the text, then the rest
  // is left out once.
  std::string expected;
  for (int i = 0; i < 8; ++i) expected += line + "\n";
  expected += "............";
  EXPECT_EQ(expected, many.Text());
}

}  // namespace

namespace {

TEST(ListFileEdits, RemovedAndRenamedLinesChangeAndEveryOtherLineStays) {
  // "hidden.dat" is not shown (wildcard), "gone.txt" names no file: both stay.
  const std::vector<std::string> lines = {"C:\\d\\a.txt", "hidden.dat", "gone.txt", "\x83\x5c.txt", "b.txt", "b.txt"};
  struct Case {
    const char* name;
    std::function<void(ListFileEdits&)> edit;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"nothing", [](ListFileEdits&) {}, lines},
      {"removed", [](ListFileEdits& e) { e.Remove("C:\\d\\a.txt"); },
       {"hidden.dat", "gone.txt", "\x83\x5c.txt", "b.txt", "b.txt"}},
      {"renamed", [](ListFileEdits& e) { e.Rename("\x83\x5c.txt", "\x83\x5c" "2.txt"); },
       {"C:\\d\\a.txt", "hidden.dat", "gone.txt", "\x83\x5c" "2.txt", "b.txt", "b.txt"}},
      {"renamed_twice_then_removed",
       [](ListFileEdits& e) {
         e.Rename("C:\\d\\a.txt", "C:\\d\\x.txt");
         // A rename is matched against the name left by the earlier rename, so chained renames end
         // at the last name.
         e.Rename("C:\\d\\x.txt", "C:\\d\\y.txt");
         e.Remove("gone.txt");
       },
       {"C:\\d\\y.txt", "hidden.dat", "\x83\x5c.txt", "b.txt", "b.txt"}},
      {"one_of_two_equal_lines", [](ListFileEdits& e) { e.Remove("b.txt"); },
       {"C:\\d\\a.txt", "hidden.dat", "gone.txt", "\x83\x5c.txt", "b.txt"}},
      {"not_in_the_file", [](ListFileEdits& e) { e.Remove("other.txt"); }, lines},
      // An added line goes to the end, and a later edit can reach it.
      {"appended_then_renamed",
       [](ListFileEdits& e) {
         e.Append("D:\\new.txt");
         e.Remove("hidden.dat");
         e.Rename("D:\\new.txt", "D:\\\x83\x5c.txt");
       },
       {"C:\\d\\a.txt", "gone.txt", "\x83\x5c.txt", "b.txt", "b.txt", "D:\\\x83\x5c.txt"}},
  };
  for (const Case& c : cases) {
    ListFileEdits edits;
    c.edit(edits);
    // ApplyTo returns a new list of lines, and lines that no edit names keep their text and order.
    EXPECT_EQ(c.expected, edits.ApplyTo(lines)) << c.name;
  }
}

TEST(ListFileEdits, WrittenLinesAreWhole) {
  std::string line = "a";
  while (line.size() < 400) line += "\x95\x5c";
  ListFileContent c;
  ASSERT_TRUE(ParseListFile("[TovakListFile]\r\n" + line + "\r\nok\r\n", &c));
  // written keeps each line whole even when its entry in lines was cut.
  EXPECT_EQ((std::vector<std::string>{line, "ok"}), c.written);
}

}  // namespace
