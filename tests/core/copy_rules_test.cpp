/*
 * Checks the copy_rules pieces. MakeNumberedName puts a (n) suffix before the extension until the
 * exists callback reports a free name. IsNewer compares file times in 100-nanosecond units, with
 * an optional two-second tolerance. The file also covers NormaliseMethod, the growth of ErrorLog
 * and the texts of the error lines.
 */
#include "core/copy_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using copy_rules::ErrorLog;

// Runs MakeNumberedName with a set of taken paths answering the exists callback. A false return
// becomes "<fail>", so it cannot be mistaken for a produced name.
std::string Numbered(const std::set<std::string>& taken, const std::string& path) {
  char out[300] = "unchanged";
  auto exists = [&](std::string_view p) { return taken.count(std::string(p)) > 0; };
  if (!copy_rules::MakeNumberedName(out, sizeof out, path, exists)) return "<fail>";
  return out;
}

TEST(NumberedName, CasesOfTheSuffixRule) {
  struct Case {
    std::set<std::string> taken;
    std::string path, expected;
  } cases[] = {
      {{"T:\\d\\a.txt"}, "T:\\d\\a.txt", "T:\\d\\a(1).txt"},
      {{"T:\\d\\a.txt", "T:\\d\\a(1).txt"}, "T:\\d\\a.txt", "T:\\d\\a(2).txt"},
      {{"T:\\d\\a(3).txt"}, "T:\\d\\a(3).txt", "T:\\d\\a.txt"},
      {{"T:\\d\\a().txt", "T:\\d\\a.txt"}, "T:\\d\\a().txt", "T:\\d\\a(1).txt"},
      {{"T:\\d\\noext"}, "T:\\d\\noext", "T:\\d\\noext(1)"},
      {{"T:\\d\\a(x).txt"}, "T:\\d\\a(x).txt", "T:\\d\\a(x)(1).txt"},
      {{"T:\\d\\v.1.tar"}, "T:\\d\\v.1.tar", "T:\\d\\v.1(1).tar"},
      // 0x5C trail bytes in the directory and the name must not be taken as separators.
      {{"T:\\表示\\ソフト能力.txt"}, "T:\\表示\\ソフト能力.txt", "T:\\表示\\ソフト能力(1).txt"},
      {{"T:\\表示\\表"}, "T:\\表示\\表", "T:\\表示\\表(1)"},
  };
  // An existing (n) or empty () suffix is dropped and counting restarts, so a taken a(3).txt gives
  // a.txt, while a(x) stays part of the name. The suffix goes before the last dot only, as
  // v.1(1).tar shows.
  for (const Case& c : cases) EXPECT_EQ(c.expected, Numbered(c.taken, c.path)) << c.path;
}

TEST(NumberedName, GivesUpAfter32766) {
  int asked = 0;
  char out[64];
  EXPECT_FALSE(copy_rules::MakeNumberedName(out, sizeof out, "T:\\a.b", [&](std::string_view) {
    ++asked;
    return true;
  }));
  // With every name reported taken, exists is asked 32767 times before the call returns false.
  EXPECT_EQ(32767, asked);
}

TEST(NumberedName, FailsWhenTheResultDoesNotFit) {
  char out[10];
  // Ten bytes cannot hold T:\abcdef(1).txt, so the call fails although no name is taken.
  EXPECT_FALSE(copy_rules::MakeNumberedName(out, sizeof out, "T:\\abcdef.txt", [](std::string_view) { return false; }));
}

TEST(NewerThan, ToleranceOfTwoSecondsAndAMillisecond) {
  const uint64_t s = 10000000;  // one second
  struct Case {
    uint64_t source, target;
    bool same2Sec, newer;
  } cases[] = {
      {100 * s, 100 * s, false, false}, {100 * s, 100 * s, true, false},
      {100 * s + 1, 100 * s, false, true}, {102 * s, 100 * s, true, false},
      {103 * s, 100 * s, true, true},   {102 * s + 10000, 100 * s, true, true},
      {102 * s + 9999, 100 * s, true, false}, {99 * s, 100 * s, false, false},
  };
  // With the tolerance, the source must pass the target by 2 s and 1 ms: 102 s + 10000 units is
  // newer, but 102 s + 9999 is not. Without it any later time is newer, and an earlier time never
  // is.
  for (const Case& c : cases)
    EXPECT_EQ(c.newer, copy_rules::IsNewer(c.source, c.target, c.same2Sec)) << c.source << " " << c.same2Sec;
}

TEST(Method, NumberedMethodsNeedACandidate) {
  for (int m = 4; m <= 10; ++m) {
    EXPECT_EQ(m, copy_rules::NormaliseMethod(m, true));
    // Without a candidate, methods 8 and 10 fall back to 4, and out-of-range methods become 4 even
    // with one.
    EXPECT_EQ(m == 8 || m == 10 ? 4 : m, copy_rules::NormaliseMethod(m, false));
  }
  EXPECT_EQ(4, copy_rules::NormaliseMethod(0, true));
  EXPECT_EQ(4, copy_rules::NormaliseMethod(11, true));
}

TEST(ErrorLogTest, GrowsByTheLineAndFiveHundredTwelve) {
  ErrorLog log;
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(512u, log.Capacity());
  const std::string line500(500, 'a');
  log.Append(line500);
  log.Append("");  // 500 + 4 fits in 512
  EXPECT_EQ(512u, log.Capacity());
  log.Append("123456789");  // 509 + 4 > 512
  // A line is added in place when the text, the line and 4 more bytes fit. Otherwise capacity
  // grows by the line length plus 512: 512 + 9 + 512 = 1033, and then 1033 + 3000 + 512 for the
  // long line.
  EXPECT_EQ(512u + 9 + 512, log.Capacity());
  const std::string big(3000, 'b');
  log.Append(big);
  EXPECT_EQ(1033u + 3000 + 512, log.Capacity());
  // Lines are joined with nothing between them, and the empty line adds nothing.
  EXPECT_EQ(line500 + "123456789" + big, std::string(log.Text()));
}

TEST(ErrorLogTest, LineFormats) {
  EXPECT_EQ("エラー：コピー元のファイルを開けませんでした\r\n    T:\\表示\\a\r\n",
            copy_rules::OpenFailureLine(false, "コピー", "T:\\表示\\a"));
  EXPECT_EQ("エラー：移動先のファイルを開けませんでした\r\n    T:\\b\r\n",
            copy_rules::OpenFailureLine(true, "移動", "T:\\b"));
  EXPECT_EQ("エラー：移動元のディレクトリを読めませんでした\r\n    T:\\表示\r\n",
            copy_rules::UnreadableDirectoryLine("移動", "T:\\表示"));
  EXPECT_EQ("エラー：リンクはコピーできません\r\n    T:\\l\r\n", copy_rules::LinkSkippedLine("コピー", "T:\\l"));
  EXPECT_EQ("エラー：同じ名前のファイルをこの移動で既に置いたので移動できません\r\n    T:\\a\\s.txt\r\n",
            copy_rules::PlacedByThisMoveLine("T:\\a\\s.txt"));
}

}  // namespace
