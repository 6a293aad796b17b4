/*
 * Checks temporary and unique name making against a fake directory. The fake answers whether a
 * name is taken and logs every name asked, so the tests can check both the result and the order of
 * candidates. Unique runs MakeUniqueName into a 262-byte buffer and reports a failure as "<fail>".
 */
#include "core/names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A directory of taken names that also records every name it was asked about.
struct FakeDirectory {
  std::set<std::string> taken;
  std::vector<std::string> asked;
  // The returned function captures this, so the FakeDirectory must outlive every call to it.
  names::ExistsFn Fn() {
    return [this](std::string_view name) {
      asked.emplace_back(name);
      return taken.count(std::string(name)) > 0;
    };
  }
};

std::string Unique(FakeDirectory& dir, const std::string& name, bool emptyNumber = false) {
  // On failure the buffer is not read; "<fail>" is returned instead.
  char out[262] = "unchanged";
  if (!names::MakeUniqueName(out, sizeof out, name, dir.Fn(), emptyNumber)) return "<fail>";
  return out;
}

TEST(TempName, FirstFreeNumberInEitherForm) {
  FakeDirectory dir;
  // Each form counts from 00000 and takes the first free number; the long and short forms count
  // separately, so they get 00002 and 00001.
  dir.taken = {"~tovaktemp00000.tmp", "~tovaktemp00001.tmp", "~tv00000.tmp"};
  char out[32];
  ASSERT_TRUE(names::MakeTempName(out, sizeof out, true, dir.Fn()));
  EXPECT_STREQ("~tovaktemp00002.tmp", out);
  ASSERT_TRUE(names::MakeTempName(out, sizeof out, false, dir.Fn()));
  EXPECT_STREQ("~tv00001.tmp", out);
}

TEST(TempName, FailsWhenAllHundredThousandAreTaken) {
  long calls = 0;
  std::string last;
  char out[32] = "";
  // When every name is taken, all kTempNameCount candidates are asked, the last being 99999,
  // before it fails.
  EXPECT_FALSE(names::MakeTempName(out, sizeof out, true, [&](std::string_view name) {
    ++calls;
    last = name;
    return true;
  }));
  EXPECT_EQ(names::kTempNameCount, calls);
  EXPECT_EQ("~tovaktemp99999.tmp", last);
}

TEST(TempName, TooSmallBufferFailsInsteadOfCutting) {
  // The 19 characters and terminator of the long form cannot fit in 8 bytes, so the call fails
  // instead of writing a shortened name.
  char out[8] = "";
  EXPECT_FALSE(names::MakeTempName(out, sizeof out, true, [](std::string_view) { return false; }));
}

// The last "(digits)" before the last extension is stripped and the plain name tried first, then
// (1), (2) and on. "(abc)" and "()" are kept as part of the base. Only the last number of
// "a(1)(2)" goes. A number goes before the last extension only: "tar(1).gz".
TEST(UniqueName, CandidatesAndStrippedNumbers) {
  struct Case {
    std::string name;
    std::set<std::string> taken;
    std::string expected;
  } cases[] = {
      {"a.txt", {}, "a.txt"},
      {"a(3).txt", {}, "a.txt"},
      {"a(3).txt", {"a.txt", "a(1).txt"}, "a(2).txt"},
      {"readme", {"readme"}, "readme(1)"},
      {"x(abc).txt", {"x(abc).txt"}, "x(abc)(1).txt"},
      {"a(1)(2).txt", {}, "a(1).txt"},
      {"a().txt", {"a().txt"}, "a()(1).txt"},
      {"v1.2(7).tar.gz", {"v1.2(7).tar.gz"}, "v1.2(7).tar(1).gz"},
      // Trail byte 0x5C before the number and at the end of the base.
      {"表(2).txt", {"表.txt"}, "表(1).txt"},
      {"ソ", {"ソ", "ソ(1)"}, "ソ(2)"},
      {"能(12)", {}, "能"},
      // A lead byte swallows the '.' that follows it: no extension is split off.
      {"\x81.txt", {"\x81.txt"}, "\x81.txt(1)"},
  };
  for (const Case& c : cases) {
    FakeDirectory dir;
    dir.taken = c.taken;
    EXPECT_EQ(c.expected, Unique(dir, c.name)) << c.name;
  }
}

TEST(UniqueName, EmptyNumberIsStrippedOnlyWhenAsked) {
  FakeDirectory dir;
  // "()" is stripped only when emptyNumber is true.
  EXPECT_EQ("a.txt", Unique(dir, "a().txt", true));
  EXPECT_EQ("a().txt", Unique(dir, "a().txt", false));
}

TEST(UniqueName, TriesBaseThenOneToLimitThenFails) {
  FakeDirectory dir;
  auto all = [&](std::string_view name) {
    dir.asked.emplace_back(name);
    return true;
  };
  char out[64];
  EXPECT_FALSE(names::MakeUniqueName(out, sizeof out, "b(9).log", all));
  // The stripped name plus numbers 1 to kUniqueNameLimit make limit + 1 questions; the last,
  // "b(32766).log", shows the limit is 32766.
  ASSERT_EQ(size_t(names::kUniqueNameLimit) + 1, dir.asked.size());
  EXPECT_EQ("b.log", dir.asked.front());
  EXPECT_EQ("b(1).log", dir.asked[1]);
  EXPECT_EQ("b(32766).log", dir.asked.back());
}

TEST(UniqueName, NameThatDoesNotFitFails) {
  FakeDirectory dir;
  char out[6];
  // "long.txt" needs 9 bytes with its terminator, more than 6.
  EXPECT_FALSE(names::MakeUniqueName(out, sizeof out, "long.txt", dir.Fn()));
}

}  // namespace
