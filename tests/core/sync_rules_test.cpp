/*
 * Checks the rules of directory synchronization without touching a disk: how registrations are
 * written and read back, how two listed trees are compared to decide what is copied each way, how
 * links and everything below them are set aside, and what the end of a run reports. CompareTrees
 * works on the two lists in place, leaving in the first what goes to the target and in the second
 * what is left over. SetAsideLinks takes its entries out of the same lists first, and HoldsAny
 * then tells which remaining directories hold a link.
 */
#include "core/sync_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sync_rules;

TEST(SyncRules, RegistrationsAreWrittenAndReadBack) {
  std::vector<Registration> entries(2);
  // The fields are the name, the mode, the options, the first directory and the second.
  entries[0] = {"仕事", kOneToTwo, kDeleteMissing | kOverwriteAlways, "C:\\work", "D:\\backup"};
  entries[1] = {"a=b", kBothWays, 0, "C:\\表", "E:\\x"};
  const std::string text = FormatRegistrations(entries);
  // After the title line and a blank line, each entry is "[name]=mode options" followed by its two
  // directories and a blank line; kOneToTwo prints as 1 and kBothWays as 100, and the two options
  // together print as 3.
  EXPECT_EQ("[TovakSynchronizeDir1.0]\r\n\r\n[仕事]=1 3\r\nC:\\work\r\nD:\\backup\r\n\r\n[a=b]=100 0\r\nC:\\表\r\nE:\\x\r\n", text);
  const std::vector<Registration> back = ParseRegistrations(text);
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ("仕事", back[0].name);
  EXPECT_EQ(3u, back[0].options);
  EXPECT_EQ("a=b", back[1].name) << "the name runs to the last '='";
  EXPECT_EQ(kBothWays, back[1].mode);
  EXPECT_EQ("E:\\x", back[1].dir2);
  // A file whose title line differs yields no entries at all, even when a well-formed entry
  // follows.
  EXPECT_TRUE(ParseRegistrations("[Other]\r\n\r\n[x]=1 0\r\nA\r\nB\r\n").empty());
}

std::vector<std::string> Paths(const std::vector<TreeEntry>& list) {
  std::vector<std::string> paths;
  for (const TreeEntry& e : list) paths.push_back(e.path);
  return paths;
}

TEST(SyncRules, ComparisonDecidesWhatGoesEachWay) {
  const std::vector<TreeEntry> source = {
      {"dir", true, 5}, {"newer.txt", false, 200}, {"older.txt", false, 100}, {"same.txt", false, 150}, {"only-a.txt", false, 1}};
  const std::vector<TreeEntry> target = {
      {"DIR", true, 9}, {"newer.txt", false, 100}, {"older.txt", false, 200}, {"same.txt", false, 150}, {"only-b.txt", false, 1}};
  struct Case {
    uint32_t mode, options;
    std::vector<std::string> toTarget, rest;
  };
  const Case cases[] = {
      {kOneToTwo, 0, {"newer.txt", "only-a.txt"}, {"only-b.txt"}},
      {kOneToTwo, kOverwriteAlways, {"dir", "newer.txt", "older.txt", "same.txt", "only-a.txt"}, {"only-b.txt"}},
      {kBothWays, 0, {"newer.txt", "only-a.txt"}, {"older.txt", "only-b.txt"}},
  };
  for (const Case& c : cases) {
    std::vector<TreeEntry> a = source, b = target;
    std::string clash;
    ASSERT_EQ(Compare::kOk, CompareTrees(&a, &b, c.mode, c.options, 0, &clash));
    EXPECT_EQ(c.toTarget, Paths(a)) << c.mode << " " << c.options;
    EXPECT_EQ(c.rest, Paths(b)) << c.mode << " " << c.options;
  }
}

TEST(SyncRules, ToleranceAndNameClashes) {
  std::vector<TreeEntry> a = {{"x", false, 100}}, b = {{"x", false, 115}};
  std::string clash;
  // The stamps differ by 15, and with a tolerance of 20 they count as equal, so nothing is copied.
  ASSERT_EQ(Compare::kOk, CompareTrees(&a, &b, kOneToTwo, 0, 20, &clash));
  EXPECT_TRUE(a.empty()) << "within the tolerance the stamps are equal";
  a = {{"name", false, 1}};
  b = {{"NAME", true, 1}};
  // A file and a directory whose names match in either case cannot be paired, so the comparison
  // fails and names the source path.
  EXPECT_EQ(Compare::kNameClash, CompareTrees(&a, &b, kOneToTwo, 0, 0, &clash));
  EXPECT_EQ("name", clash);
}

// Partners are found among many names, with ASCII letters in any case, while the second byte of
// a double-byte character stays as it is (0x83 0x61 and 0x83 0x41 are two characters).
TEST(SyncRules, PartnersAreFoundAsTheFileSystemComparesNames) {
  std::vector<TreeEntry> a, b;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "Dir" + std::to_string(i % 7) + "\\File" + std::to_string(i) + ".txt";
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // All 3000 pairs have equal stamps, so every matched pair drops out of both lists and only the
    // unmatched names remain.
    a.push_back({name, false, 100});
    b.push_back({upper, false, 100});
  }
  a.push_back({"\x83\x61", false, 100});
  b.push_back({"\x83\x41", false, 100});
  b.push_back({"dir0\\file0.TXT", false, 1});  // a second partner of the same name: the first one counts
  std::string clash;
  ASSERT_EQ(Compare::kOk, CompareTrees(&a, &b, kOneToTwo, 0, 0, &clash));
  EXPECT_EQ((std::vector<std::string>{"\x83\x61"}), Paths(a));
  EXPECT_EQ((std::vector<std::string>{"\x83\x41", "dir0\\file0.TXT"}), Paths(b));
}

// A link (junction, symbolic link) on either side takes its name out of both lists with all
// that lies below it: nothing is copied through it, into it or out of it, and nothing is deleted.
TEST(SyncRules, LinksAreSetAsideWithEverythingBelowTheirNames) {
  // The fifth field marks a link: "ln" in the first list takes out its own "ln\\walked.txt" and
  // also "LN" and "ln\\inside.txt" in the second list.
  std::vector<TreeEntry> a = {{"keep.txt", false, 1},        {"ln", true, 1, 0, true},  {"ln\\walked.txt", false, 1},
                              {"d", true, 1},                {"d\\x.txt", false, 1},    {"表", true, 1, 0, true},
                              {"表示.txt", false, 1}};
  std::vector<TreeEntry> b = {{"LN", true, 1},         {"ln\\inside.txt", false, 1}, {"tl", true, 1, 0, true},
                              {"d", true, 1},          {"d\\tl2", true, 1, 0, true},   {"lnx.txt", false, 1},
                              {"表\\f.txt", false, 1}, {"ソ", true, 1, 0, true},       {"ソフト.txt", false, 1}};
  const std::vector<std::string> links = SetAsideLinks(&a, &b);
  // "表示.txt" and "ソフト.txt" stay, although their bytes start with those of the links "表" and "ソ",
  // and so does "lnx.txt" beside "ln": only names below a link's name followed by a separator go.
  EXPECT_EQ((std::vector<std::string>{"keep.txt", "d", "d\\x.txt", "表示.txt"}), Paths(a));
  EXPECT_EQ((std::vector<std::string>{"d", "lnx.txt", "ソフト.txt"}), Paths(b));
  // Links are listed first from the first list, then from the second, each in list order.
  EXPECT_EQ((std::vector<std::string>{"ln", "表", "tl", "d\\tl2", "ソ"}), links);
  EXPECT_TRUE(HoldsAny("d", links)) << "a directory that holds a link that stays cannot go";
  EXPECT_FALSE(HoldsAny("lnx.txt", links));
  EXPECT_FALSE(HoldsAny("ln", links)) << "only what lies below the directory counts";
}

TEST(SyncRules, TheEndOfARunSaysWhatWasNotDone) {
  struct Case {
    size_t failed;
    bool deletionsSkipped;
    std::vector<std::string> links;
    std::string text;
  };
  const Case cases[] = {
      {0, false, {}, ""},
      {2, true, {}, "2 個のファイル・ディレクトリを同期できませんでした\n同期先からの削除は行っていません\n"},
      {1, false, {"a\\ln"}, "1 個のファイル・ディレクトリを同期できませんでした\n"
                            "\nリンク（ジャンクション・シンボリックリンク）は同期しません\n  a\\ln\n"},
      {0, false, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
       "リンク（ジャンクション・シンボリックリンク）は同期しません\n  1\n  2\n  3\n  4\n  5\n  6\n  7\n  8\n  9\n  10\n  …\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, RunReport(c.failed, c.deletionsSkipped, c.links)) << c.failed;
}

TEST(SyncRules, StoppedReportCountsWhatWasDoneAndWhatWasLeft) {
  // The arguments are the count done, the count left and whether deletions were skipped; the last
  // adds its own line.
  EXPECT_EQ("同期を中止しました\n\n3 個のファイル・ディレクトリを同期しました\n21 個は同期していません\n"
            "同期先からの削除は行っていません\n",
            StoppedReport(3, 21, true));
  EXPECT_EQ("同期を中止しました\n\n0 個のファイル・ディレクトリを同期しました\n5 個は同期していません\n",
            StoppedReport(0, 5, false));
}

}  // namespace
