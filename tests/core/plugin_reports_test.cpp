/*
 * Checks the text of two reports. The line count report counts '\n' bytes, then prints fixed
 * columns ending in CR LF. The compare report prints a heading with both file names and one
 * verdict line for each bit set.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/compare_report.h"
#include "core/line_count_report.h"

namespace {

TEST(LineCountReport, LinesEndInLineFeeds) {
  const struct {
    std::string bytes;
    uint32_t lines;
  } cases[] = {{"abc\n", 1}, {"abc", 0}, {"", 0}, {"a\r\nb\r\n", 2}, {"a\rb\r", 0}, {std::string("\n\0\n", 3), 2}};
  for (const auto& c : cases) EXPECT_EQ(c.lines, line_count::LineFeeds(c.bytes.data(), c.bytes.size())) << c.bytes;
}

TEST(LineCountReport, ColumnsOfTheReport) {
  // The name field of 20 columns, four blanks, the count in 6 columns.
  EXPECT_EQ("a.txt" + std::string(15, ' ') + "    " + "    12" + " Lines\r\n", line_count::CountLine("a.txt", 12));
  // A longer name or count is not cut; it just pushes the columns to the right.
  EXPECT_EQ("a_name_longer_than_twenty.txt    1234567 Lines\r\n",
            line_count::CountLine("a_name_longer_than_twenty.txt", 1234567));
  EXPECT_EQ("sub" + std::string(17, ' ') + "    error\r\n", line_count::ErrorLine("sub"));
  // The total starts with an empty line and uses "Total" as its name.
  EXPECT_EQ("\r\nTotal" + std::string(15, ' ') + "    " + "     3" + " Lines\r\n", line_count::TotalLines(3));
  EXPECT_EQ("Directory Error\r\nT:\\gone\r\n", line_count::DirectoryErrorText("T:\\gone"));
}

TEST(CompareReport, VerdictLinesFollowTheBits) {
  const std::string head = "ファイル内容の比較\r\n  File1 : A\r\n  File2 : B\r\n\r\n";
  // With no bits set, only the matching verdict line follows the heading.
  EXPECT_EQ(head + "２つのファイルの内容は一致しています\r\n", compare_report::Text("A", "B", 0));
  EXPECT_EQ(head + "２つのファイルの内容は異なっています\r\n", compare_report::Text("A", "B", compare_report::kDiffer));
  // Each unreadable bit adds its own line, File1 before File2.
  EXPECT_EQ(head + "File1 が読み込めません\r\nFile2 が読み込めません\r\n",
            compare_report::Text("A", "B", compare_report::kFile1Unreadable | compare_report::kFile2Unreadable));
}

}  // namespace
