/*
 * Checks the rules for editing entries: case changes that touch only single-byte ASCII letters,
 * where a rename selection ends, how a row of seven time fields is read, and the report of paths
 * that failed.
 */
#include "core/entry_edit_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace entry_edit;

TEST(EntryEditRules, CaseChangesAsciiLettersOnly) {
  EXPECT_EQ("README.TXT", UpperName("readme.txt"));
  EXPECT_EQ("readme.txt", LowerName("README.TXT"));
  // "ヂ" is 0x83 0x61 and "ア" 0x83 0x41: trail bytes that look like letters stay.
  EXPECT_EQ("ヂA.TXT", UpperName("ヂa.txt"));
  EXPECT_EQ("アa.txt", LowerName("アA.TXT"));
  EXPECT_EQ("ＡＢＣ", LowerName("ＡＢＣ")) << "full-width letters are double-byte";
}

TEST(EntryEditRules, RenameSelectsTheBaseNameWhenTheExtensionIsKept) {
  // With the extension kept, the selection stops before the last '.', at byte 6 of "readme.txt";
  // otherwise it covers all 10 bytes.
  EXPECT_EQ(6u, SelectionEnd("readme.txt", true));
  EXPECT_EQ(10u, SelectionEnd("readme.txt", false));
  EXPECT_EQ(8u, SelectionEnd("Makefile", true)) << "no '.': the whole name";
  EXPECT_EQ(8u, SelectionEnd("a.tar.gz.", true)) << "the last '.'";
  EXPECT_EQ(2u, SelectionEnd("表.txt", true)) << "'表' ends in 0x5C";
}

// Fields are trimmed and must be unsigned digits: a letter, an empty field or a minus sign gives
// kBadField, and a year below 1982 gives kYearTooEarly.
TEST(EntryEditRules, TimeRowsAreUnsignedNumbersFrom1982On) {
  const struct {
    std::string fields[7];
    TimeRowCheck check;
  } cases[] = {
      {{"1982", "1", "1", "0", "0", "0", "000"}, TimeRowCheck::kOk},
      {{"1981", "12", "31", "23", "59", "59", "999"}, TimeRowCheck::kYearTooEarly},
      {{"2024", "x", "1", "0", "0", "0", "0"}, TimeRowCheck::kBadField},
      {{"2024", "", "1", "0", "0", "0", "0"}, TimeRowCheck::kBadField},
      {{"2024", "-1", "1", "0", "0", "0", "0"}, TimeRowCheck::kBadField},
      {{" 2024 ", "2", "29", "13", "5", "7", "042"}, TimeRowCheck::kOk},
  };
  for (const auto& c : cases) {
    TimeRow row;
    EXPECT_EQ(c.check, ReadTimeRow(c.fields, &row)) << c.fields[0] << " " << c.fields[1];
  }
  TimeRow row;
  const std::string fields[7] = {"2024", "2", "29", "13", "5", "7", "042"};
  ASSERT_EQ(TimeRowCheck::kOk, ReadTimeRow(fields, &row));
  // The seventh field "042" is read as the number 42.
  EXPECT_EQ(42u, row.field[6]);
}

TEST(EntryEditRules, FailureReportListsTenPathsAndCountsTheRest) {
  EXPECT_EQ("見出し\n\nC:\\表\\a.txt", FailureReport("見出し", {"C:\\表\\a.txt"}));
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("p" + std::to_string(i));
  // Of twelve paths, the first ten follow the heading and a blank line, one per line, and a last
  // line counts the two left over.
  EXPECT_EQ("h\n\np0\np1\np2\np3\np4\np5\np6\np7\np8\np9\nほか 2 個", FailureReport("h", many));
}

}  // namespace
